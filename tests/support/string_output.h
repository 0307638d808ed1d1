// An export output that keeps every byte written, for tests; it can be made
// to refuse writes.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "export/export_writers.h"

namespace rosk::test {

class StringOutput : public IExportOutput {
 public:
  bool Write(std::string_view bytes) override {
    if (fail || text.size() + bytes.size() > failAfter) return false;
    text.append(bytes);
    ++writes;
    return true;
  }
  std::string text;
  int writes = 0;
  bool fail = false;                // refuse every write
  std::size_t failAfter = SIZE_MAX;  // refuse the write that would pass this many bytes
};

}  // namespace rosk::test
