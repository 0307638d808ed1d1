#include "app/command_state.h"

#include <commctrl.h>

#include "app/props.h"
#include "app/shell_ids.h"
#include "layout/command_state.h"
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
  BYTE next = on ? static_cast<BYTE>((state | TBSTATE_ENABLED) & ~TBSTATE_INDETERMINATE)
                 : static_cast<BYTE>((state & ~TBSTATE_ENABLED) | TBSTATE_INDETERMINATE);
  SendMessageW(toolbar, TB_SETSTATE, static_cast<WPARAM>(command), MAKELPARAM(next, 0));
}

}  // namespace

void ApplyCommandState(HWND mainWindow, int state) {
  auto* bar = FindObject<CDlgBar>(mainWindow, kPropDlgBar);
  if (bar == nullptr || FindObject<CProgStbar>(mainWindow, kPropStatusBar) == nullptr) return;
  if (state < layout::kStateInitial || state > layout::kStateDataOpen) return;
  HMENU menu = GetMenu(mainWindow);
  HMENU file = menu != nullptr ? GetSubMenu(menu, 0) : nullptr;
  HWND toolbar = bar->Toolbar(0) != nullptr ? bar->Toolbar(0)->Window() : nullptr;
  for (const layout::AvailabilityRule& rule : layout::CommandStateRules()) {
    const layout::Availability a = rule.inState[state];
    if (a == layout::Availability::Keep) continue;
    const bool on = a == layout::Availability::On;
    const auto key = static_cast<UINT>(rule.key);
    switch (rule.target) {
      case layout::Target::TopMenu:
        EnableItem(menu, key, MF_BYPOSITION, on);
        break;
      case layout::Target::FileItem:
        EnableItem(file, key, MF_BYPOSITION, on);
        break;
      case layout::Target::MenuCommand:
        EnableItem(menu, key, MF_BYCOMMAND, on);
        break;
      case layout::Target::ToolButton:
        EnableButton(toolbar, rule.key, on);
        break;
    }
  }
  if (menu != nullptr) DrawMenuBar(mainWindow);
}

}  // namespace rosk::win
