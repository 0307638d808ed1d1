// Typed code: the source editor opened for new code or for a typed source of
// the list, and what the shell reports when it stored something.
#pragma once

#include <windows.h>

namespace rosk::win {

// Opens the editor for source `orderNo`, or for new code with -1. The order
// number stored, or a negative value when nothing was.
int EditCode(HWND mainWindow, int orderNo);

}  // namespace rosk::win
