#include "values/decimal.h"

#include <cstring>

namespace rosk {

DecimalShape DecimalShapeOf(const CBLITEM& item) {
  DecimalShape shape;
  const std::int64_t dec = item.DecDigits > 0 ? item.DecDigits : 0;
  const std::int64_t digits = (item.IntDigits > 0 ? item.IntDigits : 0) + dec;
  if (item.Scale < 0)
    shape.places = static_cast<std::uint32_t>(digits - static_cast<std::int64_t>(item.Scale));
  else
    shape.places = static_cast<std::uint32_t>(dec);
  if (item.Scale > 0) shape.zeros = static_cast<std::uint32_t>(item.Scale);
  return shape;
}

void PutDecimal(TextBuffer& out, bool negative, const char* digits, std::size_t n, const DecimalShape& shape) {
  const std::size_t places = shape.places;
  char* p = out.Room(n + places + shape.zeros + 3);
  if (negative) *p++ = '-';
  if (places == 0) {
    std::memcpy(p, digits, n);
    p += n;
  } else if (places < n) {
    std::memcpy(p, digits, n - places);
    p += n - places;
    *p++ = '.';
    std::memcpy(p, digits + n - places, places);
    p += places;
  } else {
    *p++ = '0';
    *p++ = '.';
    std::memset(p, '0', places - n);
    p += places - n;
    std::memcpy(p, digits, n);
    p += n;
  }
  std::memset(p, '0', shape.zeros);
  p += shape.zeros;
  out.Commit(p);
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
