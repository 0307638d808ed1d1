// A character item's value: the whole field in the data's character set,
// as CP932 or UTF-8, trailing blanks dropped (and full-width blanks of a
// double-byte item). A NUL is a character like any other: control
// characters stay in the text, flagged, for whoever shows it to mark.
#pragma once

#include <cstdint>

#include "engine/cbl_records.h"
#include "util/text_buffer.h"
#include "values/value_notes.h"
#include "values/value_settings.h"

namespace rosk {

// Appends the text of `size` bytes; `doubleByte` for PIC N and PIC G. Returns 1.
int TextValue(bool doubleByte, const unsigned char* field, std::uint32_t size, TextBuffer& text,
              const ValueSettings& settings, ValueNotes* notes);

int RenderText(const CBLITEM& item, const unsigned char* field, std::uint32_t size, TextBuffer& text,
               const ValueSettings& settings, ValueNotes* notes = nullptr);

}  // namespace rosk
