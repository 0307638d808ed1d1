// The usage words the scanner knows, and what each one means for the size
// and the bytes of an item. The one place a usage is derived from its text.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace rosk {

enum class UsageClass : std::uint8_t {
  kBinary,        // BINARY, COMP, COMP-4: sized by digits, big-endian on most compilers
  kNativeBinary,  // COMP-5: sized by digits, in the machine's byte order
  kFloatShort,    // COMP-1: 4-byte IEEE float
  kFloatLong,     // COMP-2: 8-byte IEEE float
  kPacked,        // COMP-3, PACKED-DECIMAL
};

struct UsageWord {
  const char* word;  // upper case
  UsageClass usage;
};

std::span<const UsageWord> UsageWords();

// The usage that a usage text as stored (its first word) names; null for none.
const UsageWord* FindUsage(std::string_view text);

}  // namespace rosk
