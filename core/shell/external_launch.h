// Opening a registered source in the application the settings name for it:
// which file and which application, and the command line and working folder
// the application is started with.
#pragma once

#include <string>
#include <string_view>

#include "engine/cbl_records.h"

namespace rosk {

class CRoskSetup;

struct ExternalTarget {
  std::string application;  // empty: the system's "open" action on the file
  std::string file;         // a COBOL file's path, a FORM source's definition file
  bool form = false;
};

// Typed code has no file: its target is empty.
ExternalTarget ExternalTargetOf(const CBLSRC& source, const CRoskSetup& setup);

// The application and the file in double quotes. The application is quoted
// too when it holds a blank, so the system cannot start a shorter name.
std::string LaunchCommandLine(std::string_view application, std::string_view file);

// The application's folder (up to its last backslash; a root keeps its
// backslash), or "" for a bare program name, which then runs in the current
// folder.
std::string LaunchWorkingFolder(std::string_view application);

}  // namespace rosk
