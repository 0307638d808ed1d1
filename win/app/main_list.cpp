// The layout list's side of the main window: its notifications, its context
// menu and the commands that open and close its groups.
#include <windows.h>
#include <commctrl.h>

#include "app/command_state.h"
#include "app/analysis_list.h"
#include "app/item_prop_page.h"
#include "app/main_wnd.h"
#include "app/shell_objects.h"
#include "app/shell_ids.h"
#include "app/user_prompt.h"
#include "shell/list_commands.h"
#include "ui/prog_stbar.h"
#include "../res/resource.h"

namespace rosk::win {

namespace {

// Turns what the user does in the layout list into commands of the main window. Keys, double
// clicks and context menu choices go back to the window as WM_COMMAND, while a single click opens
// or closes a group directly. OnExpansionCommand then works on the selected row. The notification
// and context menu handlers share menuKeyHandled_, so that one press of the menu key shows one
// menu.
constexpr POINT kMenuOffset{36, 6};

ListKey KeyOf(WORD vk) {
  switch (vk) {
    case VK_RETURN: return ListKey::kEnter;
    case VK_LEFT: return ListKey::kLeft;
    case VK_RIGHT: return ListKey::kRight;
    default: return ListKey::kOther;
  }
}

}  // namespace

// False means that the id is no expansion command or that the status bar is missing. With no list,
// no rows or no selected row the command counts as handled and does nothing.
bool CMainWnd::OnExpansionCommand(int id) {
  const ExpansionCommand* command = FindExpansionCommand(id);
  auto* status = StatusBarOf(wnd_);
  if (command == nullptr || status == nullptr) return false;
  CAnalysisList* list = LayoutListOf(wnd_);
  const int row = list != nullptr && list->RowCount() > 0 ? list->SelectedRow() : -1;
  if (row < 0) return true;
  const int node = list->NodeOfRow(row);
  // The node number is checked before the model is read; a row without a valid node gives 0, and
  // the progress bar then stays hidden.
  const int progress =
      node >= 0 && node < list->NodeCount() ? ExpansionProgressMax(*command, list->Model().Node(node).DescendantCount) : 0;
  if (progress > 0) {
    list->Host().ProgressRange(progress);
    list->Host().ProgressShow(true);
  }
  status->SetText(0, command->status, true);
  switch (command->op) {
    case ExpansionOp::kExpand: list->Expand(row, true); break;
    case ExpansionOp::kExpandAll: list->ExpandAll(row); break;
    case ExpansionOp::kCollapse: list->Collapse(row); break;
    case ExpansionOp::kToggle: list->Toggle(row); break;
    case ExpansionOp::kProperties: ShowItemProperties(wnd_); break;
  }
  if (progress > 0) list->Host().ProgressShow(false);
  status->SetText(0, kReadyText, true);
  return true;
}

LRESULT CMainWnd::OnListNotify(const NMHDR& header, WPARAM wParam, LPARAM lParam) {
  CAnalysisList* list = LayoutListOf(wnd_);
  if (list == nullptr || header.hwndFrom != list->Window()) return DefWindowProcW(wnd_, WM_NOTIFY, wParam, lParam);
  switch (header.code) {
    case LVN_GETDISPINFOW:
      list->OnGetDispInfo(*reinterpret_cast<NMLVDISPINFOW*>(lParam));
      return 0;
    case LVN_KEYDOWN: {
      const WORD vk = reinterpret_cast<const NMLVKEYDOWN&>(header).wVKey;
      // Cleared on each key, so that a mark left by an earlier menu key cannot swallow a later
      // request.
      menuKeyHandled_ = false;
      if (vk == VK_APPS) {
        menuKeyHandled_ = true;  // the context request that follows the key is this one
        ShowListContextMenu(SelectedRowMenuPoint());
        return 0;
      }
      const int command = ListKeyCommand(KeyOf(vk), list->ExpandState(list->SelectedRow()));
      // Command 0 means that the key has no use here, so it goes on to the default procedure.
      if (command == 0) break;
      SendMessageW(wnd_, WM_COMMAND, MAKEWPARAM(command, 0), 0);
      return 0;
    }
    case NM_CLICK: {
      const auto& click = reinterpret_cast<const NMITEMACTIVATE&>(header);
      if (click.iItem < 0) return 0;
      const int row = list->HitTest(0, click.ptAction);
      if (row < 0) break;
      const int state = list->ExpandState(row);
      // State 1 closes the group, 0 leaves the row alone, and any other value opens it.
      if (state == 1)
        list->Collapse(row);
      else if (state != 0)
        list->Expand(row, true);
      return 0;
    }
    case NM_DBLCLK: {
      const auto& click = reinterpret_cast<const NMITEMACTIVATE&>(header);
      if (click.iItem < 0) return 0;
      const int row = list->HitTest(1, click.ptAction);
      if (row < 0) break;
      SendMessageW(wnd_, WM_COMMAND, MAKEWPARAM(ActivateCommand(list->ExpandState(row)), 0), 0);
      return 0;
    }
    default:
      break;
  }
  return DefWindowProcW(wnd_, WM_NOTIFY, wParam, lParam);
}

// The point is the row's top left corner on the screen plus the offset. A row at client (0, 40) in
// a list whose client area starts at screen (100, 200) gives (136, 246). Without a usable row the
// result is (36, 6).
POINT CMainWnd::SelectedRowMenuPoint() const {
  POINT at{0, 0};
  const CAnalysisList* list = LayoutListOf(wnd_);
  const int row = list != nullptr && list->RowCount() > 0 ? list->SelectedRow() : -1;
  RECT bounds{};
  // LVM_GETITEMRECT reads the kind of rectangle wanted from the left member, so this must be set
  // before the call.
  bounds.left = LVIR_BOUNDS;
  if (row >= 0 &&
      SendMessageW(list->Window(), LVM_GETITEMRECT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&bounds))) {
    at = POINT{bounds.left, bounds.top};
    ClientToScreen(list->Window(), &at);
  }
  return POINT{at.x + kMenuOffset.x, at.y + kMenuOffset.y};
}

void CMainWnd::OnContextMenu(HWND from, POINT screen) {
  // Windows passes (-1, -1) when the request comes from the keyboard, as with Shift+F10, so the
  // place is taken from the selected row.
  const bool fromKeyboard = screen.x == -1 && screen.y == -1;
  if (fromKeyboard) {
    const CAnalysisList* list = LayoutListOf(wnd_);
    // The key notification has already shown the menu for this press; the mark is used up here,
    // and the next request is served.
    if (menuKeyHandled_ && list != nullptr && from == list->Window()) {
      menuKeyHandled_ = false;
      return;
    }
    screen = SelectedRowMenuPoint();
  }
  ShowListContextMenu(screen);
}

void CMainWnd::ShowListContextMenu(POINT screen) {
  const CAnalysisList* list = LayoutListOf(wnd_);
  const int row = list != nullptr && list->RowCount() > 0 ? list->SelectedRow() : -1;
  if (row < 0) return;
  const int submenu = ListContextMenu(list->ExpandState(row));
  if (submenu < 0) return;
  HMENU menus = LoadMenuW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDR_MENU_LIST_POPUP));
  if (menus == nullptr) return;
  GrayUnhandledCommands(menus);
  int command = 0;
  if (HMENU popup = GetSubMenu(menus, submenu)) {
    SetMenuDefaultItem(popup, 0, TRUE);
    command = Prompt().TrackMenu(wnd_, popup, screen);
  }
  // Destroying the loaded menu also destroys its popup, so this waits until tracking is over. The
  // chosen command is sent afterwards, when no menu handle is held any more.
  DestroyMenu(menus);
  if (command != 0) SendMessageW(wnd_, WM_COMMAND, MAKEWPARAM(command, 0), 0);
}

}  // namespace rosk::win
