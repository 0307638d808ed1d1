// Bounds-checked reading of a FORM file held in memory. Every number in the
// file is a big-endian 16-bit word; every offset comes from the file itself,
// so nothing is read without first checking it lies inside.
#pragma once

#include <cstddef>
#include <cstdint>

namespace rosk {

class FormImage {
 public:
  FormImage(const unsigned char* bytes, std::uint32_t size) : bytes_(bytes), size_(size) {}

  std::uint32_t Size() const { return size_; }
  // True when the `length` bytes from `offset` lie inside the file.
  bool Holds(std::uint64_t offset, std::uint64_t length) const { return offset <= size_ && length <= size_ - offset; }

  // Callers check Holds first.
  std::uint8_t Byte(std::uint32_t offset) const { return bytes_[offset]; }
  std::uint16_t Word(std::uint32_t offset) const {
    return static_cast<std::uint16_t>((bytes_[offset] << 8) | bytes_[offset + 1]);
  }
  const char* Chars(std::uint32_t offset) const { return reinterpret_cast<const char*>(bytes_ + offset); }

 private:
  const unsigned char* bytes_;
  std::uint32_t size_;
};

}  // namespace rosk
