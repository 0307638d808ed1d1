#include "app/worker_host.h"

#include <commctrl.h>

#include "app/analysis_list.h"
#include "app/output_trace.h"
#include "app/output_wnd.h"
#include "app/shell_objects.h"
#include "app/shell_ids.h"
#include "app/shell_setup.h"
#include "engine/ana_cbl.h"
#include "ui/prog_stbar.h"
#include "ui/wide.h"
#include "ui/wnd_splitter.h"

namespace rosk::win {

void CWinWorkerHost::Trace(const char* text) { OutputTrace(main_, text, 0); }

void CWinWorkerHost::TraceError(const char* text) { OutputWarningTrace(main_, text); }

void CWinWorkerHost::PostBegin() {
  PostMessageW(main_, UM_ANALYSIS_BEGIN, static_cast<WPARAM>(CommandState::Analysing), 0);
}

void CWinWorkerHost::PostEnd(int state) { PostMessageW(main_, UM_ANALYSIS_END, static_cast<WPARAM>(state), 0); }

bool CWinWorkerHost::Ready() {
  return DriverOf(main_) != nullptr && StatusBarOf(main_) != nullptr &&
         LayoutListOf(main_) != nullptr && SetupOf(main_) != nullptr;
}

// Posted: the worker does not wait for the window to draw a text. Posted
// messages keep their order, so the last text of a run is the one shown.
void CWinWorkerHost::Status(int part, const char* text) {
  auto* wide = new std::wstring(Wide(text));
  if (!PostMessageW(main_, UM_WORKER_STATUS, static_cast<WPARAM>(part), reinterpret_cast<LPARAM>(wide))) delete wide;
}

// As the program brings a tab up, not as the user asks for one: a hidden
// output pane is not shown for it.
void CWinWorkerHost::ShowTraceTab() {
  const auto* splitter = SplitterOf(main_);
  if (HWND output = splitter != nullptr ? splitter->InnerWindow() : nullptr)
    PostMessageW(output, UM_OUTPUT_SELECT_TAB, COutputWnd::kTabTrace, 0);
}

void CWinWorkerHost::Warning(const char* text) {
  SendMessageW(main_, UM_WORKER_WARNING, 0, reinterpret_cast<LPARAM>(text));
}

HWND CWinWorkerHost::ListWindow() const {
  const CAnalysisList* list = LayoutListOf(main_);
  return list != nullptr ? list->Window() : nullptr;
}

void CWinWorkerHost::ClearLayout() {
  if (HWND list = ListWindow()) SendMessageW(list, UM_LAYOUT_CLEAR, 0, 0);
}

void CWinWorkerHost::SetLayoutStartOffset(int offset) {
  if (HWND list = ListWindow()) SendMessageW(list, UM_LAYOUT_START_OFFSET, static_cast<WPARAM>(offset), 0);
}

void CWinWorkerHost::FillLayout(const LayoutFill& fill) {
  if (HWND list = ListWindow()) SendMessageW(list, UM_LAYOUT_FILL, 0, reinterpret_cast<LPARAM>(&fill));
}

void CWinWorkerHost::ExpandLayout(int level) {
  if (HWND list = ListWindow()) SendMessageW(list, UM_LAYOUT_EXPAND_TO_LEVEL, static_cast<WPARAM>(level), 0);
}

DWORD WINAPI AnalysisThreadProc(void* mainWindow) {
  HWND main = static_cast<HWND>(mainWindow);
  if (main == nullptr) return 0;
  CWinWorkerHost host(main);
  WorkerSettings settings;
  if (const auto* setup = SetupOf(main)) {
    // Nothing edits the settings while the worker runs: the menus are grayed.
    settings.options = setup->Analysis();
    settings.DefaultExpandLevel = setup->DefaultExpandLevel;
  }
  CAnaCBL* driver = DriverOf(main);
  CAnaCBL none;  // no stages: the routine ends at once as a failure
  RunAnalysisWorker(host, driver != nullptr ? *driver : none, settings);
  return 0;
}

}  // namespace rosk::win
