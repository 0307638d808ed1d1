// Records of a stream taken out of the reader in batches, so that two threads
// can render them in turn while the output keeps the records' order.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "export/out_buffer.h"

namespace rosk {

class IRecordRows;

struct RecordBatch {
  static constexpr std::size_t kMaxRecords = 4096;
  static constexpr std::size_t kMaxBytes = std::size_t{1} << 20;

  std::vector<unsigned char> bytes;  // the records one after the other
  std::vector<std::uint32_t> ends;   // where each record ends in `bytes`
  std::uint64_t first = 0;           // the first record's number
  OutBuffer out;                     // what they render to

  void Clear() {
    bytes.clear();
    ends.clear();
    out.Clear();
  }
  bool Empty() const { return ends.empty(); }
  bool Full() const { return ends.size() >= kMaxRecords || bytes.size() >= kMaxBytes; }
  void Add(std::uint64_t number, const unsigned char* data, std::uint32_t length) {
    if (ends.empty()) first = number;
    bytes.insert(bytes.end(), data, data + length);
    ends.push_back(static_cast<std::uint32_t>(bytes.size()));
  }
  // Every record of the batch, in order, through `rows` into `out`.
  void Render(IRecordRows& rows);
};

}  // namespace rosk
