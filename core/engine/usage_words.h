// The usage words the scanner knows, and what each one means for the size
// and the bytes of an item. The one place a usage is derived from its text.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace rosk {

enum class UsageClass : std::uint8_t {
  kBinary,          // BINARY, COMP, COMP-4: sized by digits, big-endian on most compilers
  kNativeBinary,    // COMP-5: sized by digits, in the machine's byte order
  kFloatShort,      // COMP-1, FLOAT-SHORT: 4-byte IEEE float
  kFloatLong,       // COMP-2, FLOAT-LONG: 8-byte IEEE float
  kPacked,          // COMP-3, PACKED-DECIMAL
  kUnsignedPacked,  // COMP-6: packed digits without a sign nibble
  kFixedBinary,     // BINARY-CHAR, -SHORT, -LONG, -DOUBLE: a fixed size, signed unless UNSIGNED
  kPointer,         // POINTER and the procedure and function pointers: the pointer size
  kIndex,           // INDEX: a 4-byte integer
  kByteBinary,      // COMP-X: unsigned big-endian, as many bytes as the picture needs
};

struct UsageWord {
  const char* word;  // upper case
  UsageClass usage;
  std::uint8_t size;  // kFixedBinary: bytes (0 for the C long, which is pointer-sized)
  bool hostPacked;    // sized as packed decimal when every compressed usage is (MHostSize)
};

std::span<const UsageWord> UsageWords();

// The usage that a usage text as stored (its first word) names; null for none.
const UsageWord* FindUsage(std::string_view text);

// Usages that need no PICTURE: the floats, the fixed-size binaries, the
// pointers and INDEX. Such items are numbers of a size of their own.
bool IsSizedWithoutPicture(UsageClass usage);

// Whether an item of a usage without PICTURE holds signed values; the text
// as stored may carry SIGNED or UNSIGNED after the usage word.
bool IsSignedUsage(const UsageWord& usage, std::string_view text);

// Usages that SIGNED or UNSIGNED may follow.
inline bool TakesSignWord(UsageClass usage) { return usage == UsageClass::kFixedBinary; }

// The size of an item of this usage whose picture has `digits` positions
// (`alphanumeric` when its picture is X(n)), with pointers of `pointerSize`.
std::uint32_t UsageBytes(const UsageWord& usage, std::uint32_t digits, bool alphanumeric, std::uint32_t pointerSize);

}  // namespace rosk
