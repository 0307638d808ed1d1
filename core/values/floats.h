// COMP-1 and COMP-2 (FLOAT-SHORT, FLOAT-LONG): IEEE 754 as open systems
// write them, shown as the shortest text that reads back to the same float;
// or IBM hexadecimal floating point as a mainframe writes them (a sign bit,
// a 7-bit exponent of 16 in excess-64, a 6- or 14-digit hexadecimal
// fraction), shown exactly rounded to the digits the format holds: 7
// significant for the short form, 16 for the long.
#pragma once

#include <cstdint>

#include "util/text_buffer.h"
#include "values/value_settings.h"

namespace rosk {

// Significant digits a hexadecimal float shows.
inline constexpr int kHexShortDigits = 7;
inline constexpr int kHexLongDigits = 16;

// A float of 4 or 8 bytes, appended ("<BINARY:nByte>" for other sizes).
// IEEE floats are read in `bigEndian` order; hexadecimal ones always most
// significant byte first. Returns 1.
int FloatText(FloatFormat format, bool bigEndian, const unsigned char* field, std::uint32_t size, TextBuffer& text);

// The value fraction x 2^exponent (fraction below 2^57) rounded to
// `digits` significant digits, as printf's %g writes it; appended.
void PutBinaryFraction(bool negative, std::uint64_t fraction, int exponent, int digits, TextBuffer& text);

}  // namespace rosk
