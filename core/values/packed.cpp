#include "values/packed.h"

#include <array>
#include <cstring>

#include "engine/usage_words.h"

namespace rosk {

namespace {

// Each byte of packed decimal as its two digit characters, and whether both
// nibbles are digits.
struct PackedPair {
  char chars[2];
  bool valid;
};

constexpr auto kPackedPairs = [] {
  std::array<PackedPair, 256> t{};
  for (unsigned b = 0; b < 256; ++b)
    t[b] = {{static_cast<char>('0' + (b >> 4)), static_cast<char>('0' + (b & 0x0Fu))},
            (b >> 4) <= 9 && (b & 0x0Fu) <= 9};
  return t;
}();

}  // namespace

bool IsUnsignedPacked(const CBLITEM& item) {
  const UsageWord* usage = FindUsage(item.Compress);
  return usage != nullptr && usage->usage == UsageClass::kUnsignedPacked;
}

int PackedText(std::uint32_t declared, const DecimalShape& shape, bool unsignedPacked, const unsigned char* field,
               std::uint32_t size, TextBuffer& text) {
  if (size == 0) return 1;
  const unsigned sign = unsignedPacked ? 0x0Fu : field[size - 1] & 0x0Fu;
  // Two digits a byte, less the sign nibble, written straight into the text.
  const std::size_t count = 2 * static_cast<std::size_t>(size) - (unsignedPacked ? 0 : 1);
  const std::size_t mark = text.Size();
  char* p = text.Room(count + shape.places + shape.zeros + 3);
  *p = '-';
  p += sign == 0x0B || sign == 0x0D ? 1 : 0;
  char* const digits = p;
  bool valid = sign >= 0x0A;
  const std::uint32_t whole = unsignedPacked ? size : size - 1;  // bytes of two digits
  for (std::uint32_t i = 0; i < whole; ++i) {
    const PackedPair& pair = kPackedPairs[field[i]];
    p[0] = pair.chars[0];
    p[1] = pair.chars[1];
    p += 2;
    valid = valid && pair.valid;
  }
  if (!unsignedPacked) {
    const unsigned high = field[size - 1] >> 4;
    valid = valid && high <= 9;
    *p++ = static_cast<char>('0' + high);
  }
  if (!valid) {
    text.Truncate(mark);
    text.Append(kInvalidPacked, sizeof kInvalidPacked - 1);
    return 0;
  }
  // The declared digits only: the pad digit of an even picture drops out.
  if (declared > 0 && count > declared) {
    const std::size_t surplus = count - declared;
    std::memmove(digits, digits + surplus, declared);
    p -= surplus;
  }
  text.Commit(PlaceDigits(digits, p, shape.places, shape.zeros));
  return 1;
}

int RenderPacked(const CBLITEM& item, const unsigned char* field, std::uint32_t size, TextBuffer& text) {
  const std::int64_t declared = static_cast<std::int64_t>(item.IntDigits) + item.DecDigits;
  return PackedText(declared > 0 ? static_cast<std::uint32_t>(declared) : 0, DecimalShapeOf(item),
                    IsUnsignedPacked(item), field, size, text);
}

}  // namespace rosk
