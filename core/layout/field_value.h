// One item's value in the current record, as the layout's data column shows
// it: CP932 text in a fixed buffer, no allocation, computed on every repaint.
#pragma once

#include <cstddef>
#include <cstdint>

#include "engine/cbl_records.h"
#include "layout/host_values.h"
#include "text/host_code_page.h"

namespace rosk {

inline constexpr std::size_t kValueTextSize = 260;  // 259 characters and the terminator

// How binary items are read (the analysis setting BinaryByteOrder).
enum BinaryByteOrder : int {
  kByteOrderLittle = 0,   // every binary item least significant byte first
  kByteOrderByUsage = 1,  // COMP-5 and floats native (little-endian), BINARY/COMP/COMP-4 big-endian
  kByteOrderBig = 2,      // every binary item most significant byte first
};

struct ValueSettings {
  std::int32_t StartOffset = 0;  // the run's Comp1Byte: where TypePos values start
  int ByteOrder = kByteOrderLittle;
  const host::HostCodePage* Encoding = nullptr;  // the data file's character set; nullptr: CP932
  host::SignConvention Sign = host::SignConvention::kAscii;
  const host::UserGaiji* Gaiji = nullptr;  // a site's gaiji table, for host text
};

// 1 when a value (possibly empty) was produced, 0 when the item cannot be
// rendered from this record; the text is valid (maybe empty) in both cases.
// `notes`, when given, tells what the text of a host character set met.
int RenderFieldValue(const CBLITEM* item, const unsigned char* record, std::uint32_t recordLength,
                     char* text, const ValueSettings& settings = {}, ValueNotes* notes = nullptr);

// How one item's value is rendered, worked out once: the values of many
// records then need no look-up of the usage word or the picture.
struct ValuePlan {
  const CBLITEM* item;
  std::uint8_t kind;
  bool bigEndian;
  bool assumedPoint;
  bool unsignedPacked;
  std::uint8_t binaryUsage;
};
// The plan holds for these settings only.
ValuePlan PlanValue(const CBLITEM& item, const ValueSettings& settings);
// The same value as RenderFieldValue, with the text's length; `plain` tells
// that the text is ASCII without a comma, a quote or a line end.
int RenderPlannedValue(const ValuePlan& plan, const unsigned char* record, std::uint32_t recordLength, char* text,
                       const ValueSettings& settings, ValueNotes* notes, std::size_t& length, bool& plain);

// Whether the data column shows the item's value right-aligned: numbers
// (with or without a PICTURE) are, text and groups are not.
bool AlignsValueRight(const CBLITEM& item);

// Display numeric: digits as they are, sign from the item's sign flags.
int RenderZoned(const CBLITEM& item, const unsigned char* field, std::uint32_t size, char* text);
// Packed decimal; 0 and "<INVALID COMP-3>" for a bad digit or sign nibble.
int RenderPacked(const CBLITEM& item, const unsigned char* field, std::uint32_t size, char* text);
// Binary usages: integers of 1 to 8 bytes, IEEE floats for COMP-1/COMP-2 and
// FLOAT-SHORT/LONG, pointers in hexadecimal.
int RenderBinary(const CBLITEM& item, const unsigned char* field, std::uint32_t size, char* text,
                 int byteOrder);
// Inserts the point before the last d characters (after a leading "-").
int PlaceDecimalPoint(const char* digits, int d, char* text);

}  // namespace rosk
