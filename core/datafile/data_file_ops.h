// Opening and closing the data file against the analysed layout: the checks
// and the messages. The Windows shell adds what only it has (repainting the
// layout list, the command state, the data panel's tab) after these succeed.
#pragma once

#include <cstdint>

#include "datafile/data_file.h"
#include "datafile/data_file_format.h"
#include "datafile/record_index.h"
#include "datafile/user_messages.h"

namespace rosk {

// analysedRecordSize: the record size of the last analysis, 0 when there is
// no result (or no semantic stage). Returns 0 with the first record read, or
// -1 after a warning with the object closed.
int OpenDataFile(CDataFile& file, std::int64_t analysedRecordSize, const platform::FilePath& fileName,
                 IUserMessages& ui);

// The same for a file in `format`; a variable format's records are found
// first (progress may stop that). settingByteOrder: the BinaryByteOrder
// setting, named in the trace when the format leaves the order to it.
int OpenDataFile(CDataFile& file, std::int64_t analysedRecordSize, const platform::FilePath& fileName,
                 const DataFileFormat& format,
                 IUserMessages& ui, IIndexProgress* progress = nullptr, int settingByteOrder = 0);

// Opening in two halves, so that a window program can find a big file's
// records on a worker thread: PrepareDataFile says nothing and touches no
// window; FinishOpeningDataFile then says what there is to say and reads the
// first record.
enum class Prepared {
  kOpened,
  kNoLayout,    // nothing analysed to open the file against
  kCannotOpen,  // the file cannot be opened, or no memory for its record
  kCancelled,   // the progress stopped the search for records
  kNoMemory,    // no memory for the record index
};
// `found`: a variable format's records, found beforehand on another thread
// (FindRecords); nullptr finds them here.
Prepared PrepareDataFile(CDataFile& file, std::int64_t analysedRecordSize, const platform::FilePath& fileName,
                         const DataFileFormat& format, IIndexProgress* progress, RecordIndex* found = nullptr);
int FinishOpeningDataFile(CDataFile& file, Prepared prepared, IUserMessages& ui, int settingByteOrder);

// Clears the object and says so. Returns 0.
int CloseDataFile(CDataFile& file, IUserMessages& ui);

// The open command's own check before it shows the file dialog: false (after
// the warning) when there is nothing analysed to open a file against.
bool HasLayoutForDataFile(std::int64_t analysedRecordSize, IUserMessages& ui);

}  // namespace rosk
