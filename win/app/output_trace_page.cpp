// The trace page: lines from any thread wait in a queue and join the log in
// bunches; the list box shows the log without holding strings of its own.
#include <windows.h>
#include <commctrl.h>

#include <algorithm>
#include <cwchar>

#include "app/output_wnd.h"
#include "app/shell_ids.h"
#include "ui/wide.h"

namespace rosk::win {

bool COutputWnd::OnPageThread() const { return GetWindowThreadProcessId(self_, nullptr) == GetCurrentThreadId(); }

void COutputWnd::WriteTrace(std::string_view line, int bringToFront) {
  WriteTrace(TraceEntry{std::string(line), false, {}}, bringToFront);
}

void COutputWnd::WriteTrace(TraceEntry line, int bringToFront) {
  const bool tell = traceQueue_.Push(std::move(line), bringToFront != 0);
  if (OnPageThread()) {
    // A line alone shows at once; a burst is drawn once per repaint interval.
    if (bringToFront != 0 || GetTickCount() - lastDrain_ >= kTraceRepaintMs) {
      DrainTrace();
      // The writer may be a long command that runs no messages for a while.
      if (trace_ != nullptr) UpdateWindow(trace_);
      return;
    }
  }
  if (tell) PostMessageW(self_, UM_OUTPUT_TRACE_NOTICE, 0, 0);
}

void COutputWnd::OnTraceNotice() {
  const DWORD since = GetTickCount() - lastDrain_;
  if (since >= kTraceRepaintMs) {
    DrainTrace();
    return;
  }
  if (!drainTimer_) drainTimer_ = SetTimer(self_, kTraceTimerId, kTraceRepaintMs - since, nullptr) != 0;
  if (!drainTimer_) DrainTrace();
}

void COutputWnd::OnTraceTimer() {
  KillTimer(self_, kTraceTimerId);
  drainTimer_ = false;
  DrainTrace();
}

void COutputWnd::DrainTrace() {
  if (draining_ || !OnPageThread()) return;
  TraceQueue::Batch batch = traceQueue_.Take();
  lastDrain_ = GetTickCount();
  if (batch.lines.empty() || trace_ == nullptr || TabCount() < 1) return;
  draining_ = true;
  for (TraceEntry& line : batch.lines) log_.Append(std::move(line));
  const auto count = static_cast<int>(log_.Size());
  RECT client{};
  GetClientRect(trace_, &client);
  const int fit = std::max(1, static_cast<int>(client.bottom) / TraceLineHeight());
  SendMessageW(trace_, WM_SETREDRAW, FALSE, 0);
  SendMessageW(trace_, LB_SETCOUNT, static_cast<WPARAM>(count), 0);
  // The newest line whole at the bottom, not cut by the page's edge.
  SendMessageW(trace_, LB_SETTOPINDEX, static_cast<WPARAM>(std::max(0, count - fit)), 0);
  SendMessageW(trace_, LB_SETCURSEL, static_cast<WPARAM>(count - 1), 0);
  SendMessageW(trace_, WM_SETREDRAW, TRUE, 0);
  // Old lines may have gone from the top: every shown line can have changed.
  InvalidateRect(trace_, nullptr, FALSE);
  draining_ = false;
  if (batch.bringToFront) SelectTab(kTabTrace);
}

LRESULT COutputWnd::OnOutputTrace(WPARAM flag, const char* line) {
  if (line == nullptr || trace_ == nullptr || TabCount() < 1) return 0;
  // A sender waits for its line: it is on the page when the message returns.
  traceQueue_.Push(line, flag != 0);
  DrainTrace();
  return 0;
}

void COutputWnd::AppendTraceLines(const std::vector<std::string>& lines) {
  if (trace_ == nullptr || TabCount() < 1 || lines.empty()) return;
  for (const std::string& line : lines) traceQueue_.Push(std::string_view(line), false);
  DrainTrace();
}

void COutputWnd::OpenLinePlace(std::size_t line) {
  DrainTrace();
  if (line >= log_.Size()) return;
  const SourcePlace place = log_.Entry(line).place;  // a copy: the log may change meanwhile
  if (place.Known()) SendMessageW(main_, UM_OPEN_SOURCE_PLACE, 0, reinterpret_cast<LPARAM>(&place));
}

int COutputWnd::TraceLineHeight() const {
  // Every line has the font's height: measured once, not for each line.
  if (traceLineHeight_ == 0 && trace_ != nullptr) {
    HDC dc = GetDC(trace_);
    HGDIOBJ old = SelectObject(dc, font_ != nullptr ? static_cast<HGDIOBJ>(font_) : GetStockObject(DEFAULT_GUI_FONT));
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    SelectObject(dc, old);
    ReleaseDC(trace_, dc);
    traceLineHeight_ = std::max<int>(metrics.tmHeight + 6, 16);
  }
  return traceLineHeight_;
}

void COutputWnd::ApplyTraceLineHeight() {
  traceLineHeight_ = 0;
  if (trace_ != nullptr) SendMessageW(trace_, LB_SETITEMHEIGHT, 0, MAKELPARAM(TraceLineHeight(), 0));
}

LRESULT CALLBACK COutputWnd::TracePageProc(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                           DWORD_PTR self) {
  auto& output = *reinterpret_cast<COutputWnd*>(self);
  switch (msg) {
    case LB_GETCOUNT:
    case LB_GETCURSEL:
    case LB_GETTOPINDEX:
      output.DrainTrace();
      break;
    case WM_LBUTTONDBLCLK: {
      // A line about a place in the sources opens it.
      const auto hit = static_cast<DWORD>(SendMessageW(wnd, LB_ITEMFROMPOINT, 0, lParam));
      if (HIWORD(hit) == 0) output.OpenLinePlace(LOWORD(hit));
      return 0;
    }
    case LB_GETTEXTLEN:
    case LB_GETTEXT: {
      output.DrainTrace();
      if (wParam >= output.log_.Size()) return LB_ERR;
      const std::wstring text = Wide(output.log_.Line(wParam));
      if (msg == LB_GETTEXT) {
        if (lParam == 0) return LB_ERR;
        std::wmemcpy(reinterpret_cast<wchar_t*>(lParam), text.c_str(), text.size() + 1);
      }
      return static_cast<LRESULT>(text.size());
    }
    default:
      break;
  }
  return DefSubclassProc(wnd, msg, wParam, lParam);
}

}  // namespace rosk::win
