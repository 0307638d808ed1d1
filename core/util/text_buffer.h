// A growing byte buffer for one text that is made again and again (a field's
// value on every repaint or record): it keeps its storage, so once it has
// grown to the longest text it allocates nothing more. The text may hold any
// byte, NUL included; CStr() terminates it for those who want a C string.
#pragma once

#include <cstddef>
#include <cstring>
#include <memory>
#include <string_view>

namespace rosk {

class TextBuffer {
 public:
  TextBuffer() = default;
  TextBuffer(const TextBuffer&) = delete;
  TextBuffer& operator=(const TextBuffer&) = delete;

  void Clear() { size_ = 0; }
  std::size_t Size() const { return size_; }
  bool Empty() const { return size_ == 0; }
  const char* Data() const { return data_ ? data_.get() : ""; }
  std::string_view View() const { return {Data(), size_}; }
  // The text with a terminator after it (it may hold NULs of its own).
  const char* CStr() {
    *Room(0) = '\0';
    return data_.get();
  }

  // Where `n` more bytes go (room for a terminator too); Commit says where
  // the written bytes end.
  char* Room(std::size_t n) {
    if (capacity_ - size_ <= n) Grow(n);
    return data_.get() + size_;
  }
  void Commit(const char* end) { size_ = static_cast<std::size_t>(end - data_.get()); }

  void Append(const char* s, std::size_t n) {
    char* p = Room(n);
    std::memcpy(p, s, n);
    size_ += n;
  }
  void Append(std::string_view s) { Append(s.data(), s.size()); }
  void Push(char c) {
    *Room(1) = c;
    ++size_;
  }
  void Repeat(char c, std::size_t n) {
    std::memset(Room(n), c, n);
    size_ += n;
  }
  // Keeps the first `n` bytes (n <= Size()).
  void Truncate(std::size_t n) { size_ = n; }
  char* MutableData() { return data_.get(); }

 private:
  void Grow(std::size_t n) {
    std::size_t want = capacity_ < 256 ? 256 : capacity_ * 2;
    while (want - size_ <= n) want *= 2;
    auto bigger = std::make_unique<char[]>(want);
    if (size_ != 0) std::memcpy(bigger.get(), data_.get(), size_);
    data_ = std::move(bigger);
    capacity_ = want;
  }

  std::unique_ptr<char[]> data_;
  std::size_t size_ = 0;
  std::size_t capacity_ = 0;
};

}  // namespace rosk
