// Starting, cancelling and finishing an analysis: the worker thread, the
// window title and the history around it.
#include "app/analysis_list.h"
#include "app/analysis_settings_dlg.h"
#include "app/analysis_thread.h"
#include "app/command_state.h"
#include "app/data_file_access.h"
#include "app/history_menu.h"
#include "app/main_wnd.h"
#include "app/shell_objects.h"
#include "app/shell_ids.h"
#include "app/shell_setup.h"
#include "app/user_prompt.h"
#include "app/worker_host.h"
#include "engine/ana_cbl.h"
#include "settings/history.h"
#include "ui/prog_stbar.h"
#include "ui/wide.h"
#include "ui/wnd_splitter.h"

namespace rosk::win {

namespace {
// The worker posts its end as its last act, so it is gone within moments;
// one that is not keeps its record and is waited for again at the next
// start or at exit, never killed (a thread killed while it holds the heap
// lock would hang the next allocation, the settings save among them).
constexpr DWORD kEndWaitMs = 10000;
}  // namespace

bool CMainWnd::OnStartAnalysis(int) {
  AnalysisThread& thread = ShellThread();
  if (thread.handle != nullptr) {
    if (ThreadRunning(thread.handle)) {
      OutputTrace(wnd_, "処理中です...", 0);
      return true;
    }
    // A worker that has ended but whose end is still queued.
    CloseHandle(thread.handle);
    thread = AnalysisThread{};
  }
  if (const auto* setup = SetupOf(wnd_); setup != nullptr && setup->BeginMessage != 0 &&
                                         ShowAnalysisSettings(wnd_, true) == 2) {
    OutputTrace(wnd_, "解析中止...", 0);
    return true;
  }
  if (const auto* splitter = SplitterOf(wnd_))
    if (HWND output = splitter->InnerWindow()) SendMessageW(output, UM_OUTPUT_SEARCH, 0, -1);
  CloseDataFile(wnd_);
  // The run frees the items the rows point to: the rows go now, before it
  // starts, and with them the record size and time they showed.
  if (CAnalysisList* list = LayoutListOf(wnd_)) list->Clear();
  if (auto* status = StatusBarOf(wnd_)) {
    status->SetText(1, "", true);
    status->SetText(2, "", true);
  }
  // Taken now, while no worker reads the sources; shown when the run starts.
  const auto* driver = DriverOf(wnd_);
  pendingRun_ = driver != nullptr && driver->Lex() != nullptr ? DescribeRun(*driver->Lex()) : RunNames{};
  DWORD id = 0;
  HANDLE handle = CreateThread(nullptr, 0, AnalysisThreadProc, wnd_, 0, &id);
  if (handle == nullptr) {
    ShowWarning(wnd_, "解析処理の起動に失敗しました");
    return true;
  }
  thread = AnalysisThread{handle, id};
  return true;
}

bool CMainWnd::OnCancelAnalysis(int) {
  if (dataExport_.Running()) {
    dataExport_.Cancel();  // the data CSV export stops at once; it removes its file
    return true;
  }
  auto* driver = DriverOf(wnd_);
  if (driver == nullptr || !driver->IsRunning()) return true;
  WorkerHold hold(sink_);
  if (AskYesNo(wnd_, "解析を中止します")) driver->Cancel();
  return true;
}

void CMainWnd::OnAnalysisBegin(WPARAM state) {
  auto* setup = SetupOf(wnd_);
  if (DriverOf(wnd_) == nullptr || LayoutListOf(wnd_) == nullptr || setup == nullptr) return;
  ApplyCommandState(wnd_, static_cast<CommandState>(state));
  SetWindowTextW(wnd_, Wide(pendingRun_.title).c_str());
  const auto entry = MakeHistoryEntry(pendingRun_.paths);
  if (entry != nullptr && RecordHistory(*setup, *entry) != HistoryRecord::kNothing) BuildHistoryMenu(wnd_);
}

void CMainWnd::OnAnalysisEnd(WPARAM state) {
  CAnalysisList* list = LayoutListOf(wnd_);
  if (DriverOf(wnd_) == nullptr || list == nullptr ||
      SetupOf(wnd_) == nullptr)
    return;
  ApplyCommandState(wnd_, static_cast<CommandState>(state));
  AnalysisThread& thread = ShellThread();
  if (thread.handle != nullptr) {
    if (WaitThreadEnd(thread.handle, kEndWaitMs)) {
      CloseHandle(thread.handle);
      thread = AnalysisThread{};
    } else {
      OutputWarningTrace(wnd_, "解析スレッドが止まりません...");
    }
  }
  if (list->Window() != nullptr) SetFocus(list->Window());
  if (list->NodeCount() > 0) list->SelectRow(0);
}

// Raises every abort flag the worker polls: the stages' and the layout
// list's, so a running expansion stops too.
void CMainWnd::RequestWorkerStop() {
  if (!ThreadRunning(ShellThread().handle)) return;
  if (auto* driver = DriverOf(wnd_)) driver->Cancel();
  if (CAnalysisList* list = LayoutListOf(wnd_)) list->Model().CancelRequested = 1;
}

// Waits for a stopping worker while running what it sends (its last trace
// and status lines). True when no worker is left.
bool CMainWnd::WaitWorkerStopped(DWORD ms) {
  AnalysisThread& thread = ShellThread();
  if (thread.handle == nullptr) return true;
  if (!WaitThreadEnd(thread.handle, ms)) return false;
  CloseHandle(thread.handle);
  thread = AnalysisThread{};
  return true;
}

}  // namespace rosk::win
