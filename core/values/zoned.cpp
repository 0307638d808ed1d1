#include "values/zoned.h"

#include <array>
#include <cstring>
#include <memory>

namespace rosk {

namespace {

constexpr std::int8_t kNotDigit = -1;
constexpr std::int8_t kNegative = 10;  // sign digit table: 10 + digit for a negative one

// One convention: its plain digits, its sign digits, its separate signs and
// its blank.
struct Convention {
  std::array<std::int8_t, 256> digit;
  std::array<std::int8_t, 256> signDigit;  // 0-9 positive, 10-19 negative
  unsigned char plus, minus, blank;
};

constexpr Convention MakeAscii() {
  Convention c{};
  for (int b = 0; b < 256; ++b) c.digit[b] = c.signDigit[b] = kNotDigit;
  for (int d = 0; d <= 9; ++d) {
    c.digit['0' + d] = c.signDigit['0' + d] = static_cast<std::int8_t>(d);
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
  return c;
}

constexpr Convention MakeEbcdic() {
  Convention c{};
  for (int b = 0; b < 256; ++b) {
    c.digit[b] = c.signDigit[b] = kNotDigit;
    const int zone = b >> 4, low = b & 0x0F;
    if (low > 9) continue;
    if (zone == 0xF) c.digit[b] = static_cast<std::int8_t>(low);
    if (zone == 0xC || zone == 0xF || zone == 0xA || zone == 0xE) c.signDigit[b] = static_cast<std::int8_t>(low);
    if (zone == 0xD || zone == 0xB) c.signDigit[b] = static_cast<std::int8_t>(kNegative + low);
  }
  c.plus = 0x4E;
  c.minus = 0x60;
  c.blank = 0x40;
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
        if (AllBlank(field, size, c.blank)) break;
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
  // Digits of any count: most fit on the stack.
  char local[64];
  std::unique_ptr<char[]> heap;
  char* digits = local;
  if (size > sizeof local) {
    heap = std::make_unique<char[]>(size);
    digits = heap.get();
  }
  std::uint32_t n = 0;
  for (std::uint32_t i = first; i < end; ++i) {
    std::int8_t d = i == signAt ? c.signDigit[field[i]] : c.digit[field[i]];
    if (d >= kNegative) {
      // An unsigned item takes a positive sign digit, never a negative one.
      d = place == SignPlace::kNone ? kNotDigit : static_cast<std::int8_t>(d - kNegative);
      negative = true;
    }
    if (d < 0) {
      if (AllBlank(field, size, c.blank)) {
        text.Repeat(' ', size);
        return 1;
      }
      return Invalid(text);
    }
    digits[n++] = static_cast<char>('0' + d);
  }
  PutDecimal(text, negative, digits, n, shape);
  return 1;
}

int RenderZoned(const CBLITEM& item, const unsigned char* field, std::uint32_t size, TextBuffer& text,
                host::SignConvention sign) {
  return ZonedText(SignPlaceOf(item), sign, DecimalShapeOf(item), field, size, text);
}

}  // namespace rosk
