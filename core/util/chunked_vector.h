// A growable sequence of zero-initialised records stored in fixed-size
// chunks: no per-record allocation, no copying when it grows, and records
// keep their addresses.
#pragma once

#include <cstddef>
#include <memory>
#include <new>
#include <vector>

#include "util/heap.h"

namespace rosk {

template <class T, std::size_t ChunkBits = 12>
class ChunkedVector {
 public:
  static constexpr std::size_t kChunk = std::size_t{1} << ChunkBits;

  std::size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }

  T& operator[](std::size_t i) { return chunks_[i >> ChunkBits][i & (kChunk - 1)]; }
  const T& operator[](std::size_t i) const { return chunks_[i >> ChunkBits][i & (kChunk - 1)]; }
  T& back() { return (*this)[size_ - 1]; }
  const T& back() const { return (*this)[size_ - 1]; }

  // A new zeroed record at the end, or nullptr when memory ran out.
  T* Append() {
    if ((size_ & (kChunk - 1)) == 0 && (size_ >> ChunkBits) == chunks_.size()) {
      if (!heap::CanAllocate()) return nullptr;
      try {
        chunks_.reserve(chunks_.size() + 1);
        chunks_.emplace_back(new T[kChunk]());
      } catch (const std::bad_alloc&) {
        return nullptr;
      }
    }
    return &(*this)[size_++];
  }

  void clear() {
    chunks_.clear();
    chunks_.shrink_to_fit();
    size_ = 0;
  }

  std::size_t capacity_bytes() const { return chunks_.size() * kChunk * sizeof(T); }

 private:
  std::vector<std::unique_ptr<T[]>> chunks_;
  std::size_t size_ = 0;
};

}  // namespace rosk
