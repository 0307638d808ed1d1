// The output pane's window: a caption strip and a tab control whose pages are
// the trace lines, the registered sources and the search results.
#pragma once

#include <windows.h>
#include <commctrl.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "layout/layout_search.h"
#include "shell/trace_log.h"

namespace rosk::win {

class COutputWnd {
 public:
  static constexpr const wchar_t* kClassName = L"CSplitWndClass_Inst";
  static constexpr int kCaptionHeight = 20;  // 96-dpi pixels
  static constexpr DWORD kTraceRepaintMs = 40;
  static constexpr UINT_PTR kTraceTimerId = 1;
  enum Tab : int { kTabTrace = 0, kTabSources = 1, kTabSearch = 2, kTabData = 3 };

  // The window procedure the splitter registers for its inner window.
  static LRESULT CALLBACK WndProc(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam);
  // The object behind an output window, or null.
  static COutputWnd* Of(HWND wnd);

  // Brings tab n to the front, or only focuses its page when it is in front.
  void SelectTab(int n);
  // Gives the tab control and every page the output font again.
  void ApplyFont();
  // The monitor's scale changed: the font and the caption strip follow.
  void SetDpi(int dpi);
  int CaptionHeight() const;
  // What the window takes above and below a page: the caption strip, the
  // tabs and the tab control's borders.
  int PageChromeHeight() const;
  // Lays the tab control and its pages out again (a tab came or went).
  void Relayout();

  HWND Window() const { return self_; }
  HWND Tabs() const { return tabs_; }
  HWND TracePage() const { return trace_; }
  HWND SourcePage() const { return sources_; }
  HWND SearchPage() const { return search_; }
  HWND Page(int tab) const;
  int TabCount() const;
  int SelectedTab() const;
  // Appends many trace lines (each already one trace line) and shows the
  // last: the page is drawn once, not line by line.
  void AppendTraceLines(const std::vector<std::string>& lines);
  // One trace line from any thread. It waits in a queue that the page's
  // thread empties at most every kTraceRepaintMs, or at once for a line that
  // brings the tab to the front; whoever reads the page sees every line
  // written before.
  void WriteTrace(std::string_view line, int bringToFront);
  void WriteTrace(TraceEntry line, int bringToFront);
  // Moves the waiting lines onto the page and shows the newest (page's thread).
  void DrainTrace();
  // The search page is a virtual list over node indexes: a search's rows
  // are appended at once, however many.
  void AppendSearchRows(const std::vector<SearchHit>& hits);
  int SearchRowCount() const { return static_cast<int>(searchNodes_.size()); }
  // The layout node of a search row, or -1.
  int SearchRowNode(int row) const;
  int SelectedSearchRow() const;
  // Opens the place in the sources that a trace line is about, if any (a
  // double-click on the line does).
  void OpenLinePlace(std::size_t line);
  // Every line written so far that the page keeps.
  const TraceLog& Trace() {
    DrainTrace();
    return log_;
  }

  // The source page: its rows, the OrderNo a row stands for (-1 for none),
  // the OrderNo of the selected row (-1 when none is selected), and selecting
  // the row of an OrderNo, scrolled into view (nothing when there is none).
  int SourceRowCount() const;
  int SourceOrderNoAt(int row) const;
  int SelectedSourceOrderNo() const;
  void SelectSourceRow(int orderNo);

 private:
  explicit COutputWnd(HWND self, HWND mainWindow) : self_(self), main_(mainWindow) {}

  LRESULT Dispatch(UINT msg, WPARAM wParam, LPARAM lParam);
  bool OnCreate();
  void OnSize(int width, int height);
  void OnPaint();
  void OnDestroy();
  LRESULT OnNotify(const NMHDR& header);
  LRESULT OnOutputTrace(WPARAM flag, const char* line);
  // A writer on another thread, or a burst on this one, left lines waiting.
  void OnTraceNotice();
  void OnTraceTimer();
  bool OnPageThread() const;
  // The trace page's height of a line for the current font.
  int TraceLineHeight() const;
  void ApplyTraceLineHeight();
  // The trace page has no strings of its own: text queries are answered
  // from the log, after the waiting lines have joined it.
  static LRESULT CALLBACK TracePageProc(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam, UINT_PTR id,
                                        DWORD_PTR self);
  LRESULT OnOutputSources(WPARAM bringToFront);
  LRESULT OnOutputSearch(WPARAM bringToFront, LPARAM index);
  void TellSearchRowCount() const;
  void OnSearchDispInfo(NMLVDISPINFOW& info) const;

  // Tab selection: the page of tab n is shown and focused, the menu follows.
  void OnTabSelected(int n);
  HFONT MakeOutputFont() const;
  bool CreatePages();

  // The tab control's replaced procedure: its pages' messages arrive here.
  static LRESULT CALLBACK TabProc(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam);
  LRESULT OnTabMessage(UINT msg, WPARAM wParam, LPARAM lParam);
  void OnMeasureTraceLine(MEASUREITEMSTRUCT& item) const;
  void OnDrawTraceLine(const DRAWITEMSTRUCT& item) const;
  LRESULT OnPageNotify(const NMHDR& header, WPARAM wParam, LPARAM lParam);
  // The source page's own procedure in front: Alt+Up and Alt+Down.
  static LRESULT CALLBACK SourceKeysProc(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam, UINT_PTR id,
                                         DWORD_PTR self);
  void SendCommand(int id) const;
  void ShowTabMenu(POINT screen);

  HWND self_;
  HWND main_;
  HWND tabs_ = nullptr;
  int dpi_ = 96;
  HWND trace_ = nullptr;
  HWND sources_ = nullptr;
  HWND search_ = nullptr;
  WNDPROC tabProc_ = nullptr;
  HFONT font_ = nullptr;
  mutable int traceLineHeight_ = 0;  // measured once per font
  TraceLog log_;
  TraceQueue traceQueue_;
  DWORD lastDrain_ = 0;  // tick count of the last DrainTrace
  bool drainTimer_ = false;
  bool draining_ = false;
  std::vector<std::int32_t> searchNodes_;  // the search page's rows
};

// The output window of a main window, or null.
COutputWnd* OutputOf(HWND mainWindow);
// Brings output tab n to the front (see COutputWnd::SelectTab).
void SelectOutputTab(HWND mainWindow, int n);

}  // namespace rosk::win
