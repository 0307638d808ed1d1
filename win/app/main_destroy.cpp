// The main window's destruction: settings saved, objects destroyed in a
// fixed order, the work folder removed, the message loop told to end.
#include "app/analysis_thread.h"
#include "app/main_wnd.h"
#include "app/shell_objects.h"
#include "app/shell_setup.h"
#include "app/work_folder.h"
#include "ui/wnd_splitter.h"

namespace rosk::win {

namespace {

// Every step of a run stops within about 100 ms of its abort flag; this is
// for a machine that is very busy.
constexpr DWORD kWorkerStopWaitMs = 5000;

void SaveWindowState(HWND wnd, Setup& setup) {
  setup.WindowMaximize = IsZoomed(wnd) ? 1 : 0;
  if (!IsZoomed(wnd) && !IsIconic(wnd)) {
    RECT r{};
    GetWindowRect(wnd, &r);
    setup.WindowLeft = r.left;
    setup.WindowTop = r.top;
    setup.WindowRight = r.right;
    setup.WindowBottom = r.bottom;
  }
  if (const auto* splitter = SplitterOf(wnd)) {
    setup.ShowOutputWindow = splitter->IsShown() ? 1 : 0;
    setup.OutputWindowSize = splitter->PaneSize();
  }
}

}  // namespace

// The settings and the history are written before anything waits for the
// worker: whatever happens to it, they are kept. The window is already
// hidden here. A worker that does not stop in time keeps the objects it
// uses, and the entry point ends the process without running more of it.
void CMainWnd::OnDestroy() {
  closing_ = true;
  RequestWorkerStop();
  dataExport_.Cancel();
  if (auto* setup = SetupOf(wnd_)) {
    SaveWindowState(wnd_, *setup);
    setup->SaveSettings();
  }
  dataExport_.Stop();
  if (WaitWorkerStopped(kWorkerStopWaitMs))
    DestroyShellObjects(wnd_);
  else
    workerLeft_ = true;
  DropWorkFolder();
  PostQuitMessage(0);
}

}  // namespace rosk::win
