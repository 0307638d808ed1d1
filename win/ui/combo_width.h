// Drop-down lists as wide as their longest entry.
#pragma once

#include <windows.h>

namespace rosk::win {

// Widens the list that drops down from a combo box so its longest entry
// shows whole; never narrower than the box itself.
void FitDroppedWidth(HWND combo);

}  // namespace rosk::win
