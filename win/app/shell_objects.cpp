#include "app/shell_objects.h"

#include "app/analysis_list.h"
#include "datafile/data_file.h"
#include "engine/ana_cbl.h"
#include "ui/dlg_bar.h"
#include "ui/prog_stbar.h"
#include "ui/win_theme.h"
#include "ui/wnd_splitter.h"

namespace rosk::win {

namespace {

template <class T>
T* Detach(HWND mainWindow) {
  return static_cast<T*>(RemovePropW(mainWindow, ShellObject<T>::kName));
}

void DestroyDataFile(HWND wnd) {
  if (auto* file = Detach<CDataFile>(wnd)) {
    if (CAnalysisList* list = LayoutListOf(wnd)) list->ForgetDataFile();  // no value drawn from a freed file
    file->Release();
    delete file;
  }
}
void DestroyTheme(HWND wnd) { delete Detach<CWinTheme>(wnd); }
void DestroySetup(HWND wnd) { delete Detach<CRoskSetup>(wnd); }
void DestroyDlgBar(HWND wnd) {
  if (auto* bar = Detach<CDlgBar>(wnd)) {
    bar->Destroy();
    delete bar;
  }
}
void DestroyStatusBar(HWND wnd) { delete Detach<CProgStbar>(wnd); }
void DestroyLayoutList(HWND wnd) {
  if (auto* list = Detach<CAnalysisList>(wnd)) {
    list->Destroy();
    delete list;
  }
}
void DestroySplitter(HWND wnd) {
  if (auto* splitter = Detach<CWndSplitter>(wnd)) {
    splitter->Destroy();
    delete splitter;
  }
}
void DestroyDriver(HWND wnd) { delete Detach<CAnaCBL>(wnd); }

// The shutdown order. The data file goes first so that the list never draws
// from a closed file; the driver goes last because the list points into its
// items until the list is gone.
constexpr void (*kDestructionOrder[])(HWND) = {
    DestroyDataFile, DestroyTheme, DestroySetup,    DestroyDlgBar,
    DestroyStatusBar, DestroyLayoutList, DestroySplitter, DestroyDriver,
};

}  // namespace

void DestroyShellObjects(HWND mainWindow) {
  if (mainWindow == nullptr) return;
  for (auto destroy : kDestructionOrder) destroy(mainWindow);
}

}  // namespace rosk::win
