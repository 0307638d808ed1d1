// Where a number's point goes: decimal places from V, scaling positions
// from P (on the left they put zeros after the point, on the right after
// the digits), and the text of digits placed so.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "engine/cbl_records.h"
#include "util/text_buffer.h"

namespace rosk {

struct DecimalShape {
  std::uint32_t places = 0;  // digits after the point
  std::uint32_t zeros = 0;   // zeros after the digits (P on the right)
};

// The shape of a numeric item: V9(2) has 2 places, PPP9(5) 8 (every digit
// and the three positions P stands for), 9(5)PPP three zeros.
DecimalShape DecimalShapeOf(const CBLITEM& item);

// Appends "-" when negative and the `n` digits with the point before the
// last `places` of them, or "0." and zeros first when there are not more
// digits than places; then the shape's zeros. The longest it can be is
// n + places + zeros + 3. Run for most values of a dump: kept inline.
inline void PutDecimal(TextBuffer& out, bool negative, const char* digits, std::size_t n, const DecimalShape& shape) {
  const std::size_t places = shape.places;
  char* p = out.Room(n + places + shape.zeros + 3);
  *p = '-';
  p += negative ? 1 : 0;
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
    for (std::size_t z = places - n; z > 0; --z) *p++ = '0';
    std::memcpy(p, digits, n);
    p += n;
  }
  for (std::uint32_t z = shape.zeros; z > 0; --z) *p++ = '0';
  out.Commit(p);
}

// For digits written straight into a text: the digits from `digits` to
// `end` placed as PutDecimal places them, in the room after them (which
// must hold places + zeros + 2 more bytes); the new end.
inline char* PlaceDigits(char* digits, char* end, std::size_t places, std::uint32_t zeros) {
  const auto n = static_cast<std::size_t>(end - digits);
  if (places == 0) {
  } else if (places < n) {
    // The last `places` digits move one right for the point.
    char* point = end - places;
    for (char* q = end; q > point; --q) *q = q[-1];
    *point = '.';
    ++end;
  } else {
    const std::size_t shift = 2 + places - n;
    std::memmove(digits + shift, digits, n);
    digits[0] = '0';
    digits[1] = '.';
    std::memset(digits + 2, '0', places - n);
    end += shift;
  }
  for (; zeros > 0; --zeros) *end++ = '0';
  return end;
}

// A digit text (maybe after a "-") with the point before its last d
// characters, as for binary values; d <= 0 leaves it as it is. Returns 1.
int PlaceDecimalPoint(const char* digits, int d, TextBuffer& text);

}  // namespace rosk
