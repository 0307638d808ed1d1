// Packed decimal (COMP-3, PACKED-DECIMAL): two digits a byte, the sign in
// the low nibble of the last byte (B and D negative, A, C, E and F
// positive); COMP-6 has digits only. The same on every machine.
#pragma once

#include <cstdint>

#include "engine/cbl_records.h"
#include "util/text_buffer.h"
#include "values/decimal.h"

namespace rosk {

inline constexpr char kInvalidPacked[] = "<INVALID COMP-3>";

// The value, appended: 1, or 0 with kInvalidPacked for a bad digit or sign
// nibble. `declared` digits are kept (the pad digit of an even picture
// drops out); 0 keeps every digit.
int PackedText(std::uint32_t declared, const DecimalShape& shape, bool unsignedPacked, const unsigned char* field,
               std::uint32_t size, TextBuffer& text);

// The item's value: 1, or 0 when invalid.
int RenderPacked(const CBLITEM& item, const unsigned char* field, std::uint32_t size, TextBuffer& text);

// Whether the item's usage is COMP-6 (no sign nibble).
bool IsUnsignedPacked(const CBLITEM& item);

}  // namespace rosk
