// What the source commands say and show: the status bar's first part, a
// trace line with the same text, and the source-list tab rebuilt.
#pragma once

#include <windows.h>

namespace rosk::win {

// Part 0 of the status bar, without borders; nothing without a status bar.
void SetStatusText(HWND mainWindow, const char* text);
// The text as a trace line (no tab change) and as the status text.
void Announce(HWND mainWindow, const char* text);
// Rebuilds the source-list tab (UM_OUTPUT_SOURCES); with `bringToFront`
// the tab comes to the front.
void RefreshSourceTab(HWND mainWindow, bool bringToFront);

}  // namespace rosk::win
