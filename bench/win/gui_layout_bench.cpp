// Times an analysis in the program beside `rosk layout` of the same copybook,
// in one process under Wine: a main window made as Rosk64.exe makes it
// registers the copybook and runs 解析開始 (40014) until the worker has ended,
// and the status bar's 解析時間 is read. Then 全て展開 (40033) on the first
// row, answered Yes, and Esc pressed during a second one. Medians of RUNS.
//
//   gui_layout_bench.exe [COPYBOOK...]   (default: a generated nested OCCURS
//                                         of 1,010,101 items; RUNS=3; EXPAND=0
//                                         leaves 全て展開 out)
#include <windows.h>
#include <commctrl.h>
#include <objidl.h>
#include <gdiplus.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "bench_window.h"
#include "app/add_sources.h"
#include "app/analysis_list.h"
#include "app/analysis_thread.h"
#include "app/main_wnd.h"
#include "app/output_wnd.h"
#include "app/shell_objects.h"
#include "app/shell_setup.h"
#include "app/user_prompt.h"
#include "cli.h"
#include "ui/prog_stbar.h"
#include "ui/wide.h"
#include "../../win/res/resource.h"

namespace {

namespace fs = std::filesystem;
using rosk::bench::Now;
using rosk::bench::PumpUntil;
using namespace rosk::win;

// Every question is answered Yes; boxes are printed.
class BenchPrompt : public IUserPrompt {
 public:
  int Show(HWND, const char* text, const char*, UINT type) override {
    if ((type & 0x0F) != MB_YESNO) std::printf("message: %s\n", text);
    return (type & 0x0F) == MB_YESNO ? IDYES : IDOK;
  }
};

// Whatever is still queued (repaints, trace lines), so the next step starts
// from an idle window.
void Settle() {
  MSG msg;
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
}

std::string StatusText(HWND main, int part) {
  const auto* status = StatusBarOf(main);
  if (status == nullptr) return {};
  wchar_t text[512] = {};
  if (LOWORD(SendMessageW(status->StatusWindow(), SB_GETTEXTLENGTHW, static_cast<WPARAM>(part), 0)) >= 512) return {};
  SendMessageW(status->StatusWindow(), SB_GETTEXTW, static_cast<WPARAM>(part), reinterpret_cast<LPARAM>(text));
  return Narrow(text);
}

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[v.size() / 2];
}

class NullBuffer : public std::streambuf {
 protected:
  int overflow(int c) override { return c; }
  std::streamsize xsputn(const char*, std::streamsize n) override { return n; }
};

struct GuiRun {
  double wall = 0;        // 解析開始 to the worker's end, seconds
  double analysis = 0;    // 解析時間 of the status bar, seconds
  double expandAll = 0;   // 全て展開 of the first row, seconds
  double cancelled = 0;   // 全て展開 with Esc pressed, to the command's return
  int rows = 0;           // rows after 全て展開
  int cancelledRows = 0;  // rows after the cancelled one
  std::size_t traceLines = 0;
};

// Presses Esc in the layout list while an expansion runs: the key waits in
// the queue for the expansion's first look.
void PressEscape(HWND list) {
  PostMessageW(list, WM_KEYDOWN, VK_ESCAPE, 0x00010001);
  PostMessageW(list, WM_KEYUP, VK_ESCAPE, 0xC0010001);
}

GuiRun RunProgram(const std::string& copybook, bool expand) {
  GuiRun run;
  HINSTANCE instance = GetModuleHandleW(nullptr);
  HWND main = CMainWnd::Create(instance);
  ShowWindow(main, SW_SHOWNORMAL);
  Settle();
  AddSources(main, {copybook}, true);
  Settle();
  const double t0 = Now();
  SendMessageW(main, WM_COMMAND, IDM_START_ANALYSIS, 0);
  PumpUntil([] { return ShellThread().handle == nullptr; });
  // To the finished tree: its rows drawn, nothing left in the queue.
  if (CAnalysisList* shown = LayoutListOf(main)) UpdateWindow(shown->Window());
  Settle();
  run.wall = Now() - t0;
  const std::string shown = StatusText(main, 2);  // " 解析時間 %d m/s"
  int ms = -1;
  if (const std::size_t digits = shown.find_first_of("0123456789"); digits != std::string::npos)
    ms = std::atoi(shown.c_str() + digits);
  if (ms >= 0) run.analysis = ms / 1000.0;
  Settle();
  if (COutputWnd* output = OutputOf(main)) run.traceLines = output->Trace().Size();
  CAnalysisList* list = LayoutListOf(main);
  if (expand && list != nullptr && list->RowCount() > 0) {
    list->SelectRow(0);
    const double t1 = Now();
    SendMessageW(main, WM_COMMAND, IDM_EXPAND_ALL, 0);
    run.expandAll = Now() - t1;
    run.rows = list->RowCount();
    Settle();
    list->Collapse(0);
    list->SelectRow(0);
    Settle();
    PressEscape(list->Window());
    const double t2 = Now();
    SendMessageW(main, WM_COMMAND, IDM_EXPAND_ALL, 0);
    run.cancelled = Now() - t2;
    run.cancelledRows = list->RowCount();
    Settle();
  }
  DestroyWindow(main);
  Settle();
  return run;
}

double RunCli(const std::string& copybook) {
  NullBuffer none;
  std::ostream out(&none);
  std::ostringstream err;
  const double t0 = Now();
  const int status = rosk::cli::Main({"layout", copybook}, {out, err});
  const double seconds = Now() - t0;
  if (status != 0) std::printf("rosk layout failed: %s\n", err.str().c_str());
  return seconds;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  const int runs = std::max(1, std::atoi(std::getenv("RUNS") != nullptr ? std::getenv("RUNS") : "3"));
  const bool expand = std::getenv("EXPAND") == nullptr || std::atoi(std::getenv("EXPAND")) != 0;
  const fs::path dir = fs::temp_directory_path() / ("rosk-gui-bench-" + std::to_string(GetCurrentProcessId()));
  fs::create_directories(dir);
  std::vector<std::string> copybooks;
  for (int i = 1; i < argc; ++i) copybooks.push_back(Narrow(argv[i]));
  if (copybooks.empty()) {
    const std::string nested = (dir / "nested.cpy").string();
    std::ofstream(nested) << "       01  NESTED-RECORD.\n           05  LVL-A OCCURS 100.\n"
                             "               10  LVL-B OCCURS 100.\n                   15  LVL-C PIC X OCCURS 100.\n";
    copybooks.push_back(nested);
  }

  Gdiplus::GdiplusStartupInput gdiplus;
  ULONG_PTR token = 0;
  Gdiplus::GdiplusStartup(&token, &gdiplus, nullptr);
  BenchPrompt prompt;
  SetPrompt(&prompt);
  UseSettingsFile((dir / "Rosk64.ini").string().c_str());
  CMainWnd::RegisterWindowClass(GetModuleHandleW(nullptr));

  for (const std::string& copybook : copybooks) {
    std::vector<double> wall, analysis, expandAll, cancelled, cli;
    GuiRun last;
    for (int r = 0; r < runs; ++r) {
      last = RunProgram(copybook, expand);
      wall.push_back(last.wall);
      analysis.push_back(last.analysis);
      expandAll.push_back(last.expandAll);
      cancelled.push_back(last.cancelled);
      cli.push_back(RunCli(copybook));
    }
    const double c = Median(cli);
    std::printf("%s (median of %d runs)\n", fs::path(copybook).filename().string().c_str(), runs);
    std::printf("  rosk layout, in this process           %10.1f ms\n", c * 1000);
    std::printf("  program, status bar analysis time      %10.1f ms  %6.2fx rosk\n", Median(analysis) * 1000,
                Median(analysis) / c);
    std::printf("  program, start command to drawn tree   %10.1f ms  %6.2fx rosk  (%zu trace lines)\n",
                Median(wall) * 1000, Median(wall) / c, last.traceLines);
    if (expand) {
      std::printf("  expand all of row 0                    %10.1f ms  (%d rows)\n", Median(expandAll) * 1000, last.rows);
      std::printf("  expand all of row 0, Esc pressed       %10.1f ms  (%d rows)\n", Median(cancelled) * 1000,
                  last.cancelledRows);
    }
    // One line for scripts: name, rosk in-process, analysis time, whole run, expand all (ms).
    std::printf("result %s %.1f %.1f %.1f %.1f\n", fs::path(copybook).filename().string().c_str(), c * 1000,
                Median(analysis) * 1000, Median(wall) * 1000, Median(expandAll) * 1000);
    std::fflush(stdout);
  }
  SetPrompt(nullptr);
  Gdiplus::GdiplusShutdown(token);
  fs::remove_all(dir);
  return 0;
}
