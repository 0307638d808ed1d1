/*
 * Works out from an item's digit counts and scale where the point goes, and places a point in
 * digits that are already text.
 */
#include "values/decimal.h"

#include <cstring>

namespace rosk {

DecimalShape DecimalShapeOf(const CBLITEM& item) {
  DecimalShape shape;
  const std::int64_t dec = item.DecDigits > 0 ? item.DecDigits : 0;
  const std::int64_t digits = (item.IntDigits > 0 ? item.IntDigits : 0) + dec;
  // With a negative scale every digit is a place: 5 digits and a scale of -3 give 5 + 3 = 8.
  if (item.Scale < 0)
    shape.places = static_cast<std::uint32_t>(digits - static_cast<std::int64_t>(item.Scale));
  else
    shape.places = static_cast<std::uint32_t>(dec);
  if (item.Scale > 0) shape.zeros = static_cast<std::uint32_t>(item.Scale);
  return shape;
}

int PlaceDecimalPoint(const char* digits, int d, TextBuffer& text) {
  std::size_t n = std::strlen(digits);
  const bool negative = n > 0 && digits[0] == '-';
  if (negative) {
    ++digits;
    --n;
  }
  DecimalShape shape;
  shape.places = d > 0 ? static_cast<std::uint32_t>(d) : 0;
  PutDecimal(text, negative, digits, n, shape);
  return 1;
}

}  // namespace rosk
