/*
 * Keeps a virtual list view in step with its row store, and serves the layout model while a long
 * expansion runs. The row operations change the vector first, then tell the control its new count
 * and where the selection belongs. The host gathers progress steps into bunches; its Pulse draws a
 * few windows directly and searches the message queue for a request to stop, as the expansion does
 * not return to the message loop meanwhile.
 */
#include "app/list_rows.h"

#include <commctrl.h>

#include <algorithm>

#include "app/output_trace.h"
#include "app/output_wnd.h"
#include "app/user_prompt.h"
#include "ui/prog_stbar.h"

namespace rosk::win {

namespace {
constexpr UINT kMarks = LVIS_SELECTED | LVIS_FOCUSED;
constexpr int kProgressSteps = 256;  // visible positions of the bar, more or less
}  // namespace

// LVSICF_NOSCROLL keeps the scroll position when the count changes. Without a window the vector
// works alone.
void CListRows::TellCount() const {
  if (list_ != nullptr) SendMessageW(list_, LVM_SETITEMCOUNT, static_cast<WPARAM>(Count()), LVSICF_NOSCROLL);
}

void CListRows::MarkSelected(int row) const {
  if (list_ == nullptr) return;
  LVITEMW item{};
  item.stateMask = kMarks;
  item.state = 0;
  // Index -1 addresses all items, so the old mark is cleared wherever it was.
  SendMessageW(list_, LVM_SETITEMSTATE, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(&item));
  if (row < 0) return;
  item.state = kMarks;
  SendMessageW(list_, LVM_SETITEMSTATE, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
}

// The control keeps its selection by row number, which rows inserted or
// removed above it no longer match: the mark moves with its row.
void CListRows::InsertRows(int position, const std::int32_t* nodes, int count) {
  if (count <= 0) return;
  // Read before the rows change, while the control's row numbers still match the vector.
  const int selected = SelectedRow();
  RowVector::InsertRows(position, nodes, count);
  TellCount();
  // With row 5 selected, inserting 3 rows at 2 moves the mark to 8. No selection is -1, which lies
  // below any valid position and leaves the marks alone.
  if (selected >= position) MarkSelected(selected + count);
}

void CListRows::DeleteRows(int position, int count) {
  if (count <= 0) return;
  const int selected = SelectedRow();
  RowVector::DeleteRows(position, count);
  TellCount();
  // Deleting 3 rows at 2 moves a selection on 7 to 4, drops one on 3 and leaves one on 1.
  if (selected >= position + count)
    MarkSelected(selected - count);
  else if (selected >= position)
    MarkSelected(-1);
}

void CListRows::ReplaceRows(int position, int oldCount, const std::int32_t* nodes, int count) {
  if (oldCount <= 0 && count <= 0) return;
  const int selected = SelectedRow();
  RowVector::ReplaceRows(position, oldCount, nodes, count);
  TellCount();
  // Replacing 1 row at 4 by 3 rows moves a selection on 6 to 6 + 3 - 1 = 8; one on row 4 itself is
  // dropped, as its row is gone.
  if (selected >= position + oldCount)
    MarkSelected(selected + count - oldCount);
  else if (selected >= position)
    MarkSelected(-1);
}

void CListRows::DeleteAll() {
  RowVector::DeleteAll();
  MarkSelected(-1);
  TellCount();
}

int CListRows::SelectedRow() const {
  if (list_ == nullptr) return RowVector::SelectedRow();
  // The search starts before the first row and gives -1 when no row is selected.
  return static_cast<int>(SendMessageW(list_, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED));
}

void CListRows::Select(int row) {
  RowVector::Select(row);
  if (list_ == nullptr || row < 0 || row >= Count()) return;
  SetFocus(list_);
  MarkSelected(row);
  RECT bounds{};
  bounds.left = LVIR_BOUNDS;
  RECT icon{};
  icon.left = LVIR_ICON;
  if (!SendMessageW(list_, LVM_GETITEMRECT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&bounds)) ||
      !SendMessageW(list_, LVM_GETITEMRECT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&icon)))
    return;
  // With rows as high as the header this brings the row to the top.
  const int dy = bounds.top - (bounds.bottom - bounds.top);
  // With rows 20 pixels high and the row's top at 220, dy is 200, which leaves the row at 20, just
  // below a header of that height. The icon's left edge is the horizontal distance.
  SendMessageW(list_, LVM_SCROLL, static_cast<WPARAM>(icon.left), dy);
}

void CListRows::SetRedraw(bool on) {
  if (list_ == nullptr) return;
  if (!on) {
    // Calls nest: only the first stop and the matching last restart reach the control, and a
    // restart without a stop is ignored.
    if (redrawOff_++ == 0) SendMessageW(list_, WM_SETREDRAW, FALSE, 0);
    return;
  }
  if (redrawOff_ > 0 && --redrawOff_ == 0) {
    SendMessageW(list_, WM_SETREDRAW, TRUE, 0);
    InvalidateRect(list_, nullptr, TRUE);
  }
}

void CListRows::RepaintRow(int row) {
  if (list_ != nullptr) SendMessageW(list_, LVM_REDRAWITEMS, static_cast<WPARAM>(row), row);
}

HWND CListHost::Progress() const { return status_ != nullptr ? status_->ProgressWindow() : nullptr; }

void CListHost::Trace(const char* text) { OutputTrace(main_, text, 0); }

bool CListHost::AskYesNo(const char* text, const char* caption) {
  return Prompt().Show(main_, text, caption, MB_YESNO | MB_ICONWARNING) == IDYES;
}

void CListHost::ProgressRange(int maximum) {
  // A maximum of 100000 gives a stride of 390; below 256 the division gives 0, which is raised to
  // 1 so that each step is sent.
  stride_ = std::max(1, maximum / kProgressSteps);
  pending_ = 0;
  if (HWND bar = Progress()) {
    SendMessageW(bar, PBM_SETRANGE32, 0, maximum);
    SendMessageW(bar, PBM_SETSTEP, 1, 0);
    SendMessageW(bar, PBM_SETPOS, 0, 0);
  }
}

void CListHost::ProgressStep() {
  // At a stride of 390, 389 calls only count and the 390th moves the bar by 390.
  if (++pending_ < stride_) return;
  if (HWND bar = Progress()) SendMessageW(bar, PBM_DELTAPOS, static_cast<WPARAM>(pending_), 0);
  pending_ = 0;
}

// Sends the steps short of a full stride, so the bar shows the true position when it is drawn,
// shown or hidden.
void CListHost::FlushSteps() {
  HWND bar = Progress();
  if (bar != nullptr && pending_ > 0) SendMessageW(bar, PBM_DELTAPOS, static_cast<WPARAM>(pending_), 0);
  pending_ = 0;
}

void CListHost::ProgressShow(bool show) {
  HWND bar = Progress();
  if (bar == nullptr) return;
  FlushSteps();
  ShowWindow(bar, show ? SW_SHOW : SW_HIDE);
}

bool CListHost::Pulse() {
  const DWORD now = GetTickCount();
  // True means carry on. The unsigned difference stays right when the tick count wraps round to 0.
  if (now - lastPulse_ < kPulseMs) return true;
  lastPulse_ = now;
  FlushSteps();
  // Only these are drawn: the expansion runs on inside this command.
  if (HWND bar = Progress()) UpdateWindow(bar);
  if (status_ != nullptr && status_->StatusWindow() != nullptr) UpdateWindow(status_->StatusWindow());
  if (COutputWnd* output = OutputOf(main_)) {
    output->DrainTrace();
    UpdateWindow(output->TracePage());
  }
  return !StopAsked();
}

bool CListHost::StopAsked() const {
  bool stop = false;
  MSG msg;
  while (PeekMessageW(&msg, nullptr, WM_KEYFIRST, WM_KEYLAST, PM_REMOVE)) {
    if (msg.message == WM_KEYDOWN && msg.wParam == VK_ESCAPE) stop = true;
    if (msg.message == WM_SYSKEYDOWN && msg.wParam == VK_F4) {
      stop = true;
      // The key message has been taken off the queue, so the system will not turn it into a close;
      // the request is posted here instead.
      PostMessageW(main_, WM_SYSCOMMAND, SC_CLOSE, 0);
    }
  }
  // A close request stays queued: it is carried out once the expansion has stopped.
  if (PeekMessageW(&msg, nullptr, WM_SYSCOMMAND, WM_SYSCOMMAND, PM_NOREMOVE) && (msg.wParam & 0xFFF0) == SC_CLOSE)
    stop = true;
  if (PeekMessageW(&msg, nullptr, WM_CLOSE, WM_CLOSE, PM_NOREMOVE)) stop = true;
  // A press on the title bar's close button is still a mouse message at this point and becomes a
  // close request only when the window handles it.
  if (PeekMessageW(&msg, nullptr, WM_NCLBUTTONDOWN, WM_NCLBUTTONDOWN, PM_NOREMOVE) && msg.wParam == HTCLOSE)
    stop = true;
  return stop;
}

}  // namespace rosk::win
