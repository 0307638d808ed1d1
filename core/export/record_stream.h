// Streams a range of records of an open data file into an output, read in
// order in its record format (fixed, line, length words): large reads, one
// line (or more) per record made by the caller's rows, and the output handed
// on in writes of about a mebibyte. Memory stays small whatever the size of
// the file. The command line's dump and the program's data export both run
// through here.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "datafile/data_file.h"
#include "datafile/record_reader.h"
#include "export/export_writers.h"
#include "export/out_buffer.h"
#include "values/value_notes.h"

namespace rosk {

// Makes the text of one record.
class IRecordRows {
 public:
  virtual ~IRecordRows() = default;
  // number: 1-based.
  virtual void Row(std::uint64_t number, const unsigned char* record, std::uint32_t length, OutBuffer& out) = 0;
};

// Told how far the stream has come now and then; false stops it.
class IStreamProgress {
 public:
  virtual ~IStreamProgress() = default;
  // Records written, and the byte of the file reached.
  virtual bool Continue(std::uint64_t recordsDone, std::uint64_t position) = 0;
};

enum class StreamResult {
  kDone,
  kCancelled,    // the progress said stop; what was made so far is written
  kReadFailed,   // the file could not be read (findings.stop says where)
  kWriteFailed,
};

struct StreamOutcome {
  StreamResult result = StreamResult::kDone;
  std::uint64_t done = 0;   // records written
  RecordFindings findings;  // what the pass over the records met
};

// Which records a stream takes: from .. to (1-based, inclusive), and of those
// only the ones that start at a byte in [sliceStart, sliceEnd).
struct StreamRange {
  std::uint64_t from = 1;
  std::uint64_t to = UINT64_MAX;
  std::uint64_t sliceStart = 0;
  std::uint64_t sliceEnd = UINT64_MAX;
};

// Slice `shard` (0 to shards-1) of the records from .. to: fixed records are
// shared out by number, the others by the byte where they start, so no slice
// needs an index. Joined in order, the slices are the whole range, and slice 0
// holds a record whenever the range does (a header goes there).
StreamRange ShardOf(const CDataFile& file, std::uint64_t from, std::uint64_t to, std::uint64_t shard,
                    std::uint64_t shards);

// The records of `range` of the bytes up to file.FileSize. What `out` already
// holds (a header) goes first, unless no record follows it. With `second`,
// batches of records are rendered in turn by it on a second thread and by
// `rows` on this one, and written in order: the same output on two cores. The
// current record of `file` is left alone.
StreamOutcome StreamRecords(CDataFile& file, const StreamRange& range, IRecordRows& rows, IRecordRows* second,
                            OutBuffer& out, IExportOutput& output, IStreamProgress* progress = nullptr);
inline StreamOutcome StreamRecords(CDataFile& file, std::uint64_t from, std::uint64_t to, IRecordRows& rows,
                                   OutBuffer& out, IExportOutput& output, IStreamProgress* progress = nullptr) {
  return StreamRecords(file, StreamRange{from, to}, rows, nullptr, out, output, progress);
}

// What the pass met, as trace lines (CP932): a variable format's findings and
// its count of records, and what the values' host text met.
std::vector<std::string> StreamReportLines(const CDataFile& file, const StreamOutcome& outcome,
                                           const ValueNoteTotals& totals);

}  // namespace rosk
