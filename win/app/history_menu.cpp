/*
 * Rebuilds the history submenu of the main window from the setup, replacing all its items.
 */
#include "app/history_menu.h"

#include "app/shell_objects.h"
#include "app/shell_ids.h"
#include "app/shell_setup.h"
#include "settings/history.h"
#include "ui/wide.h"
#include "../res/resource.h"

namespace rosk::win {

void BuildHistoryMenu(HWND mainWindow) {
  const auto* setup = SetupOf(mainWindow);
  HMENU bar = GetMenu(mainWindow);
  // Both submenus are found by position, so the menu resource must keep the file menu first and
  // the history submenu as its eighth entry.
  HMENU file = bar != nullptr ? GetSubMenu(bar, 0) : nullptr;
  HMENU history = file != nullptr ? GetSubMenu(file, 7) : nullptr;
  if (setup == nullptr || history == nullptr) return;
  while (GetMenuItemCount(history) > 0) DeleteMenu(history, 0, MF_BYPOSITION);
  int position = 0;
  for (const HistoryMenuItem& item : HistoryMenuItems(*setup)) {
    std::wstring text = Wide(item.text);
    MENUITEMINFOW info{};
    info.cbSize = sizeof info;
    info.fMask = MIIM_STRING | MIIM_ID | MIIM_STATE | MIIM_DATA;
    info.dwTypeData = text.data();
    // The bound keeps ids within the range from kHistoryCommandFirst up to kHistoryCommandCount -
    // 1 above it. Other items share one id and are greyed.
    if (item.enabled && item.k < kHistoryCommandCount) {
      info.wID = static_cast<UINT>(kHistoryCommandFirst + item.k);
      info.fState = MFS_ENABLED;
      info.dwItemData = static_cast<ULONG_PTR>(item.k);
    } else {
      info.wID = IDM_HISTORY_NONE;
      info.fState = MFS_DISABLED | MFS_GRAYED;
    }
    InsertMenuItemW(history, static_cast<UINT>(position++), TRUE, &info);
  }
}

}  // namespace rosk::win
