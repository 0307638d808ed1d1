// The main window's destruction: settings saved, objects destroyed in a
// fixed order, the work folder removed, the message loop told to end.
#include "app/analysis_list.h"
#include "app/main_wnd.h"
#include "app/props.h"
#include "app/shell_ids.h"
#include "app/shell_setup.h"
#include "app/work_folder.h"
#include "datafile/data_file.h"
#include "engine/ana_cbl.h"
#include "ui/dlg_bar.h"
#include "ui/prog_stbar.h"
#include "ui/win_theme.h"
#include "ui/wnd_splitter.h"

namespace rosk::win {

namespace {

template <class T>
T* Detach(HWND wnd, const wchar_t* name) {
  return static_cast<T*>(RemovePropW(wnd, name));
}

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
  if (const auto* splitter = FindObject<CWndSplitter>(wnd, kPropSplitter)) {
    setup.ShowOutputWindow = splitter->IsShown() ? 1 : 0;
    setup.OutputWindowSize = splitter->PaneSize();
  }
}

}  // namespace

void CMainWnd::OnDestroy() {
  StopWorker();
  if (auto* file = Detach<CDataFile>(wnd_, kPropDataFile)) {
    if (CAnalysisList* list = LayoutListOf(wnd_)) list->ForgetDataFile();  // no value drawn from a freed file
    file->Release();
    delete file;
  }
  delete Detach<CWinTheme>(wnd_, kPropTheme);
  if (auto* setup = FindObject<Setup>(wnd_, kPropSetup)) {
    SaveWindowState(wnd_, *setup);
    setup->SaveSettings();
    delete Detach<Setup>(wnd_, kPropSetup);
  }
  if (auto* bar = Detach<CDlgBar>(wnd_, kPropDlgBar)) {
    bar->Destroy();
    delete bar;
  }
  delete Detach<CProgStbar>(wnd_, kPropStatusBar);
  if (auto* list = Detach<CAnalysisList>(wnd_, kPropLayoutList)) {
    list->Destroy();
    delete list;
  }
  if (auto* splitter = Detach<CWndSplitter>(wnd_, kPropSplitter)) {
    splitter->Destroy();
    delete splitter;
  }
  delete Detach<CAnaCBL>(wnd_, kPropDriver);
  DropWorkFolder();
  PostQuitMessage(0);
}

}  // namespace rosk::win
