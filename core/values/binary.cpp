/*
 * Turns the bytes of a binary item into text. The item's usage word gives a class, and the class
 * and the byte order setting decide how the bytes are read; the number then becomes decimal digits
 * with its point, hexadecimal for an address, or goes to FloatText. RenderBinary works all this
 * out from the item, while IntegerText takes the choices ready made.
 */
#include "values/binary.h"

#include <charconv>
#include <cstdio>

#include "engine/usage_words.h"
#include "values/floats.h"

namespace rosk {

BinaryUsage BinaryUsageOf(const CBLITEM& item) {
  // BINARY, COMP, COMP-4, COMP-X and their long forms are the standard
  // (big-endian on most compilers) kind; COMP-5, the fixed-size binaries and
  // INDEX are the machine's own.
  const UsageWord* usage = FindUsage(item.Compress);
  if (usage == nullptr) return BinaryUsage::kStandard;
  switch (usage->usage) {
    case UsageClass::kNativeBinary:
    case UsageClass::kFixedBinary:
    case UsageClass::kIndex:
      return BinaryUsage::kNative;
    case UsageClass::kFloatShort:
    case UsageClass::kFloatLong:
      return BinaryUsage::kFloat;
    case UsageClass::kPointer:
      return BinaryUsage::kAddress;
    default:
      return BinaryUsage::kStandard;
  }
}

bool BigEndianFor(BinaryUsage usage, int byteOrder) {
  // By usage, floats and addresses are read least significant byte first, like the native kind.
  return byteOrder == kByteOrderBig || (byteOrder == kByteOrderByUsage && usage == BinaryUsage::kStandard);
}

std::uint64_t ReadUnsigned(const unsigned char* field, std::uint32_t size, bool bigEndian) {
  std::uint64_t v = 0;
  if (bigEndian) {
    // Bytes 01 02 give 258 here and 513 in the other order; a size of 0 gives 0.
    for (std::uint32_t i = 0; i < size; ++i) v = (v << 8) | field[i];
  } else {
    for (std::uint32_t i = size; i-- > 0;) v = (v << 8) | field[i];
  }
  return v;
}

int IntegerText(BinaryUsage usage, bool bigEndian, bool isSigned, const DecimalShape& shape,
                const unsigned char* field, std::uint32_t size, TextBuffer& text) {
  if (size == 0 || size > 8) {
    char mark[32];
    const int n = std::snprintf(mark, sizeof mark, "<BINARY:%uByte>", size);
    text.Append(mark, static_cast<std::size_t>(n));
    return 1;
  }
  const std::uint64_t raw = ReadUnsigned(field, size, bigEndian);
  if (usage == BinaryUsage::kAddress) {
    // An address, in hexadecimal as GnuCOBOL displays one.
    char hex[24];
    // Two digits a byte keep the leading zeros: 0x1234 in 4 bytes shows as 0x00001234.
    const int n = std::snprintf(hex, sizeof hex, "0x%0*llx", static_cast<int>(2 * size),
                                static_cast<unsigned long long>(raw));
    text.Append(hex, static_cast<std::size_t>(n));
    return 1;
  }
  bool negative = false;
  std::uint64_t magnitude = raw;
  if (isSigned) {
    // Moves the field's sign bit up to bit 63, so that the signed shift back copies it down: for 2
    // bytes the shift is 48 and FF FE becomes -2.
    const unsigned shift = 64 - 8 * size;
    const auto value = static_cast<std::int64_t>(raw << shift) >> shift;
    negative = value < 0;
    // Negated as unsigned, because the magnitude of the lowest 8-byte value, 2^63, does not fit a
    // signed one.
    magnitude = negative ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
  }
  // At most 20 digits, written straight into the text.
  char* p = text.Room(20 + shape.places + shape.zeros + 3);
  *p = '-';
  // Without a sign the first digit overwrites the '-'.
  p += negative ? 1 : 0;
  const std::to_chars_result r = std::to_chars(p, p + 20, magnitude);
  // A zero scaled up is still 0.
  text.Commit(PlaceDigits(p, r.ptr, shape.places, magnitude == 0 ? 0 : shape.zeros));
  return 1;
}

int RenderBinary(const CBLITEM& item, const unsigned char* field, std::uint32_t size, TextBuffer& text,
                 const ValueSettings& settings) {
  const BinaryUsage usage = BinaryUsageOf(item);
  if (usage == BinaryUsage::kFloat)
    return FloatText(settings.Float, BigEndianFor(usage, settings.ByteOrder), field, size, text);
  return IntegerText(usage, BigEndianFor(usage, settings.ByteOrder), (item.TypeFlags & kFlagSigned) != 0,
                     DecimalShapeOf(item), field, size, text);
}

}  // namespace rosk
