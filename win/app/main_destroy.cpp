// The main window's destruction: settings saved, objects destroyed in a
// fixed order, the work folder removed, the message loop told to end.
#include "app/main_wnd.h"
#include "app/shell_objects.h"
#include "app/shell_setup.h"
#include "app/work_folder.h"
#include "ui/wnd_splitter.h"

namespace rosk::win {

namespace {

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

void CMainWnd::OnDestroy() {
  StopWorker();
  dataExport_.Stop();
  if (auto* setup = SetupOf(wnd_)) {
    SaveWindowState(wnd_, *setup);
    setup->SaveSettings();
  }
  DestroyShellObjects(wnd_);
  DropWorkFolder();
  PostQuitMessage(0);
}

}  // namespace rosk::win
