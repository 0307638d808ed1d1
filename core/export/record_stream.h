// Streams a range of records of an open data file into an output: one read
// for a block of about a mebibyte of records, one line (or more) per record
// made by the caller's rows, and the output handed on in writes of about a
// mebibyte. Memory stays small whatever the size of the file. The command
// line's dump and the program's data export both run through here.
#pragma once

#include <cstdint>

#include "datafile/data_file.h"
#include "export/export_writers.h"
#include "export/out_buffer.h"

namespace rosk {

// Makes the text of one record.
class IRecordRows {
 public:
  virtual ~IRecordRows() = default;
  // number: 1-based.
  virtual void Row(std::uint64_t number, const unsigned char* record, std::uint32_t length, OutBuffer& out) = 0;
};

// Told how far the stream has come after every block; false stops it.
class IStreamProgress {
 public:
  virtual ~IStreamProgress() = default;
  virtual bool Continue(std::uint64_t recordsDone) = 0;
};

enum class StreamResult {
  kDone,
  kCancelled,    // the progress said stop; what was made so far is written
  kReadFailed,   // record first + done could not be read (the file was cut short)
  kWriteFailed,
};

struct StreamOutcome {
  StreamResult result;
  std::uint64_t done;  // records written
};

// Records first .. end-1 (0-based; end is clamped to the record count). What
// `out` already holds (a header) goes first. The current record of `file` is
// left alone.
StreamOutcome StreamRecords(CDataFile& file, std::uint64_t first, std::uint64_t end, IRecordRows& rows,
                            OutBuffer& out, IExportOutput& output, IStreamProgress* progress = nullptr);

}  // namespace rosk
