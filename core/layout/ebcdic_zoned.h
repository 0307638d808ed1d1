// Zoned decimal as a host writes it: digits 0xF0-0xF9, the sign in the zone
// nibble of the first or last byte (C, F, A, E positive; D, B negative), or
// a separate sign byte, EBCDIC "+" (0x4E) or "-" (0x60).
#pragma once

#include <cstddef>
#include <cstdint>

namespace rosk {

// Where a zoned item keeps its sign.
enum class SignPlace : std::uint8_t {
  kNone,               // unsigned
  kTrailingEmbedded,   // in the last digit (the default for a signed item)
  kLeadingEmbedded,    // in the first digit (SIGN LEADING)
  kTrailingSeparate,   // a byte after the digits (SIGN TRAILING SEPARATE)
  kLeadingSeparate,    // a byte before the digits (SIGN LEADING SEPARATE)
};

struct ZonedText {
  static constexpr std::size_t kCapacity = 259;
  char digits[kCapacity + 1];
  std::size_t count = 0;  // characters in `digits`, terminator not counted
  bool negative = false;
  bool clean = true;      // every byte a digit (and the sign byte a sign)
};

// Reads the digits of an EBCDIC zoned field. A byte that is not a digit
// stays in the text as the character it is in `single` (a host code page's
// single-byte table; "?" when it has no one-byte CP932 form), so blanks and
// other damage show as they are. At most ZonedText::kCapacity digits are
// kept; the sign is read from its place in the whole field.
void ReadEbcdicZoned(const unsigned char* field, std::size_t size, SignPlace place, const std::uint16_t* single,
                     ZonedText& out);

}  // namespace rosk
