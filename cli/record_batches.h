// Records of a dump taken out of the reader in batches, so that two threads
// can render them in turn while the output keeps the records' order.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "value_output.h"

namespace rosk::cli {

struct RecordBatch {
  static constexpr std::size_t kMaxRecords = 4096;
  static constexpr std::size_t kMaxBytes = std::size_t{1} << 20;

  std::vector<unsigned char> bytes;  // the records one after the other
  std::vector<std::uint32_t> ends;   // where each record ends in `bytes`
  std::uint64_t first = 0;           // the first record's number
  OutBuffer out;                     // what they render to

  void Clear(std::uint64_t firstNumber) {
    bytes.clear();
    ends.clear();
    out.Clear();
    first = firstNumber;
  }
  bool Full() const { return ends.size() >= kMaxRecords || bytes.size() >= kMaxBytes; }
  void Add(const unsigned char* data, std::uint32_t length) {
    bytes.insert(bytes.end(), data, data + length);
    ends.push_back(static_cast<std::uint32_t>(bytes.size()));
  }
  // Renders every record of the batch to `out`, as CSV lines or JSON lines.
  void Render(RecordWriter& writer, bool jsonl);
};

}  // namespace rosk::cli
