// A site's gaiji table file, read whole (it is small) for the data file's
// host text.
#pragma once

#include <string>
#include <vector>

#include "datafile/data_file.h"
#include "datafile/user_messages.h"
#include "text/user_gaiji.h"

namespace rosk {

// Reads the gaiji table at `path` (a pipe too). False when the file cannot
// be read, is larger than 4 MiB, or names nothing usable; `problems` holds
// the lines skipped ("line N: why") either way.
bool LoadGaijiFile(const platform::FilePath& path, host::UserGaiji& gaiji, std::vector<std::string>& problems);

// Gives an open file of host text the gaiji table at `path` (none when the
// path is empty or the file is CP932), saying in the trace what was read and
// what was skipped.
void AttachGaijiTable(CDataFile& file, const platform::FilePath& path, IUserMessages& ui);

}  // namespace rosk
