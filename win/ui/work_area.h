// Windows kept on their monitor.
#pragma once

#include <windows.h>

namespace rosk::win {

// Keeps the window whole inside the work area of the monitor it is on:
// cut to the area when larger (a dialog laid out at 150 % on a small
// screen), moved in when it hangs over an edge.
void ClampToWorkArea(HWND wnd);

}  // namespace rosk::win
