// CP932 as Unicode and Unicode as CP932, generated from glibc's CP932 into
// core/text/tables/cp932_unicode.cpp: what UTF-8 output and UTF-8 data need,
// the same on every platform.
#pragma once

#include <cstddef>
#include <cstdint>

#include "text/host_tables.h"

namespace rosk::host {

inline constexpr unsigned kCp932LeadFirst = 0x81;
inline constexpr unsigned kCp932LeadLast = 0xFC;
inline constexpr std::size_t kCp932LeadSpan = kCp932LeadLast - kCp932LeadFirst + 1;
inline constexpr unsigned kCp932TrailFirst = 0x40;
inline constexpr unsigned kCp932TrailLast = 0xFC;
inline constexpr std::size_t kCp932TrailSpan = kCp932TrailLast - kCp932TrailFirst + 1;

constexpr bool IsCp932Lead(unsigned b) { return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC); }

namespace tables {
extern const std::uint16_t kCp932SingleUnicode[256];                 // kNoUnicode16 for lead bytes and holes
extern const std::uint16_t* const kCp932DoubleUnicode[kCp932LeadSpan];  // rows of trail bytes 0x40-0xFC
extern const std::uint16_t* const kUnicodeCp932[256];                // rows of 256 by the high byte; kNoCp932
}  // namespace tables

// The character of a CP932 code (one byte, or lead << 8 | trail), or
// kNoUnicode16 when CP932 has none there.
inline std::uint16_t Cp932Unicode(std::uint16_t code) {
  if (code <= 0xFF) return tables::kCp932SingleUnicode[code];
  const unsigned lead = code >> 8, trail = code & 0xFFu;
  if (lead < kCp932LeadFirst || lead > kCp932LeadLast || trail < kCp932TrailFirst || trail > kCp932TrailLast)
    return kNoUnicode16;
  const std::uint16_t* row = tables::kCp932DoubleUnicode[lead - kCp932LeadFirst];
  return row == nullptr ? kNoUnicode16 : row[trail - kCp932TrailFirst];
}

// The CP932 code of a character, or kNoCp932.
inline std::uint16_t UnicodeCp932(std::uint32_t cp) {
  if (cp > 0xFFFF) return kNoCp932;
  const std::uint16_t* row = tables::kUnicodeCp932[cp >> 8];
  return row == nullptr ? kNoCp932 : row[cp & 0xFFu];
}

// Writes a character as UTF-8 at `out` (room for 4 bytes); its length.
inline std::size_t PutUtf8(std::uint32_t cp, char* out) {
  if (cp < 0x80) {
    out[0] = static_cast<char>(cp);
    return 1;
  }
  if (cp < 0x800) {
    out[0] = static_cast<char>(0xC0 | cp >> 6);
    out[1] = static_cast<char>(0x80 | (cp & 0x3F));
    return 2;
  }
  if (cp < 0x10000) {
    out[0] = static_cast<char>(0xE0 | cp >> 12);
    out[1] = static_cast<char>(0x80 | (cp >> 6 & 0x3F));
    out[2] = static_cast<char>(0x80 | (cp & 0x3F));
    return 3;
  }
  out[0] = static_cast<char>(0xF0 | cp >> 18);
  out[1] = static_cast<char>(0x80 | (cp >> 12 & 0x3F));
  out[2] = static_cast<char>(0x80 | (cp >> 6 & 0x3F));
  out[3] = static_cast<char>(0x80 | (cp & 0x3F));
  return 4;
}

}  // namespace rosk::host
