#include "layout/ebcdic_zoned.h"

namespace rosk {

namespace {

constexpr unsigned char kPlus = 0x4E;
constexpr unsigned char kMinus = 0x60;

// A byte as the character it is: one CP932 byte, or "?".
char AsCharacter(unsigned char b, const std::uint16_t* single) {
  const std::uint16_t c = single[b];
  return c <= 0xFF && c != 0x00 ? static_cast<char>(c) : '?';
}

// A byte that carries the sign in its zone: the digit, and the sign.
bool SignedDigit(unsigned char b, char& digit, bool& negative) {
  const unsigned zone = b >> 4, low = b & 0x0Fu;
  if (zone < 0xA || low > 9) return false;
  digit = static_cast<char>('0' + low);
  negative = zone == 0xB || zone == 0xD;
  return true;
}

}  // namespace

void ReadEbcdicZoned(const unsigned char* field, std::size_t size, SignPlace place, const std::uint16_t* single,
                     ZonedText& out) {
  out.count = 0;
  out.negative = false;
  out.clean = true;
  std::size_t first = 0, end = size;
  // Separate signs stand outside the digits.
  if (place == SignPlace::kLeadingSeparate && size > 0) {
    out.negative = field[0] == kMinus;
    out.clean = field[0] == kMinus || field[0] == kPlus;
    first = 1;
  } else if (place == SignPlace::kTrailingSeparate && size > 0) {
    out.negative = field[size - 1] == kMinus;
    out.clean = field[size - 1] == kMinus || field[size - 1] == kPlus;
    end = size - 1;
  }
  // The byte that may carry the sign in its zone, in the whole field even
  // when only its first digits are kept. An unsigned item written with a C
  // zone in its last digit still reads as that digit.
  std::size_t zoneSigned = size;
  if (place == SignPlace::kLeadingEmbedded) {
    zoneSigned = 0;
  } else if ((place == SignPlace::kTrailingEmbedded || place == SignPlace::kNone) && end > 0) {
    zoneSigned = end - 1;
  }
  if (zoneSigned < size && place != SignPlace::kNone) {
    char digit;
    bool negative = false;
    if (SignedDigit(field[zoneSigned], digit, negative)) out.negative = negative;
  }
  if (end - first > ZonedText::kCapacity) end = first + ZonedText::kCapacity;
  for (std::size_t i = first; i < end; ++i) {
    const unsigned char b = field[i];
    char c;
    bool ignored;
    if ((b >> 4) == 0xF && (b & 0x0Fu) <= 9) {
      c = static_cast<char>('0' + (b & 0x0Fu));
    } else if (i != zoneSigned || !SignedDigit(b, c, ignored)) {
      c = AsCharacter(b, single);
      out.clean = false;
    }
    out.digits[out.count++] = c;
  }
  out.digits[out.count] = '\0';
}

}  // namespace rosk
