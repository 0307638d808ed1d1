// The trace lines that tell what a pass over a file's records met: damaged
// length words and blocks, and records that do not fit the layout.
#pragma once

#include <string>
#include <vector>

#include "datafile/record_reader.h"

namespace rosk {

// CP932 lines, most serious first; none when nothing was met.
std::vector<std::string> RecordFindingLines(const RecordFindings& findings);

}  // namespace rosk
