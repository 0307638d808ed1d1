// The main toolbar in the rebar: five buttons, two of them with drop-down
// menus, and a tooltip for each.
#pragma once

#include <windows.h>

namespace rosk::win {

class CDlgBar;

// Builds the rebar and its toolbar. False when the rebar or the toolbar
// window cannot be made (the program goes on without a toolbar).
bool BuildMainToolbar(CDlgBar& bar, int dpi);
// The images drawn for `dpi`, and the band sized to the buttons again.
void ScaleMainToolbar(CDlgBar& bar, int dpi);

// Opens the drop-down menu of a toolbar button under it.
void ShowToolbarDropDown(HWND mainWindow, HWND toolbar, int command);

}  // namespace rosk::win
