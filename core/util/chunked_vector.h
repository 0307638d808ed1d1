// A growable sequence of zero-initialised records stored in large chunks
// taken straight from the system: no per-record allocation, no copying when
// it grows, records keep their addresses, and fresh pages need no clearing.
#pragma once

#include <bit>
#include <cstddef>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/platform.h"
#include "util/heap.h"

namespace rosk {

template <class T>
class ChunkedVector {
  static_assert(std::is_trivially_copyable_v<T> && std::is_trivially_default_constructible_v<T>,
                "records are plain structures; all-zero bytes are their empty value");

 public:
  // About 8 MiB a chunk, a power of two of records.
  static constexpr std::size_t kChunk = std::bit_ceil((std::size_t{8} << 20) / sizeof(T));
  static constexpr std::size_t kShift = std::countr_zero(kChunk);
  static constexpr std::size_t kChunkBytes = kChunk * sizeof(T);

  ChunkedVector() = default;
  ~ChunkedVector() { clear(); }
  ChunkedVector(const ChunkedVector&) = delete;
  ChunkedVector& operator=(const ChunkedVector&) = delete;

  std::size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }

  T& operator[](std::size_t i) { return chunks_[i >> kShift][i & (kChunk - 1)]; }
  const T& operator[](std::size_t i) const { return chunks_[i >> kShift][i & (kChunk - 1)]; }
  T& back() { return (*this)[size_ - 1]; }
  const T& back() const { return (*this)[size_ - 1]; }

  // A new zeroed record at the end, or nullptr when memory ran out.
  T* Append() {
    if ((size_ >> kShift) == chunks_.size()) {
      if (!heap::CanAllocate()) return nullptr;
      try {
        chunks_.reserve(chunks_.size() + 1);
      } catch (...) {
        return nullptr;
      }
      void* block = platform::AllocZeroedPages(kChunkBytes);
      if (block == nullptr) return nullptr;
      chunks_.push_back(static_cast<T*>(block));
    }
    return &(*this)[size_++];
  }

  // Drops the records from n on; their storage is zeroed again for Append.
  void truncate(std::size_t n) {
    for (std::size_t i = n; i < size_; ++i) (*this)[i] = T{};
    if (n < size_) size_ = n;
  }

  void clear() {
    for (T* chunk : chunks_) platform::FreeZeroedPages(chunk, kChunkBytes);
    chunks_.clear();
    chunks_.shrink_to_fit();
    size_ = 0;
  }

  void swap(ChunkedVector& other) noexcept {
    chunks_.swap(other.chunks_);
    std::swap(size_, other.size_);
  }

  std::size_t capacity_bytes() const { return chunks_.size() * kChunkBytes; }

 private:
  std::vector<T*> chunks_;
  std::size_t size_ = 0;
};

}  // namespace rosk
