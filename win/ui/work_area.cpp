/*
 * Compares the window's rectangle with the work area of the nearest monitor, both in screen
 * coordinates, and repositions the window only when the clamped rectangle differs.
 */
#include "ui/work_area.h"

#include "layout/placement.h"

namespace rosk::win {

void ClampToWorkArea(HWND wnd) {
  // A maximised or minimised window is left as it is.
  if (wnd == nullptr || IsZoomed(wnd) || IsIconic(wnd)) return;
  MONITORINFO info{};
  info.cbSize = sizeof info;
  if (!GetMonitorInfoW(MonitorFromWindow(wnd, MONITOR_DEFAULTTONEAREST), &info)) return;
  RECT r{};
  GetWindowRect(wnd, &r);
  const layout::Rect now{r.left, r.top, r.right, r.bottom};
  const layout::Rect area{info.rcWork.left, info.rcWork.top, info.rcWork.right, info.rcWork.bottom};
  const layout::Rect kept = layout::ClampToArea(now, area);
  if (kept == now) return;
  SetWindowPos(wnd, nullptr, kept.left, kept.top, kept.Width(), kept.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
}

}  // namespace rosk::win
