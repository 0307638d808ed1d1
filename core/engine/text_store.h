// Texts kept for the length of a run, in large blocks: the tokens' texts,
// and each source entry's item texts, kept once and pointed at by every item
// made from the entry.
#pragma once

#include <cstddef>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/cbl_records.h"

namespace rosk {

class TextStore {
 public:
  // A lasting copy of the text; the empty text takes no room. Throws
  // std::bad_alloc when memory runs out.
  StoredText Keep(std::string_view text);
  void Clear();
  std::size_t Bytes() const { return bytes_; }

 private:
  static constexpr std::size_t kBlockBytes = std::size_t{1} << 16;

  std::vector<std::unique_ptr<char[]>> blocks_;
  std::size_t used_ = kBlockBytes;  // of the last block
  std::size_t bytes_ = 0;
};

}  // namespace rosk
