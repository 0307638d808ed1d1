// Applies a command state to the menu bar and the main toolbar.
#pragma once

#include <windows.h>

namespace rosk::win {

// Needs the toolbar host and the status bar; does nothing without them.
void ApplyCommandState(HWND mainWindow, int state);

}  // namespace rosk::win
