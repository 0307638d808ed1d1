#include "values/zoned.h"

#include <array>
#include <cstring>

namespace rosk {

namespace {

constexpr std::int8_t kNotDigit = -1;
constexpr std::int8_t kNegative = 10;  // sign digit table: 10 + digit for a negative one

// One convention: its plain digits, its sign digits, its separate signs and
// its blank.
struct Convention {
  std::array<char, 256> digitChar;         // '0'-'9', or NUL for a byte that is no digit
  std::array<std::int8_t, 256> signDigit;  // 0-9 positive, 10-19 negative
  unsigned char plus, minus, blank;
  std::uint64_t zone;  // the zone nibble of a plain digit
};

constexpr Convention MakeAscii() {
  Convention c{};
  for (int b = 0; b < 256; ++b) c.signDigit[b] = kNotDigit;
  for (int d = 0; d <= 9; ++d) {
    c.digitChar['0' + d] = static_cast<char>('0' + d);
    c.signDigit['0' + d] = static_cast<std::int8_t>(d);
    c.signDigit['p' + d] = static_cast<std::int8_t>(kNegative + d);
  }
  c.signDigit['{'] = 0;
  c.signDigit['}'] = kNegative;
  for (int d = 1; d <= 9; ++d) {
    c.signDigit['A' + d - 1] = static_cast<std::int8_t>(d);
    c.signDigit['J' + d - 1] = static_cast<std::int8_t>(kNegative + d);
  }
  c.plus = '+';
  c.minus = '-';
  c.blank = ' ';
  c.zone = 0x3;
  return c;
}

constexpr Convention MakeEbcdic() {
  Convention c{};
  for (int b = 0; b < 256; ++b) {
    c.signDigit[b] = kNotDigit;
    const int zone = b >> 4, low = b & 0x0F;
    if (low > 9) continue;
    if (zone == 0xF) c.digitChar[b] = static_cast<char>('0' + low);
    if (zone == 0xC || zone == 0xF || zone == 0xA || zone == 0xE) c.signDigit[b] = static_cast<std::int8_t>(low);
    if (zone == 0xD || zone == 0xB) c.signDigit[b] = static_cast<std::int8_t>(kNegative + low);
  }
  c.plus = 0x4E;
  c.minus = 0x60;
  c.blank = 0x40;
  c.zone = 0xF;
  return c;
}

constexpr Convention kAsciiConvention = MakeAscii();
constexpr Convention kEbcdicConvention = MakeEbcdic();

int Invalid(TextBuffer& text) {
  text.Append(kInvalidZoned, sizeof kInvalidZoned - 1);
  return 0;
}

bool AllBlank(const unsigned char* field, std::uint32_t size, unsigned char blank) {
  for (std::uint32_t i = 0; i < size; ++i)
    if (field[i] != blank) return false;
  return true;
}

}  // namespace

SignPlace SignPlaceOf(const CBLITEM& item) {
  if (item.TypeFlags & kFlagSignLeadingSeparate) return SignPlace::kLeadingSeparate;
  if (item.TypeFlags & kFlagSignTrailingSeparate) return SignPlace::kTrailingSeparate;
  if (item.TypeFlags & kFlagSignLeading) return SignPlace::kLeadingEmbedded;
  if (item.TypeFlags & kFlagSigned) return SignPlace::kTrailingEmbedded;
  return SignPlace::kNone;
}

int ZonedText(SignPlace place, host::SignConvention sign, const DecimalShape& shape, const unsigned char* field,
              std::uint32_t size, TextBuffer& text) {
  const Convention& c = sign == host::SignConvention::kEbcdic ? kEbcdicConvention : kAsciiConvention;
  if (size == 0) return 1;
  const std::size_t mark = text.Size();
  std::uint32_t first = 0, end = size;
  bool negative = false;
  std::uint32_t signAt = size;  // the digit that carries the sign, if one does
  switch (place) {
    case SignPlace::kLeadingSeparate:
    case SignPlace::kTrailingSeparate: {
      const unsigned char s = place == SignPlace::kLeadingSeparate ? field[0] : field[size - 1];
      if (s == c.minus) {
        negative = true;
      } else if (s != c.plus) {
        if (AllBlank(field, size, c.blank)) {
          text.Repeat(' ', size);
          return 1;
        }
        return Invalid(text);
      }
      if (place == SignPlace::kLeadingSeparate)
        first = 1;
      else
        end = size - 1;
      break;
    }
    case SignPlace::kLeadingEmbedded:
      signAt = 0;
      break;
    case SignPlace::kTrailingEmbedded:
    case SignPlace::kNone:
      signAt = size - 1;
      break;
  }
  // The sign digit first, so the digits can go straight into the text.
  char signDigit = 0;
  if (signAt < size) {
    std::int8_t d = c.signDigit[field[signAt]];
    if (d >= kNegative) {
      // An unsigned item takes a positive sign digit, never a negative one.
      d = place == SignPlace::kNone ? kNotDigit : static_cast<std::int8_t>(d - kNegative);
      negative = true;
    }
    signDigit = d < 0 ? '\0' : static_cast<char>('0' + d);
  }
  const std::uint32_t n = end - first;
  char* p = text.Room(n + shape.places + shape.zeros + 3);
  *p = '-';
  p += negative ? 1 : 0;
  char* const digits = p;
  // The plain digits in one tight pass; the sign digit, first or last, on its own.
  std::uint32_t lo = first, hi = end;
  if (signAt == first && n > 0) {
    *p++ = signDigit;
    ++lo;
  } else if (signAt + 1 == end) {
    --hi;
  }
  bool bad = signAt < size && signDigit == '\0';
  // Eight digits at a time while they are plain digits of the convention's zone.
  const std::uint64_t zones = c.zone * 0x1010101010101010u;
  std::uint32_t i = lo;
  for (; i + 8 <= hi; i += 8) {
    std::uint64_t x;
    std::memcpy(&x, field + i, 8);
    const std::uint64_t low = x & 0x0F0F0F0F0F0F0F0Fu;
    if ((x & 0xF0F0F0F0F0F0F0F0u) != zones || ((low + 0x0606060606060606u) & 0xF0F0F0F0F0F0F0F0u) != 0) break;
    const std::uint64_t ascii = low | 0x3030303030303030u;
    std::memcpy(p, &ascii, 8);
    p += 8;
  }
  for (; i < hi; ++i) {
    const char digit = c.digitChar[field[i]];
    bad |= digit == '\0';
    *p++ = digit;
  }
  if (hi < end) *p++ = signDigit;
  if (bad) {
    text.Truncate(mark);
    if (AllBlank(field, size, c.blank)) {
      text.Repeat(' ', size);
      return 1;
    }
    return Invalid(text);
  }
  text.Commit(PlaceDigits(digits, p, shape.places, shape.zeros));
  return 1;
}

int RenderZoned(const CBLITEM& item, const unsigned char* field, std::uint32_t size, TextBuffer& text,
                host::SignConvention sign) {
  return ZonedText(SignPlaceOf(item), sign, DecimalShapeOf(item), field, size, text);
}

}  // namespace rosk
