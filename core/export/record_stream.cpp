#include "export/record_stream.h"

#include <algorithm>
#include <new>
#include <vector>

namespace rosk {

namespace {

constexpr std::size_t kReadBytes = std::size_t{1} << 20;   // records read per request, about
constexpr std::size_t kWriteBytes = std::size_t{1} << 20;  // output handed on per write, about

// Hands the collected output on and empties the buffer.
bool Flush(OutBuffer& out, IExportOutput& output) {
  const bool ok = out.Size() == 0 || output.Write(out.View());
  out.Clear();
  return ok;
}

}  // namespace

StreamOutcome StreamRecords(CDataFile& file, std::uint64_t first, std::uint64_t end, IRecordRows& rows,
                            OutBuffer& out, IExportOutput& output, IStreamProgress* progress) {
  end = std::min(end, file.RecordCount);
  std::uint64_t done = 0;
  if (!file.IsOpen() || file.RecordLength == 0) return {StreamResult::kReadFailed, done};
  const std::size_t perRead = std::max<std::size_t>(1, kReadBytes / file.RecordLength);
  std::vector<unsigned char> block;
  try {
    block.resize(perRead * file.RecordLength);
  } catch (const std::bad_alloc&) {
    return {StreamResult::kReadFailed, done};
  }
  for (std::uint64_t at = first; at < end;) {
    const std::int64_t got = file.ReadRecords(at, std::min<std::uint64_t>(perRead, end - at), block.data());
    if (got <= 0) {
      if (!Flush(out, output)) return {StreamResult::kWriteFailed, done};
      return {StreamResult::kReadFailed, done};
    }
    for (std::int64_t i = 0; i < got; ++i, ++at) {
      rows.Row(at + 1, block.data() + static_cast<std::size_t>(i) * file.RecordLength, file.RecordLength, out);
      if (out.Size() >= kWriteBytes && !Flush(out, output)) return {StreamResult::kWriteFailed, done};
      ++done;
    }
    if (progress != nullptr && !progress->Continue(done)) {
      if (!Flush(out, output)) return {StreamResult::kWriteFailed, done};
      return {StreamResult::kCancelled, done};
    }
  }
  if (!Flush(out, output)) return {StreamResult::kWriteFailed, done};
  return {StreamResult::kDone, done};
}

}  // namespace rosk
