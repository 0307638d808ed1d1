// Applies a command state to the menu bar and the main toolbar.
#pragma once

#include <windows.h>

#include "shell/command_state.h"

namespace rosk::win {

// Needs the toolbar host and the status bar; does nothing without them.
void ApplyCommandState(HWND mainWindow, CommandState state);

}  // namespace rosk::win
