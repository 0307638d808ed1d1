// Moving the data file's current record: to a given record, and one record
// on or back. The shell repaints what shows the record after a move.
#pragma once

#include <cstdint>
#include <optional>

#include "datafile/data_file.h"
#include "datafile/user_messages.h"

namespace rosk {

enum class RecordMove {
  kRefused,  // no file open, or no such record: nothing said, nothing changed
  kSame,     // already the current record: nothing read
  kMoved,    // read; the views show the new record
  kFailed,   // the read failed (said); CurrentRecord keeps its value
};

RecordMove GoToRecord(CDataFile& file, std::uint64_t index, IUserMessages& ui);

// The record one on or one back from the current one, or none at either end
// and when no file is open.
std::optional<std::uint64_t> NextRecord(const CDataFile& file);
std::optional<std::uint64_t> PreviousRecord(const CDataFile& file);

}  // namespace rosk
