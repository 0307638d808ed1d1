// The character sets a data file can be in, besides CP932 itself: host code
// pages (and ISO-8859-1 and UTF-8 of open systems) whose tables come from
// core/text/tables, and the shift codes that switch a mixed field between
// single- and double-byte text.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "text/host_tables.h"

namespace rosk::host {

// A byte sequence that switches a mixed field's text; unused ones have
// length 0.
struct ShiftSequence {
  std::uint8_t length;
  std::uint8_t bytes[2];
};

// The codes of one family: any of `toDouble` starts double-byte text, any
// of `toSingle` returns to single-byte text.
struct ShiftCodes {
  ShiftSequence toDouble[2];
  ShiftSequence toSingle[2];
};

// IBM: shift-out 0x0E, shift-in 0x0F.
inline constexpr ShiftCodes kIbmShiftCodes = {{{1, {0x0E, 0}}, {0, {0, 0}}}, {{1, {0x0F, 0}}, {0, {0, 0}}}};
// Fujitsu: 0x28 in (0x38 for the 9-point form), 0x29 out.
inline constexpr ShiftCodes kFujitsuShiftCodes = {{{1, {0x28, 0}}, {1, {0x38, 0}}}, {{1, {0x29, 0}}, {0, {0, 0}}}};
// Hitachi KEIS: 0x0A42 in, 0x0A41 out.
inline constexpr ShiftCodes kHitachiShiftCodes = {{{2, {0x0A, 0x42}}, {0, {0, 0}}}, {{2, {0x0A, 0x41}}, {0, {0, 0}}}};
// NEC JIPS(J): 0x1A70 in, 0x1A71 out.
inline constexpr ShiftCodes kNecShiftCodes = {{{2, {0x1A, 0x70}}, {0, {0, 0}}}, {{2, {0x1A, 0x71}}, {0, {0, 0}}}};

// The shift codes of a maker's mixed fields.
const ShiftCodes& ShiftCodesOf(HostFamily family);

// The zoned convention a character set's numbers are written in.
enum class SignConvention : std::uint8_t {
  kAscii,   // digits '0'-'9', sign overpunched as {, A-I, }, J-R; separate signs '+' '-'
  kEbcdic,  // digits 0xF0-0xF9, sign in a zone nibble (C, F +; D -); separate signs 0x4E 0x60
};

// How a character set's machines write COMP-1 and COMP-2.
enum class FloatFormat : std::uint8_t {
  kIeee,  // IEEE 754 binary32/binary64, in the byte order of the binary items
  kHex,   // IBM hexadecimal floating point (base 16, excess-64), most significant byte first
};

struct HostCodePage {
  const char* name;   // as the user names it: "ibm930"
  const char* title;  // one line for lists
  const std::uint16_t* single;    // 256 entries, as CP932
  const std::uint16_t* unicode;   // the same 256 bytes as Unicode (kNoUnicode16: no one character)
  const DoubleByteTable* dbl;     // nullptr: no double-byte text
  const ShiftCodes* shifts;       // nullptr: no mixed fields
  std::uint8_t space;             // the blank a short line is padded with
  SignConvention sign;            // how its zoned numbers are written
  HostFamily family;              // whose host it comes from (kOpen: none)
  bool utf8;                      // UTF-8, decoded by rule

  // A host's data: binary big-endian and floats in IBM's hexadecimal form
  // unless told otherwise; open systems' data keeps the defaults.
  bool FromHost() const { return family != HostFamily::kOpen; }
};

// Every host code page, in the order lists show them.
std::span<const HostCodePage> HostCodePages();
// nullptr when no host code page has that name (letter case ignored).
const HostCodePage* FindHostCodePage(std::string_view name);

// The name of the program's own character set, which needs no table.
inline constexpr const char* kCp932Name = "cp932";

}  // namespace rosk::host
