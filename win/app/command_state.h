// Applies a command state to the menu bar and the main toolbar.
#pragma once

#include <windows.h>

#include "shell/command_state.h"

namespace rosk::win {

// Needs the toolbar host and the status bar; does nothing without them.
// Commands the main window has no handler for stay grayed in every state.
void ApplyCommandState(HWND mainWindow, CommandState state);

// Grays every item of a menu and its submenus whose command the main window
// does not handle, so that no enabled item does nothing.
void GrayUnhandledCommands(HMENU menu);

}  // namespace rosk::win
