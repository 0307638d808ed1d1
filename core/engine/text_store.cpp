/*
 * Copies texts, each with a closing NUL, one after another into heap blocks that never move, so a
 * pointer from Keep stays good until Clear or the store's end.
 */
#include "engine/text_store.h"

#include <cstring>

namespace rosk {

StoredText TextStore::Keep(std::string_view text) {
  if (text.empty()) return StoredText{nullptr};
  const std::size_t n = text.size() + 1;
  if (kBlockBytes - used_ < n) {
    const std::size_t size = n > kBlockBytes ? n : kBlockBytes;
    blocks_.push_back(std::make_unique_for_overwrite<char[]>(size));
    bytes_ += size;
    used_ = n > kBlockBytes ? kBlockBytes : 0;  // a text larger than a block has one of its own
  }
  char* at = blocks_.back().get() + (n > kBlockBytes ? 0 : used_);
  if (n <= kBlockBytes) used_ += n;
  std::memcpy(at, text.data(), text.size());
  at[text.size()] = '\0';
  return StoredText{at};
}

void TextStore::Clear() {
  blocks_.clear();
  blocks_.shrink_to_fit();
  // Counts as full, so the next Keep adds a block before it calls blocks_.back().
  used_ = kBlockBytes;
  bytes_ = 0;
}

}  // namespace rosk
