// Where a number's point goes: decimal places from V, scaling positions
// from P (on the left they put zeros after the point, on the right after
// the digits), and the text of digits placed so.
#pragma once

#include <cstddef>
#include <cstdint>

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
// n + places + zeros + 3.
void PutDecimal(TextBuffer& out, bool negative, const char* digits, std::size_t n, const DecimalShape& shape);

// A digit text (maybe after a "-") with the point before its last d
// characters, as for binary values; d <= 0 leaves it as it is. Returns 1.
int PlaceDecimalPoint(const char* digits, int d, TextBuffer& text);

}  // namespace rosk
