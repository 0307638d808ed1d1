// Turns a PNG resource into a 32-bit top-down bitmap with premultiplied alpha,
// as image lists want it. Needs GDI+ started.
#pragma once

#include <windows.h>

namespace rosk::win {

// The bitmap, or null when the resource is missing, empty or not an image.
HBITMAP LoadPngBitmap(HMODULE module, int resource);

}  // namespace rosk::win
