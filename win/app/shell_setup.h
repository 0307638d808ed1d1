// The settings object the shell creates, attaches and saves.
#pragma once

#include "settings/setup.h"

namespace rosk::win {

using Setup = CRoskSetup;

// Where the settings are read and written: the user's Rosk64.ini, or a file
// named here before the main window is made (tests keep theirs apart).
void UseSettingsFile(const char* iniPath);
// A new settings object, loaded, reporting to the sink.
Setup* NewSetup(IReportSink* sink);

}  // namespace rosk::win
