/*
 * Builds the toolbar inside the rebar, refits it for another scale and runs the menus behind two
 * of its buttons. BuildMainToolbar makes both windows first, since its later steps need the
 * toolbar; ScaleMainToolbar works on that same toolbar and repeats the steps that depend on the
 * scale. Both load their images through SetToolbarImages. ShowToolbarDropDown keeps no state: it
 * turns a button's command into a menu and sends the chosen item to the main window as WM_COMMAND.
 */
#include "app/main_toolbar.h"

#include <commctrl.h>

#include <iterator>
#include <string>
#include <vector>

#include "app/command_state.h"
#include "app/shell_ids.h"
#include "app/user_prompt.h"
#include "layout/dpi.h"
#include "ui/dlg_bar.h"
#include "ui/dpi.h"
#include "../res/resource.h"

namespace rosk::win {

namespace {

constexpr int kImageSize = 48;

constexpr TBBUTTON Button(int image, int command, BYTE style) {
  TBBUTTON b{};
  b.iBitmap = image;
  b.idCommand = command;
  b.fsState = TBSTATE_ENABLED;
  b.fsStyle = style;
  return b;
}

const TBBUTTON kButtons[] = {
    Button(0, IDM_NEW_ANALYSIS, BTNS_BUTTON),
    Button(1, IDM_OPEN_SOURCES, BTNS_DROPDOWN),
    Button(2, IDM_START_ANALYSIS, BTNS_DROPDOWN),
    Button(3, IDM_OPEN_DATA_FILE, BTNS_BUTTON),
    Button(4, IDM_SEARCH, BTNS_BUTTON),
};

// One text per button, in the order of kButtons, so a button added or moved there needs the same
// change here.
const std::vector<std::string> kTooltips = {
    "解析結果を消去し初期状態にします",
    "COBOLソースファイルを開きます",
    "ソース一覧に設定されているCOBOLソースを連結して解析します",
    "データファイルを開きます",
    "解析結果から変数名を検索します",
};

void SetToolbarImages(CBmpToolbar& toolbar, int dpi) {
  const int size = layout::Scaled(kImageSize, dpi);
  toolbar.SetImages(size, ArtworkResource(IDP_MAIN_TOOLBAR, dpi), CBmpToolbar::kNormalImages);
  toolbar.SetImages(size, ArtworkResource(IDP_MAIN_TOOLBAR_DISABLED, dpi), CBmpToolbar::kDisabledImages);
}

}  // namespace

bool BuildMainToolbar(CDlgBar& bar, int dpi) {
  if (bar.CreateRebar(kIdRebar) == nullptr) return false;
  CBmpToolbar* toolbar = bar.AddToolbar(kIdMainToolbar);
  if (toolbar == nullptr) return false;
  SetToolbarImages(*toolbar, dpi);
  toolbar->AddButtons(kButtons, static_cast<int>(std::size(kButtons)));
  bar.SizeBandToButtons(*toolbar);
  ShowWindow(toolbar->Window(), SW_SHOW);
  toolbar->AddTooltips(kTooltips);
  // Counted in the finished row, separators at 1, 3, 5 and 7 fall between the five buttons at 0,
  // 2, 4, 6 and 8.
  bar.InsertSeparators(*toolbar, {1, 3, 5, 7});
  SendMessageW(toolbar->Window(), TB_SETINDENT, static_cast<WPARAM>(layout::Scaled(4, dpi)), 0);
  bar.SizeFirstBand(*toolbar);
  return true;
}

void ScaleMainToolbar(CDlgBar& bar, int dpi) {
  CBmpToolbar* toolbar = bar.Toolbar(0);
  // The program can run without a toolbar, so a change of scale may find none.
  if (toolbar == nullptr || toolbar->Window() == nullptr) return;
  SetToolbarImages(*toolbar, dpi);
  const int size = layout::Scaled(kImageSize, dpi);
  SendMessageW(toolbar->Window(), TB_SETBITMAPSIZE, 0, MAKELPARAM(size, size));
  SendMessageW(toolbar->Window(), TB_SETINDENT, static_cast<WPARAM>(layout::Scaled(4, dpi)), 0);
  SendMessageW(toolbar->Window(), TB_AUTOSIZE, 0, 0);
  // The band is fitted after TB_AUTOSIZE, when the buttons have taken their new size, and the
  // tooltip areas follow last.
  bar.SizeBandToButtons(*toolbar);
  bar.SizeFirstBand(*toolbar);
  toolbar->UpdateTooltipRects();
}

void ShowToolbarDropDown(HWND mainWindow, HWND toolbar, int command) {
  int submenu = -1;
  if (command == IDM_START_ANALYSIS) submenu = 1;       // IDM_ANACBL
  else if (command == IDM_OPEN_SOURCES) submenu = 0;    // IDM_OPENSRC
  if (submenu < 0) return;
  RECT button{};
  // TB_GETRECT finds the button by its command, not its position, so the separators do not matter.
  // The rectangle's two corners are then mapped from the toolbar to the screen.
  SendMessageW(toolbar, TB_GETRECT, static_cast<WPARAM>(command), reinterpret_cast<LPARAM>(&button));
  MapWindowPoints(toolbar, nullptr, reinterpret_cast<POINT*>(&button), 2);
  HMENU menus = LoadMenuW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDR_MENU_TOOLBAR_DROPDOWN));
  if (menus == nullptr) return;
  GrayUnhandledCommands(menus);
  // The button's tip would stay over the menu: it goes, and none shows while the menu is open.
  HWND tips = reinterpret_cast<HWND>(SendMessageW(toolbar, TB_GETTOOLTIPS, 0, 0));
  if (tips != nullptr) {
    SendMessageW(tips, TTM_POP, 0, 0);
    SendMessageW(tips, TTM_ACTIVATE, FALSE, 0);
  }
  const int chosen = Prompt().TrackDropDown(mainWindow, GetSubMenu(menus, submenu), button);
  if (tips != nullptr) SendMessageW(tips, TTM_ACTIVATE, TRUE, 0);
  DestroyMenu(menus);
  // The chosen id is a plain number, so the menu can be destroyed before the command runs; 0 sends
  // nothing.
  if (chosen != 0) SendMessageW(mainWindow, WM_COMMAND, MAKEWPARAM(chosen, 0), 0);
}

}  // namespace rosk::win
