/*
 * Checks the resources linked into the test program against the texts, command ids, keys and sizes
 * that the rest of the program relies on. Menus are flattened into lists of strings, so one
 * comparison covers order, text and id together, while accelerators are compared as a set because
 * their order does not matter. The dialogs are really created, with a procedure that does nothing,
 * and their controls are searched for access keys used twice. Each test loads what it needs and
 * frees it again, so the tests share no state.
 */
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include <cwctype>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "ui/wide.h"
#include "../../win/res/resource.h"

namespace rosk::test {
namespace {

// A null name means the executable of the running process, so the resource script has to be linked
// into the test program itself.
HINSTANCE Module() { return GetModuleHandleW(nullptr); }

std::string StoredText(HMENU menu, int position) {
  // Up to 255 characters fit; GetMenuStringW cuts off longer text and still ends it with a zero.
  // The "&" and the tab before a shortcut are kept, so the expected strings contain them as well.
  wchar_t text[256] = {};
  GetMenuStringW(menu, static_cast<UINT>(position), text, 256, MF_BYPOSITION);
  return win::Narrow(text);
}

// "text=id" per item ("-" for a separator, "text>" for a submenu).
std::vector<std::string> Items(HMENU menu) {
  std::vector<std::string> items;
  for (int i = 0; i < GetMenuItemCount(menu); ++i) {
    // A submenu's state carries its item count in the high byte: ask for it first.
    if (GetSubMenu(menu, i) != nullptr) {
      // MF_SEPARATOR is 0x800. A submenu of 10 items, such as the file menu, has 0x0A in the high
      // byte of its state, which includes that bit, so it would be taken for a separator if the
      // state were asked first.
      items.push_back(StoredText(menu, i) + ">");
    } else if (GetMenuState(menu, static_cast<UINT>(i), MF_BYPOSITION) & MF_SEPARATOR) {
      items.push_back("-");
    } else {
      items.push_back(StoredText(menu, i) + "=" + std::to_string(GetMenuItemID(menu, i)));
    }
  }
  return items;
}

using Items_ = std::vector<std::string>;

TEST(Resources, MenuBarHoldsTheFiveMenusWithTheirItems) {
  HMENU bar = LoadMenuW(Module(), MAKEINTRESOURCEW(IDR_MENU_MAIN));
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(Items(bar), (Items_{"ファイル(&F)>", "編集(&E)>", "表示(&V)>", "解析(&A)>", "ヘルプ(&H)>"}));
  // Separators take up positions too. In this menu the export submenu is therefore at position 5
  // and the history at position 7, the numbers used below.
  EXPECT_EQ(Items(GetSubMenu(bar, 0)),
            (Items_{"新規解析(&N)\tCtrl + N=40012", "新規ウィンドウ(&W)\tCtrl + Shift + N=40071", "-",
                    "ソースファイルを開く(&O)\tCtrl + O=40015", "データファイルを開く(&D)=40134",
                    "解析結果をファイルに出力 (&T)>", "-", "最近解析したソースファイル(&H)>", "-",
                    "アプリケーションの終了(&X)\tAlt + F4=40001"}));
  // The HTML export is offered there too, the layout as a workbook, and the
  // open data file as CSV or as a workbook.
  EXPECT_EQ(Items(GetSubMenu(GetSubMenu(bar, 0), 5)),
            (Items_{"CSV形式で出力 (&C)=40081", "COBOLソース出力 (&O)=40088", "HTML形式で出力 (&H)=40080",
                    "Excel形式で出力 (&X)=40141", "-", "データをCSVに出力 (&D)=40140",
                    "全データをExcelに出力 (&E)=40142"}));
  HMENU history = GetSubMenu(GetSubMenu(bar, 0), 7);
  EXPECT_EQ(Items(history), (Items_{"履歴はありません=40002"}));
  // The single entry is only a placeholder for an empty history, so it has to be grayed.
  EXPECT_TRUE(GetMenuState(history, 0, MF_BYPOSITION) & MF_GRAYED);
  EXPECT_EQ(Items(GetSubMenu(bar, 1)), (Items_{"コピー (&C)\tCtrl + C=40079", "貼り付け(&P)\tCtrl + V=40060", "-",
                                               "解析結果検索(&F)\tCtrl + F=40007", "-",
                                               "ソースコード編集(&E)\tCtrl + E=40010"}));
  EXPECT_EQ(Items(GetSubMenu(bar, 2)),
            (Items_{"アウトプット (&O)=40013", "-", "出力 (&T)\tCtrl + 1=40036", "ソース一覧 (&L)\tCtrl + 2=40037",
                    "検索結果 (&S)\tCtrl + 3=40039", "データファイル (&D)\tCtrl + 4=40050", "-", "設定(&S)\tF12=40043"}));
  EXPECT_EQ(Items(GetSubMenu(bar, 3)),
            (Items_{"解析開始(&A)\tCtrl+A=40014", "-", "解析設定の表示(&V)=40046", "-", "解析対象ソース一覧(&S)>"}));
  EXPECT_EQ(Items(GetSubMenu(GetSubMenu(bar, 3), 4)),
            (Items_{"最新の状態に更新 (&R)\tF5=40044", "全て削除(&A)=40030"}));
  EXPECT_EQ(Items(GetSubMenu(bar, 4)), (Items_{"バージョン情報(&A)=40004"}));
  // This also frees the submenus, so the handles taken with GetSubMenu need no cleanup of their
  // own.
  DestroyMenu(bar);
}

TEST(Resources, PopupMenusHoldTheirSubmenusInOrder) {
  struct Popup {
    int resource;
    Items_ names;
    Items_ firstItems;
  };
  // `names` lists the captions at the top level in order, since popups are picked by position.
  // `firstItems` holds just the first entry of each submenu, which is enough to notice two that
  // have changed places.
  const Popup popups[] = {
      {IDR_MENU_LIST_POPUP,
       {"Tree Expand Popup>", "Tree Collapse Popup>", "Normal Tree Item>", "Dummy>"},
       {"展開 (&E)=40032", "閉じる (&C)=40034", "プロパティ(&P)=40070", "AutoExpand=40035"}},
      {IDR_MENU_OUTPUT_POPUP,
       {"Source List Popup>", "Source List Popup NoSel>", "Search List Popup>", "Data Popup>"},
       {"開く(&O)\tEnter=40045", "全て削除(&A)=40030", "表示(&S)\tEnter=40040", "次のレコード\tAlt+→=40067"}},
      {IDR_MENU_TOOLBAR_DROPDOWN,
       {"IDM_OPENSRC>", "IDM_ANACBL>", "IDM_HISTORY>"},
       {"ソースファイルを開く(&O)=40015", "解析開始(&A)=40014", "Delete History=40074"}},
  };
  for (const Popup& p : popups) {
    HMENU menu = LoadMenuW(Module(), MAKEINTRESOURCEW(p.resource));
    ASSERT_NE(menu, nullptr) << p.resource;
    EXPECT_EQ(Items(menu), p.names);
    for (std::size_t i = 0; i < p.firstItems.size(); ++i)
      EXPECT_EQ(Items(GetSubMenu(menu, static_cast<int>(i))).front(), p.firstItems[i]) << p.resource << " " << i;
    DestroyMenu(menu);
  }
  // The loop has looked only at the first entries, so the menu is loaded once more to compare one
  // drop-down in full.
  HMENU dropDowns = LoadMenuW(Module(), MAKEINTRESOURCEW(IDR_MENU_TOOLBAR_DROPDOWN));
  EXPECT_EQ(Items(GetSubMenu(dropDowns, 0)),
            (Items_{"ソースファイルを開く(&O)=40015", "クリップボードから開く(&P)=40060", "ソースコード編集(&E)=40010"}));
  DestroyMenu(dropDowns);
}

TEST(Resources, AcceleratorTableHoldsTheEighteenKeys) {
  HACCEL table = LoadAcceleratorsW(Module(), MAKEINTRESOURCEW(IDR_ACCEL_MAIN));
  ASSERT_NE(table, nullptr);
  // With a null buffer the function returns the number of entries, which sizes the vector for the
  // second call.
  std::vector<ACCEL> entries(static_cast<std::size_t>(CopyAcceleratorTableW(table, nullptr, 0)));
  CopyAcceleratorTableW(table, entries.data(), static_cast<int>(entries.size()));
  using Key = std::tuple<int, int, int>;  // modifiers, key, command
  std::set<Key> got;
  for (const ACCEL& a : entries) {
    EXPECT_TRUE(a.fVirt & FVIRTKEY);
    // The mask leaves only the modifier keys. Ctrl+A, stored with FVIRTKEY and FCONTROL, is thus
    // compared as FCONTROL alone.
    got.insert({a.fVirt & (FCONTROL | FSHIFT | FALT), a.key, a.cmd});
  }
  const std::set<Key> expected = {
      {FCONTROL, 'A', 40014}, {0, VK_ESCAPE, 40064},     {FCONTROL, 'C', 40079},        {FCONTROL, 'E', 40010},
      {FCONTROL, 'F', 40007}, {FCONTROL, 'N', 40012},    {FCONTROL | FSHIFT, 'N', 40071}, {FALT, VK_RIGHT, 40067},
      {FCONTROL, 'O', 40015}, {FCONTROL, 'V', 40060},    {FSHIFT, VK_INSERT, 40062},    {FALT, VK_LEFT, 40066},
      {0, VK_F5, 40044},      {FCONTROL, '3', 40039},    {0, VK_F12, 40043},            {FCONTROL, '2', 40037},
      {FCONTROL, '1', 40036}, {FCONTROL, '4', 40050},
  };
  // A set swallows duplicates, so a repeated entry would not show in the comparison below; the
  // count of the raw table reveals it.
  EXPECT_EQ(entries.size(), 18u);
  EXPECT_EQ(got, expected);
  DestroyAcceleratorTable(table);
}

TEST(Resources, IconAndBitmapsHaveTheirSizes) {
  for (int size : {16, 32}) {
    HICON icon = static_cast<HICON>(LoadImageW(Module(), MAKEINTRESOURCEW(IDI_ROSK64), IMAGE_ICON, size, size, 0));
    ASSERT_NE(icon, nullptr) << size;
    DestroyIcon(icon);
  }
  struct Strip {
    int resource;
    int width;
  };
  // The strips are 16 pixels high, so the widths give whole squares: 112 / 16 = 7 and 48 / 16 = 3.
  // An image added to a strip changes its width here.
  for (const Strip& s : {Strip{IDB_ITEM_TYPES, 112}, Strip{IDB_SOURCE_KINDS, 48}, Strip{IDB_DETAIL_ROW, 16},
                         Strip{IDB_SEARCH_HIT, 16}}) {
    // With a size of 0 and no LR_DEFAULTSIZE the bitmap keeps its stored size, so the width and
    // height read below are those of the resource.
    HBITMAP bitmap = static_cast<HBITMAP>(LoadImageW(Module(), MAKEINTRESOURCEW(s.resource), IMAGE_BITMAP, 0, 0, 0));
    ASSERT_NE(bitmap, nullptr) << s.resource;
    BITMAP info{};
    GetObjectW(bitmap, sizeof info, &info);
    EXPECT_EQ(info.bmWidth, s.width) << s.resource;
    EXPECT_EQ(info.bmHeight, 16) << s.resource;
    DeleteObject(bitmap);
  }
}

// FALSE leaves each message to the default dialog handling. No control is filled in or renamed, so
// the texts examined are those of the dialog template.
INT_PTR CALLBACK Inert(HWND, UINT, WPARAM, LPARAM) { return FALSE; }

// The letter after "&" in a control's text, upper-cased; 0 for none.
wchar_t Mnemonic(const std::wstring& text) {
  // Stopping one short of the end makes text[i + 1] valid and ignores an "&" at the very end. A
  // doubled "&&" is a literal ampersand and is skipped as a pair: "A&&B(&C)" gives C.
  for (std::size_t i = 0; i + 1 < text.size(); ++i) {
    if (text[i] != L'&') continue;
    if (text[i + 1] == L'&') {
      ++i;
      continue;
    }
    return static_cast<wchar_t>(towupper(text[i + 1]));
  }
  return 0;
}

// In every dialog and settings page, each access key leads to one control:
// a letter used twice only ever reaches the first.
TEST(Resources, NoTwoControlsOfADialogShareAnAccessKey) {
  const int dialogs[] = {IDD_SEARCH,        IDD_ITEM_PAGE,       IDD_ANALYSIS_SETTINGS, IDD_DATA_FORMAT,
                         IDD_DATA_PANEL,    IDD_FILE_TYPE,       IDD_PAGE_ANALYSIS,     IDD_PAGE_ANALYSIS_CORE,
                         IDD_PAGE_EXPORT,   IDD_PAGE_FOLDERS,    IDD_PAGE_INTERFACE,    IDD_PAGE_ABOUT,
                         IDD_SOURCE_EDITOR};
  // A dialog cannot be created if the window class of one of its controls is unknown, so the
  // common controls are registered first. Loading RICHED20.DLL registers the rich edit classes in
  // the same way.
  INITCOMMONCONTROLSEX controls{sizeof controls, ICC_WIN95_CLASSES | ICC_STANDARD_CLASSES};
  InitCommonControlsEx(&controls);
  LoadLibraryW(L"RICHED20.DLL");
  // Pages and the data panel are child dialogs: they need a parent.
  HWND parent = CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 100, 100, nullptr, nullptr, Module(), nullptr);
  for (int id : dialogs) {
    HWND dialog = CreateDialogParamW(Module(), MAKEINTRESOURCEW(id), parent, Inert, 0);
    EXPECT_NE(dialog, nullptr) << id << " error " << GetLastError();
    // The failure is already recorded, so the loop goes on and the remaining dialogs are still
    // checked.
    if (dialog == nullptr) continue;
    // The set starts empty for each dialog, because the same letter may be used again in another
    // one.
    std::set<wchar_t> seen;
    // This walks the direct children of the dialog, one sibling after the other.
    for (HWND c = GetWindow(dialog, GW_CHILD); c != nullptr; c = GetWindow(c, GW_HWNDNEXT)) {
      wchar_t text[256] = {};
      GetWindowTextW(c, text, 256);
      const wchar_t key = Mnemonic(text);
      if (key != 0) {
        // The second member of the result is false when the letter was already in the set. Since
        // Mnemonic returns upper case, "&a" and "&A" count as the same key.
        EXPECT_TRUE(seen.insert(key).second)
            << "dialog " << id << ": &" << win::Narrow(std::wstring(1, key)) << " twice, in " << win::Narrow(text);
      }
    }
    DestroyWindow(dialog);
  }
  // The parent goes last, because it is used for each dialog created in the loop.
  DestroyWindow(parent);
}

}  // namespace
}  // namespace rosk::test
