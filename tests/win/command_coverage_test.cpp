// No command a user can reach does nothing: whatever a menu, a popup, a
// toolbar button or a key offers is handled, or it is grayed.
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "app/app_entry.h"
#include "app/command_state.h"
#include "app/main_wnd.h"
#include "app/shell_objects.h"
#include "app/history_menu.h"
#include "shell/command_ids.h"
#include "ui/dlg_bar.h"
#include "win/gui_support.h"
#include "../../win/res/resource.h"

namespace rosk::test {
namespace {

using namespace rosk::win;

// Either flag makes an item impossible to choose. GetMenuState returns all bits set for a position
// that does not exist, so such an item counts as grayed too.
bool Grayed(HMENU menu, int position) {
  return (GetMenuState(menu, static_cast<UINT>(position), MF_BYPOSITION) & (MF_GRAYED | MF_DISABLED)) != 0;
}

// Calls `each(id, enabled)` for every command item of a menu and its
// submenus; an item under a grayed submenu counts as grayed.
void WalkMenu(HMENU menu, bool enabled, const std::function<void(int, bool)>& each) {
  for (int i = 0; i < GetMenuItemCount(menu); ++i) {
    // An item that opens a submenu is not reported itself; its state is passed down and combined
    // with that of the items below.
    if (HMENU sub = GetSubMenu(menu, i)) {
      WalkMenu(sub, enabled && !Grayed(menu, i), each);
      continue;
    }
    const UINT id = GetMenuItemID(menu, i);
    // Separators have the id 0, and GetMenuItemID gives -1 where there is no command id; neither
    // is a command.
    if (id != 0 && id != static_cast<UINT>(-1)) each(static_cast<int>(id), enabled && !Grayed(menu, i));
  }
}

// History entries are accepted by their half-open id range, so first + count is already outside.
bool IsNamedOrHistory(int id) {
  return std::find(std::begin(cmd::kNamedCommands), std::end(cmd::kNamedCommands), id) !=
             std::end(cmd::kNamedCommands) ||
         (id >= kHistoryCommandFirst && id < kHistoryCommandFirst + kHistoryCommandCount);
}

// Takes over the table and destroys it, so the caller must not use the handle again. The first
// copy call, with no buffer, only returns the number of entries.
std::vector<ACCEL> KeysOf(HACCEL table) {
  std::vector<ACCEL> entries(static_cast<std::size_t>(CopyAcceleratorTableW(table, nullptr, 0)));
  CopyAcceleratorTableW(table, entries.data(), static_cast<int>(entries.size()));
  DestroyAcceleratorTable(table);
  return entries;
}

std::vector<ACCEL> ResourceKeys() {
  return KeysOf(LoadAcceleratorsW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDR_ACCEL_MAIN)));
}

// Two tests walk this list; a new popup menu has to be added here to be covered.
constexpr int kPopupMenus[] = {IDR_MENU_LIST_POPUP, IDR_MENU_TOOLBAR_DROPDOWN, IDR_MENU_OUTPUT_POPUP};

TEST(CommandCoverage, EveryMenuCommandIsANamedCommand) {
  std::vector<HMENU> menus = {LoadMenuW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDR_MENU_MAIN))};
  for (int popup : kPopupMenus) menus.push_back(LoadMenuW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(popup)));
  for (HMENU menu : menus) {
    ASSERT_NE(menu, nullptr);
    // The enabled flag is ignored on purpose: a grayed command needs a known id as well.
    WalkMenu(menu, true, [](int id, bool) { EXPECT_TRUE(IsNamedOrHistory(id)) << id; });
    // These menus belong to no window, so nothing else frees them; submenus go with their parent.
    DestroyMenu(menu);
  }
  for (const ACCEL& a : ResourceKeys()) EXPECT_TRUE(IsNamedOrHistory(a.cmd)) << a.cmd;
}

// Checks both directions: no key in the loaded table lacks a handler, and no key of the resource
// is dropped although its command is handled.
TEST(CommandCoverage, TheProgramsKeysReachOnlyHandledCommands) {
  const std::vector<ACCEL> keys = KeysOf(LoadMainAccelerators(GetModuleHandleW(nullptr)));
  EXPECT_FALSE(keys.empty());
  for (const ACCEL& a : keys) EXPECT_TRUE(CMainWnd::HandlesCommand(a.cmd)) << a.cmd;
  for (const ACCEL& a : ResourceKeys()) {
    // The match is by command, not by key: where a command has two keys, keeping one of them is
    // enough here.
    const bool kept = std::any_of(keys.begin(), keys.end(), [&](const ACCEL& k) { return k.cmd == a.cmd; });
    EXPECT_EQ(kept, CMainWnd::HandlesCommand(a.cmd)) << "a handled key is kept: " << a.cmd;
  }
}

using CommandCoverageWindow = MainWindowTest;

TEST_F(CommandCoverageWindow, InEveryStateWhatIsEnabledHasAHandler) {
  HWND toolbar = DlgBarOf(main)->Toolbar(0)->Window();
  for (CommandState state :
       {CommandState::Initial, CommandState::Analysing, CommandState::Analysed, CommandState::DataOpen}) {
    // All states are applied in turn to the same window, so each one must also undo what the state
    // before it enabled.
    ApplyCommandState(main, state);
    SCOPED_TRACE("state " + std::to_string(static_cast<int>(state)));
    // GetMenu returns the window's own menu, which must not be destroyed here.
    WalkMenu(GetMenu(main), true, [&](int id, bool enabled) {
      if (enabled) {
        EXPECT_TRUE(CMainWnd::HandlesCommand(id)) << "menu item " << id << " is enabled without a handler";
      }
    });
    const int buttons = static_cast<int>(SendMessageW(toolbar, TB_BUTTONCOUNT, 0, 0));
    for (int i = 0; i < buttons; ++i) {
      TBBUTTON button{};
      SendMessageW(toolbar, TB_GETBUTTON, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&button));
      // A separator's id is no command, so it is passed over along with disabled buttons.
      if ((button.fsStyle & BTNS_SEP) == 0 && (button.fsState & TBSTATE_ENABLED) != 0) {
        EXPECT_TRUE(CMainWnd::HandlesCommand(button.idCommand)) << "button " << button.idCommand;
      }
    }
  }
}

TEST_F(CommandCoverageWindow, PopupsGrayWhatHasNoHandler) {
  for (int popup : kPopupMenus) {
    HMENU menu = LoadMenuW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(popup));
    // Has to run before the walk: the menu as loaded from the resource may still offer commands
    // without a handler.
    GrayUnhandledCommands(menu);
    WalkMenu(menu, true, [](int id, bool enabled) {
      if (enabled) {
        EXPECT_TRUE(CMainWnd::HandlesCommand(id)) << id;
      }
    });
    DestroyMenu(menu);
  }
}

}  // namespace
}  // namespace rosk::test
