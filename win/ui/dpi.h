// The display scale of a window, and the pieces every window needs to follow
// it: metrics and fonts at a dpi, and children moved to a new scale. The
// per-monitor functions are looked up at run time, so the program still runs
// (system-aware) where the system lacks them.
#pragma once

#include <windows.h>

#include "layout/dpi.h"

namespace rosk::win {

// The dpi of the monitor the window is on (the system's when unknown).
int DpiOf(HWND wnd);
// GetSystemMetrics at a dpi.
int MetricAt(int index, int dpi);
// A 96-dpi length at the window's dpi.
inline int ScaledFor(HWND wnd, int px96) { return layout::Scaled(px96, DpiOf(wnd)); }

// A font of `points` at `dpi`, Shift_JIS.
HFONT CreatePointFont(const wchar_t* face, int points, int dpi, int weight = FW_NORMAL,
                      DWORD quality = DEFAULT_QUALITY, DWORD pitchAndFamily = DEFAULT_PITCH);
// The system's message font at `dpi`.
HFONT CreateMessageFont(int dpi);

// The new dpi of a WM_DPICHANGED, and moving the window to the rectangle
// the system suggests.
inline int DpiOfChange(WPARAM wParam) { return HIWORD(wParam); }
void MoveToSuggested(HWND wnd, LPARAM lParam);

// Moves and sizes every direct child by toDpi / fromDpi and gives those that
// had `oldFont` the font `newFont`.
void RescaleChildren(HWND parent, int fromDpi, int toDpi, HFONT oldFont, HFONT newFont);

// A dialog that follows the scale itself: the system's own dialog scaling is
// turned off, so a real and a test's dpi change take the same path.
void TakeOverDialogScaling(HWND dialog);

// The resource of a drawing at the artwork size a dpi shows: the 100 %
// resource, +1000 for 150 %, +2000 for 200 %.
int ArtworkResource(int resource100, int dpi);

}  // namespace rosk::win
