/*
 * Gives windows their dpi, and metrics, fonts and child positions to match. The per-monitor
 * functions are looked up by name in user32; where one is missing, values for the system's dpi are
 * scaled with MulDiv instead. Each lookup sits in a static local, so it runs once. Fonts made here
 * belong to the caller, who must delete them.
 */
#include "ui/dpi.h"

#include <cwchar>

namespace rosk::win {

namespace {

// Nothing checks that Fn matches the function's real signature and calling convention, so the
// aliases below must be exact.
template <class Fn>
Fn User32(const char* name) {
  HMODULE user32 = GetModuleHandleW(L"user32.dll");
  return user32 != nullptr ? reinterpret_cast<Fn>(reinterpret_cast<void*>(GetProcAddress(user32, name))) : nullptr;
}

using GetDpiForWindowFn = UINT(WINAPI*)(HWND);
using GetSystemMetricsForDpiFn = int(WINAPI*)(int, UINT);
using SystemParametersInfoForDpiFn = BOOL(WINAPI*)(UINT, UINT, PVOID, UINT, UINT);
using SetDialogDpiChangeBehaviorFn = BOOL(WINAPI*)(HWND, int, int);

int SystemDpi() {
  HDC screen = GetDC(nullptr);
  const int dpi = screen != nullptr ? GetDeviceCaps(screen, LOGPIXELSY) : layout::kBaseDpi;
  if (screen != nullptr) ReleaseDC(nullptr, screen);
  return dpi > 0 ? dpi : layout::kBaseDpi;
}

}  // namespace

int DpiOf(HWND wnd) {
  static const auto getDpiForWindow = User32<GetDpiForWindowFn>("GetDpiForWindow");
  if (wnd != nullptr && getDpiForWindow != nullptr)
    if (const UINT dpi = getDpiForWindow(wnd); dpi > 0) return static_cast<int>(dpi);
  return SystemDpi();
}

int MetricAt(int index, int dpi) {
  static const auto forDpi = User32<GetSystemMetricsForDpiFn>("GetSystemMetricsForDpi");
  if (forDpi != nullptr) return forDpi(index, static_cast<UINT>(dpi));
  // GetSystemMetrics answers for the system's dpi, so that is the divisor: 17 at 96 becomes 26 at
  // 144, as MulDiv rounds 25.5 up.
  return MulDiv(GetSystemMetrics(index), dpi, SystemDpi());
}

HFONT CreatePointFont(const wchar_t* face, int points, int dpi, int weight, DWORD quality, DWORD pitchAndFamily) {
  LOGFONTW lf{};
  lf.lfHeight = layout::FontHeight(points, dpi);
  lf.lfWeight = weight;
  lf.lfCharSet = SHIFTJIS_CHARSET;
  lf.lfQuality = static_cast<BYTE>(quality);
  lf.lfPitchAndFamily = static_cast<BYTE>(pitchAndFamily);
  // The structure is zeroed and at most 31 characters are copied, so a long name is cut and still
  // terminated.
  if (face != nullptr) wcsncpy(lf.lfFaceName, face, LF_FACESIZE - 1);
  return CreateFontIndirectW(&lf);
}

HFONT CreateMessageFont(int dpi) {
  static const auto forDpi = User32<SystemParametersInfoForDpiFn>("SystemParametersInfoForDpi");
  NONCLIENTMETRICSW metrics{};
  metrics.cbSize = sizeof metrics;
  // This answer is already scaled to dpi, so its height is used as it is; the fallback below has
  // to scale it, for example -12 at 96 to -18 at 144.
  if (forDpi != nullptr && forDpi(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0, static_cast<UINT>(dpi)))
    return CreateFontIndirectW(&metrics.lfMessageFont);
  if (SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0)) {
    metrics.lfMessageFont.lfHeight = MulDiv(metrics.lfMessageFont.lfHeight, dpi, SystemDpi());
    return CreateFontIndirectW(&metrics.lfMessageFont);
  }
  return nullptr;
}

void MoveToSuggested(HWND wnd, LPARAM lParam) {
  const auto* r = reinterpret_cast<const RECT*>(lParam);
  if (r == nullptr) return;
  SetWindowPos(wnd, nullptr, r->left, r->top, r->right - r->left, r->bottom - r->top,
               SWP_NOZORDER | SWP_NOACTIVATE);
}

void RescaleChildren(HWND parent, int fromDpi, int toDpi, HFONT oldFont, HFONT newFont) {
  if (fromDpi <= 0 || toDpi <= 0) return;
  for (HWND child = GetWindow(parent, GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT)) {
    RECT r{};
    GetWindowRect(child, &r);
    // The rectangle is in screen coordinates, but a child is placed in its parent's client
    // coordinates.
    MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&r), 2);
    // Edges are scaled rather than widths, so neighbours still meet. From 96 to 144, children at 0
    // to 5 and 5 to 10 become 0 to 8 and 8 to 15.
    const int left = MulDiv(r.left, toDpi, fromDpi);
    const int top = MulDiv(r.top, toDpi, fromDpi);
    const int right = MulDiv(r.right, toDpi, fromDpi);
    const int bottom = MulDiv(r.bottom, toDpi, fromDpi);
    // Children with a font of their own keep it. The old font can be deleted only after this loop,
    // as children use it until then.
    if (newFont != nullptr && reinterpret_cast<HFONT>(SendMessageW(child, WM_GETFONT, 0, 0)) == oldFont)
      SendMessageW(child, WM_SETFONT, reinterpret_cast<WPARAM>(newFont), FALSE);
    SetWindowPos(child, nullptr, left, top, right - left, bottom - top, SWP_NOZORDER | SWP_NOACTIVATE);
  }
}

void TakeOverDialogScaling(HWND dialog) {
  static const auto setBehavior = User32<SetDialogDpiChangeBehaviorFn>("SetDialogDpiChangeBehavior");
  constexpr int kDisableAll = 1;  // DDC_DISABLE_ALL
  // The first flag is the mask of bits to change and the second their new values, so both are
  // needed to turn the behaviour on.
  if (setBehavior != nullptr) setBehavior(dialog, kDisableAll, kDisableAll);
}

int ArtworkResource(int resource100, int dpi) {
  // Percentages other than 150 and 200 use the base drawing. Resource 120 becomes 1120 at 150.
  switch (layout::ArtworkPercent(dpi)) {
    case 150:
      return resource100 + 1000;
    case 200:
      return resource100 + 2000;
    default:
      return resource100;
  }
}

}  // namespace rosk::win
