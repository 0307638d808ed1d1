// The main window's creation: every long-lived object, in a fixed order,
// each attached to the window under its property name.
#include <windows.h>
#include <commctrl.h>
#include <shellapi.h>

#include <new>

#include "app/analysis_list.h"
#include "app/command_state.h"
#include "app/history_menu.h"
#include "app/main_toolbar.h"
#include "app/main_wnd.h"
#include "app/output_trace.h"
#include "app/output_wnd.h"
#include "app/shell_objects.h"
#include "app/shell_ids.h"
#include "app/shell_setup.h"
#include "app/user_prompt.h"
#include "app/work_folder.h"
#include "datafile/data_file.h"
#include "engine/ana_cbl.h"
#include "shell/list_settings.h"
#include "ui/dlg_bar.h"
#include "ui/dpi.h"
#include "ui/prog_stbar.h"
#include "ui/win_theme.h"
#include "ui/wnd_splitter.h"
#include "../res/resource.h"

namespace rosk::win {

namespace {

// Builds the main window's contents while the window is being created, from the theme and settings
// to the layout list, work folder and first command state. The long-lived objects are attached to
// the window, so that command code can find them from its handle alone. Later steps use earlier
// ones: the settings give the pane size, colours and font, the two bars give the pane's margins,
// and the list takes the data file and the status bar. Only a missing status bar makes creation
// fail.
constexpr int kMainStatusParts[CProgStbar::kPartCount] = {40, 20, 20, 20};
constexpr int kMainProgressPart = 3;

// A null window has height 0 because the rectangle stays zeroed, so a bar without a window adds
// nothing to a margin.
int WindowHeight(HWND wnd) {
  RECT r{};
  if (wnd != nullptr) GetWindowRect(wnd, &r);
  return r.bottom - r.top;
}

}  // namespace

bool CMainWnd::OnCreate() {
  INITCOMMONCONTROLSEX controls{};
  controls.dwSize = sizeof controls;
  controls.dwICC = ICC_LISTVIEW_CLASSES | ICC_TREEVIEW_CLASSES | ICC_BAR_CLASSES | ICC_TAB_CLASSES | ICC_UPDOWN_CLASS |
                   ICC_PROGRESS_CLASS | ICC_HOTKEY_CLASS | ICC_ANIMATE_CLASS | ICC_COOL_CLASSES;
  InitCommonControlsEx(&controls);

  Attach(new CWinTheme());

  Setup* setup = NewSetup(&sink_);  // loads at once
  Attach(setup);

  dpi_ = DpiOf(wnd_);
  auto* bar = new CDlgBar(instance_, wnd_);
  BuildMainToolbar(*bar, dpi_);  // without a toolbar the program still runs
  Attach(bar);

  // The nothrow form gives null instead of throwing, which is what the test below relies on.
  auto* status = new (std::nothrow) CProgStbar(instance_, wnd_, kIdStatusBar, kIdProgressBar, kMainStatusParts,
                                               kMainProgressPart);
  if (status == nullptr) {
    FailCreation();
    return false;
  }
  status->CreateBars();
  status->SetText(0, kReadyText, true);
  Attach(status);

  auto* splitter = new CWndSplitter();
  splitter->Init(instance_, wnd_, {kIdSplitterPane, kIdOutputWindow, UM_RELAYOUT});
  const int edge = GetSystemMetrics(SM_CYEDGE);
  // Each margin is a bar's height plus one edge: a toolbar 28 pixels high with an edge of 2 gives
  // 30.
  if (splitter->CreatePane(setup->OutputWindowSize, WindowHeight(bar->Rebar()) + edge,
                           WindowHeight(status->StatusWindow()) + edge, wnd_, COutputWnd::kClassName,
                           COutputWnd::WndProc) != nullptr)
    splitter->ShowPane();
  Attach(splitter);

  BuildHistoryMenu(wnd_);

  // The menu has to agree with the start state: output window ticked, trace tab chosen.
  if (HMENU menu = GetMenu(wnd_)) {
    CheckMenuItem(menu, IDM_TOGGLE_OUTPUT, MF_BYCOMMAND | MF_CHECKED);
    CheckMenuRadioItem(menu, IDM_TAB_TRACE, IDM_TAB_DATA, IDM_TAB_TRACE, MF_BYCOMMAND);
  }

  auto* driver = new CAnaCBL();
  driver->Init(&sink_);
  Attach(driver);

  auto* dataFile = new CDataFile();
  Attach(dataFile);

  auto* list = new CAnalysisList(dataFile);
  if (list->CreateListWindow(wnd_)) {
    list->SetColours(ListColours(*setup));
    ShowWindow(list->Window(), SW_SHOW);
    UpdateWindow(list->Window());
    list->SetListFont(setup->FontSize, setup->FontFace);
  }
  list->SetStatusBar(status);
  Attach(list);

  MakeWorkFolder(*setup);
  ApplyCommandState(wnd_, CommandState::Initial);
  // Drops are accepted only now, because handling one needs the settings, driver and list attached
  // above.
  DragAcceptFiles(wnd_, TRUE);
  OutputTrace(wnd_, "COBOLソース(COPY句)を解析します、解析したいCOBOLコピー句をドロップしてください", 0);
  return true;
}

void CMainWnd::FailCreation() {
  ShowSystemError(wnd_, "ステータスバー制御クラスインスタンス作成失敗");
  // What exists is taken down by the destruction that the failed creation
  // brings; it looks at each object only when it is there.
}

}  // namespace rosk::win
