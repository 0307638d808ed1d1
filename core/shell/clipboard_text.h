// Text taken from a clipboard block: another program's data need not be
// terminated, so the text ends at its first terminator or at the block's end,
// whichever comes first.
#pragma once

#include <cstddef>
#include <string_view>

namespace rosk {

template <class Char>
std::basic_string_view<Char> TextInBlock(const Char* block, std::size_t blockBytes) {
  if (block == nullptr) return {};
  const std::size_t capacity = blockBytes / sizeof(Char);
  std::size_t length = 0;
  while (length < capacity && block[length] != Char{}) ++length;
  return {block, length};
}

}  // namespace rosk
