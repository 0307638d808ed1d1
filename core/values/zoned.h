// Zoned decimal (display numeric): one digit a byte, the sign in the zone of
// the first or last digit or in a byte of its own, in the convention of the
// machine that wrote it:
// - ASCII: digits '0'-'9'; a sign digit either overpunched ("{", "A"-"I"
//   positive; "}", "J"-"R" negative) or as ASCII compilers write it (plain
//   digits positive, 'p'-'y' negative), both read; separate signs '+' '-';
// - EBCDIC: digits 0xF0-0xF9; a sign digit with zone C, F, A or E positive,
//   D or B negative; separate signs 0x4E and 0x60.
// A byte that is none of these makes the value invalid; a field of blanks
// shows as blanks.
#pragma once

#include <cstdint>

#include "engine/cbl_records.h"
#include "text/host_code_page.h"
#include "util/text_buffer.h"
#include "values/decimal.h"

namespace rosk {

inline constexpr char kInvalidZoned[] = "<INVALID ZONED>";

// Where a zoned item keeps its sign.
enum class SignPlace : std::uint8_t {
  kNone,               // unsigned
  kTrailingEmbedded,   // in the last digit (the default for a signed item)
  kLeadingEmbedded,    // in the first digit (SIGN LEADING)
  kTrailingSeparate,   // a byte after the digits (SIGN TRAILING SEPARATE)
  kLeadingSeparate,    // a byte before the digits (SIGN LEADING SEPARATE)
};

// Where the item keeps its sign, by its flags.
SignPlace SignPlaceOf(const CBLITEM& item);

// The value of zoned digits, appended: 1, or 0 with kInvalidZoned for an
// invalid byte.
int ZonedText(SignPlace place, host::SignConvention sign, const DecimalShape& shape, const unsigned char* field,
              std::uint32_t size, TextBuffer& text);

// A display numeric item's value, appended; 1, or 0 when invalid.
int RenderZoned(const CBLITEM& item, const unsigned char* field, std::uint32_t size, TextBuffer& text,
                host::SignConvention sign = host::SignConvention::kAscii);

}  // namespace rosk
