/*
 * Turns a command state into enabled and grayed menu items and toolbar buttons. ApplyCommandState
 * walks the shared table, picks each row's column for the state and sends it to the menu bar, the
 * first submenu or the toolbar. A last pass over the whole menu then grays whatever the main
 * window cannot handle.
 */
#include "app/command_state.h"

#include <commctrl.h>

#include "app/main_wnd.h"
#include "app/shell_objects.h"
#include "app/shell_ids.h"
#include "ui/dlg_bar.h"
#include "ui/prog_stbar.h"

namespace rosk::win {

namespace {

void EnableItem(HMENU menu, UINT item, UINT by, bool on) {
  if (menu != nullptr) EnableMenuItem(menu, item, by | (on ? MF_ENABLED : MF_GRAYED));
}

void EnableButton(HWND toolbar, int command, bool on) {
  if (toolbar == nullptr) return;
  const auto state = static_cast<BYTE>(SendMessageW(toolbar, TB_GETSTATE, static_cast<WPARAM>(command), 0));
  // Only two bits change, so others such as a pressed or checked state survive. An enabled button
  // with state 0x04 becomes 0x10 when turned off, and 0x04 again when turned on.
  BYTE next = on ? static_cast<BYTE>((state | TBSTATE_ENABLED) & ~TBSTATE_INDETERMINATE)
                 : static_cast<BYTE>((state & ~TBSTATE_ENABLED) | TBSTATE_INDETERMINATE);
  SendMessageW(toolbar, TB_SETSTATE, static_cast<WPARAM>(command), MAKELPARAM(next, 0));
}

}  // namespace

void GrayUnhandledCommands(HMENU menu) {
  if (menu == nullptr) return;
  const int count = GetMenuItemCount(menu);
  for (int i = 0; i < count; ++i) {
    // An item that opens a submenu has no command of its own, so its contents are checked instead.
    if (HMENU sub = GetSubMenu(menu, i)) {
      GrayUnhandledCommands(sub);
      continue;
    }
    const UINT id = GetMenuItemID(menu, i);
    if (id == 0 || id == static_cast<UINT>(-1)) continue;  // separators
    if (!CMainWnd::HandlesCommand(static_cast<int>(id))) EnableMenuItem(menu, static_cast<UINT>(i), MF_BYPOSITION | MF_GRAYED);
  }
}

void ApplyCommandState(HWND mainWindow, CommandState state) {
  auto* bar = DlgBarOf(mainWindow);
  if (bar == nullptr || StatusBarOf(mainWindow) == nullptr) return;
  HMENU menu = GetMenu(mainWindow);
  HMENU file = menu != nullptr ? GetSubMenu(menu, 0) : nullptr;
  HWND toolbar = bar->Toolbar(0) != nullptr ? bar->Toolbar(0)->Window() : nullptr;
  for (const CommandStateRow& row : CommandStateTable()) {
    const Enable e = row.state[static_cast<std::size_t>(state)];
    // Keep leaves the element as the previous state set it, so the result can depend on the order
    // of states.
    if (e == Enable::Keep) continue;
    const bool on = e == Enable::On;
    const auto id = static_cast<UINT>(row.id);
    switch (row.kind) {
      case ElementKind::TopMenu:
        EnableItem(menu, id, MF_BYPOSITION, on);
        break;
      case ElementKind::FileMenuItem:
        EnableItem(file, id, MF_BYPOSITION, on);
        break;
      case ElementKind::MenuCommand:
        EnableItem(menu, id, MF_BYCOMMAND, on);
        break;
      case ElementKind::ToolbarButton:
        // The menu pass below does not reach the toolbar, so the handler check is made here for
        // buttons.
        EnableButton(toolbar, row.id, on && CMainWnd::HandlesCommand(row.id));
        break;
    }
  }
  // This must follow the table, whose rows may have just enabled a command without a handler.
  GrayUnhandledCommands(menu);
  // Changes to the top-level items do not show until the bar is redrawn.
  if (menu != nullptr) DrawMenuBar(mainWindow);
}

}  // namespace rosk::win
