/*
 * Maps the first word of a usage text to a table entry and derives an item's sign and byte count
 * from that entry. IsSignedUsage also reads the rest of the text, while UsageBytes works from the
 * digit count and the pointer size. The table is constant, so pointers to its entries stay valid.
 */
#include "engine/usage_words.h"

#include "text/cp932.h"

namespace rosk {

namespace {

using U = UsageClass;

constexpr UsageWord kUsageWords[] = {
    {"COMPUTATIONAL-1", U::kFloatShort, 0, true},
    {"COMPUTATIONAL-2", U::kFloatLong, 0, true},
    {"COMPUTATIONAL-3", U::kPacked, 0, true},
    {"COMPUTATIONAL-4", U::kBinary, 0, true},
    {"COMPUTATIONAL-5", U::kNativeBinary, 0, true},
    {"COMPUTATIONAL-6", U::kUnsignedPacked, 0, false},
    {"COMPUTATIONAL-X", U::kByteBinary, 0, false},
    {"COMPUTATIONAL", U::kBinary, 0, true},
    {"COMP-1", U::kFloatShort, 0, true},
    {"COMP-2", U::kFloatLong, 0, true},
    {"COMP-3", U::kPacked, 0, true},
    {"COMP-4", U::kBinary, 0, true},
    {"COMP-5", U::kNativeBinary, 0, true},
    {"COMP-6", U::kUnsignedPacked, 0, false},
    {"COMP-X", U::kByteBinary, 0, false},
    {"COMP", U::kBinary, 0, true},
    {"BINARY", U::kBinary, 0, true},
    {"PACKED-DECIMAL", U::kPacked, 0, true},
    {"BINARY-CHAR", U::kFixedBinary, 1, false},
    {"BINARY-SHORT", U::kFixedBinary, 2, false},
    {"BINARY-LONG", U::kFixedBinary, 4, false},
    {"BINARY-DOUBLE", U::kFixedBinary, 8, false},
    {"BINARY-C-LONG", U::kFixedBinary, 0, false},
    {"FLOAT-SHORT", U::kFloatShort, 0, false},
    {"FLOAT-LONG", U::kFloatLong, 0, false},
    {"POINTER", U::kPointer, 0, false},
    {"PROCEDURE-POINTER", U::kPointer, 0, false},
    {"PROGRAM-POINTER", U::kPointer, 0, false},
    {"FUNCTION-POINTER", U::kPointer, 0, false},
    {"INDEX", U::kIndex, 0, false},
};

// Bytes of an unsigned binary that holds every number of so many digits:
// n bytes hold floor(n * log10(256)) digits.
std::uint32_t BytesForDigits(std::uint32_t digits) {
  constexpr double kDigitsPerByte = 2.408239965311849;
  // For 5 digits, two bytes give floor(4.81) = 4, too few, and three give 7, so the result is 3;
  // from 37 digits on it is 16.
  for (std::uint32_t bytes = 1; bytes < 16; ++bytes)
    if (digits <= static_cast<std::uint32_t>(bytes * kDigitsPerByte)) return bytes;
  return 16;
}

}  // namespace

std::span<const UsageWord> UsageWords() { return kUsageWords; }

const UsageWord* FindUsage(std::string_view text) {
  const std::string_view first = text.substr(0, text.find(' '));
  // Whole words are compared, so COMP does not match COMP-3 and the table's order does not matter.
  for (const UsageWord& u : kUsageWords)
    if (cp932::EqualNoCase(first, u.word)) return &u;
  return nullptr;
}

bool IsSizedWithoutPicture(UsageClass usage) {
  switch (usage) {
    case U::kFloatShort:
    case U::kFloatLong:
    case U::kFixedBinary:
    case U::kPointer:
    case U::kIndex:
      return true;
    default:
      return false;
  }
}

bool IsSignedUsage(const UsageWord& usage, std::string_view text) {
  switch (usage.usage) {
    case U::kFixedBinary: {
      const std::size_t space = text.find(' ');
      // A word standing alone is signed; it is unsigned when all that follows the first space is
      // UNSIGNED.
      return space == std::string_view::npos || !cp932::EqualNoCase(text.substr(space + 1), "UNSIGNED");
    }
    case U::kFloatShort:
    case U::kFloatLong:
    case U::kIndex:
      return true;
    default:
      return false;
  }
}

std::uint32_t UsageBytes(const UsageWord& usage, std::uint32_t digits, bool alphanumeric, std::uint32_t pointerSize) {
  switch (usage.usage) {
    case U::kFloatShort:
      return 4;
    case U::kFloatLong:
      return 8;
    case U::kPacked:
      // The sign takes a half byte, so 4 and 5 digits both need 3 bytes.
      return digits / 2 + 1;
    case U::kUnsignedPacked:
      // Without a sign half byte, 4 digits fit in 2 bytes and 5 round up to 3.
      return (digits + 1) / 2;
    case U::kFixedBinary:
      // BINARY-C-LONG has size 0 in the table and so follows the pointer size.
      return usage.size != 0 ? usage.size : pointerSize;
    case U::kPointer:
      return pointerSize;
    case U::kIndex:
      return 4;
    case U::kByteBinary:
      return alphanumeric ? digits : BytesForDigits(digits);
    case U::kNativeBinary:
      if (digits <= 2) return 1;  // as GnuCOBOL sizes a machine binary of one or two digits
      [[fallthrough]];
    case U::kBinary:
      // Up to 4 digits take 2 bytes, 5 to 9 take 4, and 10 or more take 8.
      return digits < 5 ? 2 : digits < 10 ? 4 : 8;
  }
  return digits;
}

}  // namespace rosk
