/*
 * Creates a status bar and, as its child, a progress bar kept over one of the parts. The part
 * edges are worked out anew from the bar's width at each resize, and the progress bar follows.
 * Relayout and SetText do nothing until CreateBars has made the status bar.
 */
#include "ui/prog_stbar.h"

#include <commctrl.h>

#include "layout/status_parts.h"
#include "ui/dpi.h"
#include "ui/wide.h"

namespace rosk::win {

CProgStbar::CProgStbar(HINSTANCE instance, HWND parent, int statusId, int progressId,
                       const int (&percents)[kPartCount], int progressPart)
    : instance_(instance), parent_(parent), statusId_(statusId), progressId_(progressId), progressPart_(progressPart) {
  for (int i = 0; i < kPartCount; ++i) percents_[i] = percents[i];
}

CProgStbar::~CProgStbar() { Destroy(); }

int CProgStbar::CreateBars() {
  DWORD style = WS_CHILD | WS_VISIBLE;
  // The grip is for parents with a sizing border; LayoutParts reads the style back to leave room
  // for it.
  if ((GetWindowLongPtrW(parent_, GWL_STYLE) & WS_THICKFRAME) != 0) style |= SBARS_SIZEGRIP;
  status_ = CreateWindowExW(0, STATUSCLASSNAMEW, L"", style, 0, 0, 0, 0, parent_,
                            reinterpret_cast<HMENU>(static_cast<INT_PTR>(statusId_)), instance_, nullptr);
  if (status_ == nullptr) return 0;
  LayoutParts();
  // A progress part outside 1 to 3 means no progress bar, which still counts as success.
  if (progressPart_ >= 1 && progressPart_ <= kPartCount - 1) {
    progress_ = CreateWindowExW(0, PROGRESS_CLASSW, L"", WS_CHILD | PBS_SMOOTH, 0, 0, 0, 0, status_,
                                reinterpret_cast<HMENU>(static_cast<INT_PTR>(progressId_)), instance_, nullptr);
    if (progress_ == nullptr) return 0;
    // Gives the progress bar its place, as it was made with no size. It also lacks WS_VISIBLE and
    // stays hidden until shown.
    LayoutParts();
  }
  return 1;
}

void CProgStbar::Relayout(WPARAM wParam, LPARAM lParam) {
  if (status_ == nullptr) return;
  // The status bar moves and resizes itself on WM_SIZE, so this precedes measuring it.
  SendMessageW(status_, WM_SIZE, wParam, lParam);
  LayoutParts();
}

void CProgStbar::LayoutParts() {
  RECT client{};
  GetClientRect(status_, &client);
  int usable = client.right - client.left;
  if ((GetWindowLongPtrW(status_, GWL_STYLE) & SBARS_SIZEGRIP) != 0)
    usable -= MetricAt(SM_CXVSCROLL, DpiOf(status_)) + MetricAt(SM_CXEDGE, DpiOf(status_));
  std::vector<int> edges = layout::StatusPartEdges(usable, percents_, fixedWidths_);
  SendMessageW(status_, SB_SETPARTS, kPartCount, reinterpret_cast<LPARAM>(edges.data()));
  SendMessageW(status_, SB_GETRECT, progressPart_, reinterpret_cast<LPARAM>(&progressRect_));
  if (progress_ != nullptr) {
    const RECT& r = progressRect_;
    // A part from 100 to 200 puts the bar at 102 with a width of 95.
    MoveWindow(progress_, r.left + 2, r.top + 2, (r.right - 3) - (r.left + 2), (r.bottom - 3) - (r.top + 2), TRUE);
  }
}

void CProgStbar::SetText(int part, const char* text, bool noBorders) {
  if (status_ == nullptr) return;
  WPARAM how = static_cast<WPARAM>(part) | (noBorders ? SBT_NOBORDERS : 0);
  SendMessageW(status_, SB_SETTEXTW, how, reinterpret_cast<LPARAM>(Wide(text).c_str()));
}

void CProgStbar::Destroy() {
  // The child goes first: destroying the status bar would take it along and leave its handle
  // stale.
  if (progress_ != nullptr) DestroyWindow(progress_);
  if (status_ != nullptr) DestroyWindow(status_);
  progress_ = nullptr;
  status_ = nullptr;
}

}  // namespace rosk::win
