// Registering source files: COBOL files with the syntax stage, FORM
// definitions through the FORM stage as generated COBOL in the work folder.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "platform/file_path.h"

namespace rosk::win {

// Registers each name in order; a name that is an existing folder becomes the
// folder of the names after it. Names are as the system spells them (its
// UTF-16 names as UTF-8): a name outside CP932 opens, and shows with the
// substitute. With `refresh`, the source tab is rebuilt and brought to the
// front when anything was added. Returns the number added.
int AddSources(HWND mainWindow, const std::vector<std::string>& names, bool refresh);

// Turns a FORM definition into COBOL in the work folder and registers that.
// The new OrderNo, or -1.
int AddFormSource(HWND mainWindow, const platform::FilePath& formPath);

// Registers the files named on the command line (as the system gives it, in
// UTF-8; at most 12 after the program's name); a name that is no file is
// reported and skipped. Returns the number of names taken up, or -1 without
// the settings.
int AddCommandLineSources(HWND mainWindow, const char* commandLine);

}  // namespace rosk::win
