// Typed code: the source editor opened for new code or for a typed source of
// the list, and what the shell reports when it stored something.
#pragma once

#include <windows.h>

#include "engine/report_sink.h"

namespace rosk::win {

// Opens the editor for source `orderNo`, or for new code with -1; with a
// place, at that line of the source. The order number stored, or a negative
// value when nothing was.
int EditCode(HWND mainWindow, int orderNo, const SourcePlace* at = nullptr);

}  // namespace rosk::win
