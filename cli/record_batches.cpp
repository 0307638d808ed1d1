/*
 * Renders a batch by walking its end offsets: ends of 80 and 200 give one record of 80 bytes, then
 * one of 120.
 */
#include "record_batches.h"

namespace rosk::cli {

void RecordBatch::Render(RecordWriter& writer, bool jsonl) {
  std::uint32_t start = 0;
  for (std::size_t k = 0; k < ends.size(); ++k) {
    const unsigned char* record = bytes.data() + start;
    const std::uint32_t length = ends[k] - start;
    if (jsonl)
      writer.JsonLine(first + k, record, length, out);
    else
      writer.CsvRecord(record, length, out);
    start = ends[k];
  }
}

}  // namespace rosk::cli
