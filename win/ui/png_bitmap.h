// Turns a PNG resource into a 32-bit top-down bitmap with premultiplied alpha,
// as image lists want it. Needs GDI+ started.
#pragma once

#include <windows.h>
#include <commctrl.h>

namespace rosk::win {

// The bitmap, or null when the resource is missing, empty or not an image.
HBITMAP LoadPngBitmap(HMODULE module, int resource);

// An image list of the strip's whole cells of `cellWidth` (the strip's height
// high), 32-bit with alpha; null when the strip is missing or narrower than a
// cell. The caller destroys it.
HIMAGELIST LoadPngImageList(HMODULE module, int resource, int cellWidth);

}  // namespace rosk::win
