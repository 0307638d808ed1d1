/*
 * Cuts a batch back into records by their end offsets: ends 3 and 7 give lengths 3 and 4.
 */
#include "export/record_batches.h"

#include "export/record_stream.h"

namespace rosk {

void RecordBatch::Render(IRecordRows& rows) {
  std::uint32_t start = 0;
  for (std::size_t k = 0; k < ends.size(); ++k) {
    rows.Row(first + k, bytes.data() + start, ends[k] - start, out);
    start = ends[k];
  }
}

}  // namespace rosk
