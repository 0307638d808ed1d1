// Opening a registered source in the application the settings name for it,
// waiting for the application to end, and reading the source again.
#pragma once

#include <windows.h>

#include <string>

namespace rosk::win {

// A COBOL file in CobolOpenApplication, a FORM definition in
// FormOpenApplication, or with the system's "open" action when none is set
// (then nothing is waited for). The source is read again after the
// application ends. 0, or -1 for a negative number or a missing object.
int OpenInExternalApplication(HWND mainWindow, int orderNo);

// Starts the application on the file and waits for its end. The main window
// stays disabled but is repainted meanwhile; input that arrives while it
// waits is dropped. True when the application was started (its exit code is
// on the trace tab), false when it could not be.
bool LaunchAndWait(HWND mainWindow, const std::string& application, const std::string& file);

}  // namespace rosk::win
