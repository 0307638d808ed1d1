// One item's value in a record, as the layout's data column, the dumps and
// the exports show it. Every usage has its decoder in core/values (zoned,
// packed, binary, floats, text); this picks the one the item needs. The
// value is the field's whole length in a reused buffer: no length limit, no
// allocation once the buffer has grown.
#pragma once

#include <cstddef>
#include <cstdint>

#include "engine/cbl_records.h"
#include "util/text_buffer.h"
#include "values/decimal.h"
#include "values/value_notes.h"
#include "values/value_settings.h"

namespace rosk {

// 1 when a value (possibly empty) was produced, 0 when the item cannot be
// rendered from this record or its bytes are invalid for its usage; the
// text (emptied first) holds what to show in both cases. `notes`, when
// given, tells what the text met.
int RenderFieldValue(const CBLITEM* item, const unsigned char* record, std::uint32_t recordLength, TextBuffer& text,
                     const ValueSettings& settings = {}, ValueNotes* notes = nullptr);

// How one item's value is rendered, worked out once: the values of many
// records then need no look-up of the usage word or the picture.
struct ValuePlan {
  const CBLITEM* item;
  std::uint8_t kind;
  bool bigEndian;
  bool unsignedPacked;
  std::uint8_t binaryUsage;
  std::uint8_t signPlace;
  std::uint32_t declared;  // packed digits kept
  DecimalShape shape;
};
// The plan holds for these settings only.
ValuePlan PlanValue(const CBLITEM& item, const ValueSettings& settings);
// The same value as RenderFieldValue; `plain` tells that the text is ASCII
// without a comma, a quote or a line end.
int RenderPlannedValue(const ValuePlan& plan, const unsigned char* record, std::uint32_t recordLength,
                       TextBuffer& text, const ValueSettings& settings, ValueNotes* notes, bool& plain);

// Whether the data column shows the item's value right-aligned: numbers
// (with or without a PICTURE) are, text and groups are not.
bool AlignsValueRight(const CBLITEM& item);

// A numeric picture with editing symbols (Z, *, comma, point, +, -, CR,
// DB, B, 0, /, currency): its bytes are the characters to show.
bool IsEditedPicture(const char* picture);

}  // namespace rosk
