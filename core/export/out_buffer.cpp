/*
 * Doubles the block, from 64 KiB, until n more bytes fit; pointers Room gave out earlier are void
 * afterwards.
 */
#include "export/out_buffer.h"

namespace rosk {

void OutBuffer::Grow(std::size_t n) {
  std::size_t capacity = capacity_ == 0 ? std::size_t{1} << 16 : 2 * capacity_;
  while (capacity - size_ < n) capacity *= 2;
  auto data = std::make_unique<char[]>(capacity);
  if (size_ != 0) std::memcpy(data.get(), data_.get(), size_);
  data_ = std::move(data);
  capacity_ = capacity;
}

}  // namespace rosk
