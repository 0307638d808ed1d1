// The program's start-up sequence, message loop and end.
#pragma once

#include <windows.h>

namespace rosk::win {

// Runs the program; the quit code, or 0 when start-up fails.
int RunRosk(HINSTANCE instance, int showCommand);

// Restores the saved placement of the main window from the settings and
// hides the output pane when it was hidden. Returns the show command to use.
int PlaceMainWindow(HWND mainWindow, int showCommand);

// The main window's accelerator table, without the keys whose command has
// no handler (a key must never do nothing), or null.
HACCEL LoadMainAccelerators(HINSTANCE instance);

// Registers the sources named on the command line (UTF-8, as the system
// gives it) and, with CommandLineBoot on and any name taken up, starts the
// analysis. The names taken up.
int BootCommandLine(HWND mainWindow, const char* commandLine);

}  // namespace rosk::win
