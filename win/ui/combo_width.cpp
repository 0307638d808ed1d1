/*
 * Measures the entries of a combo box in its own font and sets the width of its dropped list from
 * the widest.
 */
#include "ui/combo_width.h"

#include <algorithm>
#include <string>

namespace rosk::win {

void FitDroppedWidth(HWND combo) {
  if (combo == nullptr) return;
  const auto count = static_cast<int>(SendMessageW(combo, CB_GETCOUNT, 0, 0));
  HDC dc = GetDC(combo);
  if (dc == nullptr) return;
  HGDIOBJ old = SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessageW(combo, WM_GETFONT, 0, 0)));
  int widest = 0;
  for (int i = 0; i < count; ++i) {
    const auto length = SendMessageW(combo, CB_GETLBTEXTLEN, static_cast<WPARAM>(i), 0);
    // Empty entries and CB_ERR, which is negative, add no width.
    if (length <= 0) continue;
    // One more character for the terminator that CB_GETLBTEXT writes.
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    SendMessageW(combo, CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text.data()));
    SIZE size{};
    GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(length), &size);
    widest = std::max<int>(widest, size.cx);
  }
  SelectObject(dc, old);
  ReleaseDC(combo, dc);
  // Room for the list's borders, the item's margins and a scroll bar.
  const int extra = 2 * GetSystemMetrics(SM_CXEDGE) + GetSystemMetrics(SM_CXVSCROLL) + 8;
  RECT box{};
  GetWindowRect(combo, &box);
  // With a widest text of 180, edges of 2 and a scroll bar of 17, the list needs 180 + 29 = 209. A
  // box 150 wide gets 209, and one 240 wide keeps 240.
  SendMessageW(combo, CB_SETDROPPEDWIDTH, static_cast<WPARAM>(std::max<int>(box.right - box.left, widest + extra)), 0);
}

}  // namespace rosk::win
