// Opening and closing the data file against the analysed layout: the checks
// and the messages. The Windows shell adds what only it has (repainting the
// layout list, the command state, the data panel's tab) after these succeed.
#pragma once

#include <cstdint>

#include "datafile/data_file.h"
#include "datafile/user_messages.h"

namespace rosk {

// analysedRecordSize: the record size of the last analysis, 0 when there is
// no result (or no semantic stage). Returns 0 with the first record read, or
// -1 after a warning with the object closed.
int OpenDataFile(CDataFile& file, std::int64_t analysedRecordSize, const char* fileName, IUserMessages& ui);

// Clears the object and says so. Returns 0.
int CloseDataFile(CDataFile& file, IUserMessages& ui);

// The open command's own check before it shows the file dialog: false (after
// the warning) when there is nothing analysed to open a file against.
bool HasLayoutForDataFile(std::int64_t analysedRecordSize, IUserMessages& ui);

}  // namespace rosk
