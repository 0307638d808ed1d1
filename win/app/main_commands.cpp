// The commands of the main window that act on the windows of the shell.
#include "app/main_wnd.h"
#include "app/output_wnd.h"
#include "app/props.h"
#include "app/shell_ids.h"
#include "ui/wnd_splitter.h"
#include "../res/resource.h"

namespace rosk::win {

namespace {

struct TabCommand {
  int command;
  int tab;
};
constexpr TabCommand kTabCommands[] = {
    {IDM_TAB_TRACE, COutputWnd::kTabTrace},
    {IDM_TAB_SOURCES, COutputWnd::kTabSources},
    {IDM_TAB_SEARCH, COutputWnd::kTabSearch},
    {IDM_TAB_DATA, COutputWnd::kTabData},
};

}  // namespace

LRESULT CMainWnd::OnCommand(WPARAM wParam, LPARAM lParam) {
  const int id = LOWORD(wParam);
  for (const TabCommand& t : kTabCommands) {
    if (t.command == id) {
      SelectOutputTab(wnd_, t.tab);  // a tab that does not exist is ignored
      return 0;
    }
  }
  switch (id) {
    case IDM_EXIT:
      SendMessageW(wnd_, WM_CLOSE, 0, 0);
      return 0;
    case IDM_TOGGLE_OUTPUT:
      ToggleOutputPane();
      return 0;
    default:
      return DefWindowProcW(wnd_, WM_COMMAND, wParam, lParam);
  }
}

void CMainWnd::ToggleOutputPane() {
  auto* splitter = FindObject<CWndSplitter>(wnd_, kPropSplitter);
  if (splitter == nullptr) return;
  HMENU menu = GetMenu(wnd_);
  if (splitter->IsShown()) {
    splitter->HidePane();
    SendMessageW(wnd_, UM_RELAYOUT, reinterpret_cast<WPARAM>(splitter->InnerWindow()), 0);
    if (menu != nullptr) CheckMenuItem(menu, IDM_TOGGLE_OUTPUT, MF_BYCOMMAND | MF_UNCHECKED);
  } else {
    splitter->ShowPane();
    if (menu != nullptr) CheckMenuItem(menu, IDM_TOGGLE_OUTPUT, MF_BYCOMMAND | MF_CHECKED);
  }
}

}  // namespace rosk::win
