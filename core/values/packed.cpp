#include "values/packed.h"

#include <array>
#include <cstring>
#include <memory>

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
  // Two digits a byte, less the sign nibble: most fit on the stack.
  const std::size_t count = 2 * static_cast<std::size_t>(size) - (unsignedPacked ? 0 : 1);
  char local[64];
  std::unique_ptr<char[]> heap;
  char* digits = local;
  if (count + 1 > sizeof local) {
    heap = std::make_unique<char[]>(count + 1);
    digits = heap.get();
  }
  bool valid = true;
  const std::uint32_t whole = unsignedPacked ? size : size - 1;  // bytes of two digits
  for (std::uint32_t i = 0; i < whole; ++i) {
    const PackedPair& pair = kPackedPairs[field[i]];
    digits[2 * i] = pair.chars[0];
    digits[2 * i + 1] = pair.chars[1];
    valid = valid && pair.valid;
  }
  unsigned sign = 0x0F;
  if (!unsignedPacked) {
    const unsigned high = field[size - 1] >> 4;
    valid = valid && high <= 9;
    digits[count - 1] = static_cast<char>('0' + high);
    sign = field[size - 1] & 0x0Fu;
  }
  if (!valid || sign < 0x0A) {
    text.Append(kInvalidPacked, sizeof kInvalidPacked - 1);
    return 0;
  }
  const char* d = digits;
  std::size_t n = count;
  if (declared > 0 && n > declared) {
    d += n - declared;
    n = declared;
  }
  PutDecimal(text, sign == 0x0B || sign == 0x0D, d, n, shape);
  return 1;
}

int RenderPacked(const CBLITEM& item, const unsigned char* field, std::uint32_t size, TextBuffer& text) {
  const std::int64_t declared = static_cast<std::int64_t>(item.IntDigits) + item.DecDigits;
  return PackedText(declared > 0 ? static_cast<std::uint32_t>(declared) : 0, DecimalShapeOf(item),
                    IsUnsignedPacked(item), field, size, text);
}

}  // namespace rosk
