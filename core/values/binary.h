// Binary items: integers of 1 to 8 bytes in either byte order (BINARY, COMP,
// COMP-4, COMP-5, COMP-X, the fixed-size binaries, INDEX), scaled by their
// picture like any number, and pointers in hexadecimal.
#pragma once

#include <cstdint>

#include "engine/cbl_records.h"
#include "util/text_buffer.h"
#include "values/decimal.h"
#include "values/value_settings.h"

namespace rosk {

// Which binary usage a usage word names.
enum class BinaryUsage : std::uint8_t { kStandard, kNative, kFloat, kAddress };

BinaryUsage BinaryUsageOf(const CBLITEM& item);
// Whether a usage is read most significant byte first in a byte order.
bool BigEndianFor(BinaryUsage usage, int byteOrder);

// An integer (or pointer) value, appended; "<BINARY:nByte>" for sizes it
// cannot read. Returns the result: 1.
int IntegerText(BinaryUsage usage, bool bigEndian, bool isSigned, const DecimalShape& shape,
                const unsigned char* field, std::uint32_t size, TextBuffer& text);

// A binary item's value, the floats included: 1.
int RenderBinary(const CBLITEM& item, const unsigned char* field, std::uint32_t size, TextBuffer& text,
                 const ValueSettings& settings);

// Reads `size` bytes (at most 8) as an unsigned number.
std::uint64_t ReadUnsigned(const unsigned char* field, std::uint32_t size, bool bigEndian);

}  // namespace rosk
