// The File menu's list of recently analysed source sets.
#pragma once

#include <windows.h>

namespace rosk::win {

// History items carry command ids from this range, one per possible entry.
inline constexpr int kHistoryCommandFirst = 41000;
inline constexpr int kHistoryCommandCount = 100;

// Rebuilds the history submenu (File, position 7) from the settings: the
// newest entries first, or the grayed "履歴はありません". Needs the settings.
void BuildHistoryMenu(HWND mainWindow);

}  // namespace rosk::win
