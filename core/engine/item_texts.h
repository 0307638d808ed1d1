// The texts of one run's items: each source entry's texts are kept once,
// in large blocks, and every item made from the entry points at them.
#pragma once

#include <cstddef>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/cbl_records.h"

namespace rosk {

class ItemTextStore {
 public:
  // A lasting copy of the text; the empty text takes no room. Throws
  // std::bad_alloc when memory runs out.
  ItemText Keep(std::string_view text);
  void Clear();
  std::size_t Bytes() const { return bytes_; }

 private:
  static constexpr std::size_t kBlockBytes = std::size_t{1} << 16;

  std::vector<std::unique_ptr<char[]>> blocks_;
  std::size_t used_ = kBlockBytes;  // of the last block
  std::size_t bytes_ = 0;
};

}  // namespace rosk
