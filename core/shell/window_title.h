// The main window's title after an analysis starts, and the file paths of the
// run that go into the history.
#pragma once

#include <string>
#include <vector>

#include "engine/cbl_records.h"

namespace rosk {

class CLexCBL;

struct RunNames {
  std::string title;               // "Rosk64 Free - a.cbl,b.cbl -" (CP932)
  std::vector<std::string> paths;  // file sources, for the history (at most 100)
};

RunNames DescribeRun(const CLexCBL& sources);

}  // namespace rosk
