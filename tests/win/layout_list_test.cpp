// The layout list window: its control, glyphs and drawing, and what its
// keys, clicks and context menu do.
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>
#include <prsht.h>

#include "app/shell_objects.h"
#include "app/shell_ids.h"
#include "layout/dpi.h"
#include "layout/tree_glyphs.h"
#include "support/analysis.h"
#include "ui/dpi.h"
#include "ui/wide.h"
#include "win/analysis_support.h"
#include "win/dialog_driver.h"
#include "../../win/res/resource.h"

namespace rosk::test {
namespace {

using namespace rosk::win;

using LayoutList = AnalysedWindowTest;

TEST_F(LayoutList, IsAVirtualOwnerDrawnReportWithSixColumns) {
  HWND list = GetDlgItem(main, 2001);
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list, ListWindow());
  EXPECT_EQ(static_cast<CAnalysisList*>(GetPropW(main, L"CAnalstClass_Inst"))->Window(), list);
  const auto style = GetWindowLongPtrW(list, GWL_STYLE);
  EXPECT_TRUE(style & LVS_OWNERDATA);
  EXPECT_TRUE(style & LVS_OWNERDRAWFIXED);
  EXPECT_TRUE(style & LVS_SINGLESEL);
  EXPECT_TRUE(IsWindowVisible(list));
  const auto extended = SendMessageW(list, LVM_GETEXTENDEDLISTVIEWSTYLE, 0, 0);
  EXPECT_TRUE(extended & LVS_EX_FULLROWSELECT);
  EXPECT_TRUE(extended & LVS_EX_GRIDLINES);

  struct Want {
    const char* header;
    int width;
    int format;
  };
  const Want columns[] = {{"レベル", 150, LVCFMT_LEFT},    {"項目名", 240, LVCFMT_LEFT},
                          {"型定義", 80, LVCFMT_LEFT},     {"サイズ", 90, LVCFMT_RIGHT},
                          {"オフセット", 110, LVCFMT_RIGHT}, {"データ", 240, LVCFMT_LEFT}};
  for (int c = 0; c < 6; ++c) {
    wchar_t text[64] = {};
    LVCOLUMNW column{};
    column.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_FMT;
    column.pszText = text;
    column.cchTextMax = 64;
    ASSERT_TRUE(SendMessageW(list, LVM_GETCOLUMNW, static_cast<WPARAM>(c), reinterpret_cast<LPARAM>(&column)));
    EXPECT_EQ(Narrow(text), columns[c].header);
    EXPECT_EQ(column.cx, layout::Scaled(columns[c].width, DpiOf(list))) << "96-dpi widths at the list's scale";
    EXPECT_EQ(column.fmt & LVCFMT_JUSTIFYMASK, columns[c].format) << c;
  }
  EXPECT_TRUE(prompt.texts.empty()) << "the icons loaded";
}

TEST_F(LayoutList, GlyphsFollowTheHeaderAndRowsAreAtLeastThatHigh) {
  RECT header{};
  GetClientRect(List().Header(), &header);
  const int size = layout::TreeGlyphSize(header.bottom);
  EXPECT_EQ(List().GlyphSize(), size);
  EXPECT_EQ(size % 2, 1);
  int cx = 0;
  int cy = 0;
  ImageList_GetIconSize(List().Glyphs(), &cx, &cy);
  EXPECT_EQ(cx, size);
  EXPECT_EQ(ImageList_GetImageCount(List().Glyphs()), 16);
  EXPECT_EQ(reinterpret_cast<HIMAGELIST>(SendMessageW(ListWindow(), LVM_GETIMAGELIST, LVSIL_SMALL, 0)),
            List().Glyphs());

  List().SetListFont(24, "MS Gothic");  // a taller header, bigger glyphs
  GetClientRect(List().Header(), &header);
  EXPECT_EQ(List().GlyphSize(), layout::TreeGlyphSize(header.bottom));
  EXPECT_GT(List().GlyphSize(), size);

  RegisterCopybook("r.cpy", {"01 R.", "05 A PIC X."});
  AnalyseAndWait();
  EXPECT_GE(RowRect(0).bottom - RowRect(0).top, List().GlyphSize());
}

// Keys in the list go through the list's notifications to the commands.
TEST_F(LayoutList, KeysOpenAndCloseGroups) {
  RegisterCopybook("r.cpy", {"01 R.", "05 G.", "10 A PIC X.", "10 B PIC X.", "05 C PIC 9."});
  AnalyseAndWait();
  ASSERT_EQ(Names(), std::vector<std::string>{"R"});
  SelectRow(0);
  Key(VK_RIGHT);
  EXPECT_EQ(Names(), (std::vector<std::string>{"R", "G", "C"}));
  EXPECT_EQ(List().SelectedRow(), 0);
  EXPECT_EQ(StatusText(StatusBar(), 0), "ﾚﾃﾞｨ") << "the command's status text goes back";
  Key(VK_RIGHT);
  EXPECT_EQ(List().SelectedRow(), 1) << "Right on an open group moves down";
  Key(VK_RIGHT);
  EXPECT_EQ(Names(), (std::vector<std::string>{"R", "G", "A", "B", "C"}));
  Key(VK_LEFT);
  EXPECT_EQ(Names(), (std::vector<std::string>{"R", "G", "C"}));
  Key(VK_LEFT);
  EXPECT_EQ(List().SelectedRow(), 0) << "Left on a closed group moves up";
  Key(VK_RETURN);
  EXPECT_EQ(Names(), std::vector<std::string>{"R"}) << "Enter toggles a group";
  Key(VK_RETURN);
  SelectRow(RowNamed("C"));
  const auto close = [](HWND sheet) { SendMessageW(sheet, PSM_PRESSBUTTON, PSBTN_CANCEL, 0); };
  EXPECT_TRUE(WithDialog("C のﾌﾟﾛﾊﾟﾃｨ", [this] { Key(VK_RETURN); }, close)) << "Enter on an item shows its properties";
  EXPECT_EQ(Names(), (std::vector<std::string>{"R", "G", "C"}));
  EXPECT_TRUE(prompt.texts.empty());
}

TEST_F(LayoutList, ClickOnTheGlyphTogglesAndDoubleClickActivates) {
  RegisterCopybook("r.cpy", {"01 R.", "05 G.", "10 A PIC X.", "05 C PIC X."});
  AnalyseAndWait();
  auto click = [this](UINT down, POINT at) {
    PostMessageW(ListWindow(), down, MK_LBUTTON, MAKELPARAM(at.x, at.y));
    PostMessageW(ListWindow(), WM_LBUTTONUP, 0, MAKELPARAM(at.x, at.y));
    Pump(100);
  };
  click(WM_LBUTTONDOWN, NamePoint(0));
  EXPECT_EQ(Names(), std::vector<std::string>{"R"}) << "a click beside the glyph opens nothing";
  click(WM_LBUTTONDOWN, GlyphPoint(0));
  EXPECT_EQ(Names(), (std::vector<std::string>{"R", "G", "C"}));
  click(WM_LBUTTONDOWN, GlyphPoint(0));
  EXPECT_EQ(Names(), std::vector<std::string>{"R"});

  click(WM_LBUTTONDOWN, NamePoint(0));
  click(WM_LBUTTONDBLCLK, NamePoint(0));
  EXPECT_EQ(Names(), (std::vector<std::string>{"R", "G", "C"})) << "double-click on a group toggles it";
  const int c = RowNamed("C");
  click(WM_LBUTTONDOWN, NamePoint(c));
  EXPECT_TRUE(WithDialog("C のﾌﾟﾛﾊﾟﾃｨ", [&] { click(WM_LBUTTONDBLCLK, NamePoint(c)); },
                         [](HWND sheet) { SendMessageW(sheet, PSM_PRESSBUTTON, PSBTN_CANCEL, 0); }))
      << "double-click on an item shows its properties";
  EXPECT_EQ(Names(), (std::vector<std::string>{"R", "G", "C"}));
  EXPECT_TRUE(prompt.texts.empty());
}

TEST_F(LayoutList, TheContextMenuFollowsTheRowAndItsChoiceRuns) {
  RegisterCopybook("r.cpy", {"01 R.", "05 EMPTY.", "05 A PIC X."});
  AnalyseAndWait();
  SelectRow(0);
  prompt.menuChoice = IDM_EXPAND;
  Key(VK_APPS);
  ASSERT_EQ(prompt.menus.size(), 1u);
  EXPECT_EQ(prompt.menus[0].firstCommand, IDM_EXPAND) << "Tree Expand Popup";
  EXPECT_EQ(prompt.menus[0].defaultCommand, IDM_EXPAND);
  POINT corner{RowRect(0).left, RowRect(0).top};
  ClientToScreen(ListWindow(), &corner);
  EXPECT_EQ(prompt.menus[0].at.x, corner.x + 36);
  EXPECT_EQ(prompt.menus[0].at.y, corner.y + 6);
  EXPECT_EQ(Names(), (std::vector<std::string>{"R", "EMPTY", "A"})) << "the chosen command ran";

  // The request the key leaves behind opens no second menu.
  SendMessageW(main, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(ListWindow()), MAKELPARAM(-1, -1));
  EXPECT_EQ(prompt.menus.size(), 1u);

  prompt.menuChoice = 0;
  SendMessageW(main, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(ListWindow()), MAKELPARAM(200, 150));
  ASSERT_EQ(prompt.menus.size(), 2u);
  EXPECT_EQ(prompt.menus[1].firstCommand, IDM_COLLAPSE) << "Tree Collapse Popup";
  EXPECT_EQ(prompt.menus[1].at.x, 200);

  SelectRow(RowNamed("A"));
  Key(VK_APPS);
  ASSERT_EQ(prompt.menus.size(), 3u);
  EXPECT_EQ(prompt.menus[2].firstCommand, IDM_PROPERTIES) << "Normal Tree Item";

  SelectRow(RowNamed("EMPTY"));
  Key(VK_APPS);
  EXPECT_EQ(prompt.menus.size(), 3u) << "a group without children has no menu";
}

TEST_F(LayoutList, ExpandingMoreThanAHundredRowsShowsTheProgressBar) {
  RegisterCopybook("r.cpy", {"01 R.", "05 T OCCURS 101 PIC X.", "01 S.", "05 U OCCURS 1001 PIC X."});
  AnalyseAndWait();
  HWND progress = GetDlgItem(StatusBar(), 1005);
  SelectRow(0);
  SendMessageW(main, WM_COMMAND, MAKEWPARAM(IDM_EXPAND, 0), 0);
  EXPECT_EQ(SendMessageW(progress, PBM_GETRANGE, FALSE, 0), 101);
  EXPECT_EQ(SendMessageW(progress, PBM_GETPOS, 0, 0), 101) << "stepped once per row";
  EXPECT_FALSE(IsWindowVisible(progress));
  EXPECT_EQ(ListViewRows(ListWindow()), 103);

  // Expand all asks before a big expansion; No leaves it closed.
  const int s = RowNamed("S");
  SelectRow(s);
  prompt.answer = IDNO;
  SendMessageW(main, WM_COMMAND, MAKEWPARAM(IDM_EXPAND_ALL, 0), 0);
  ASSERT_EQ(prompt.texts, std::vector<std::string>{"展開するにはかなり時間がかかりそうです\n続行しますか？"});
  EXPECT_EQ(prompt.captions[0], "警告");
  EXPECT_EQ(prompt.types[0] & (MB_YESNO | MB_ICONWARNING), static_cast<UINT>(MB_YESNO | MB_ICONWARNING));
  EXPECT_EQ(List().ExpandState(s), 2);
  EXPECT_EQ(SendMessageW(progress, PBM_GETRANGE, FALSE, 0), 101) << "expand all never sets the bar";
  prompt.answer = IDYES;
  SendMessageW(main, WM_COMMAND, MAKEWPARAM(IDM_EXPAND_ALL, 0), 0);
  EXPECT_EQ(List().ExpandState(s), 1);
  EXPECT_TRUE(Traced("[S] ﾉｰﾄﾞｺﾞｳｹｲ 1000 Over!! Σ(ﾟДﾟ;)"));
}

TEST_F(LayoutList, ExpansionCommandsNeedASelectedRow) {
  SendMessageW(main, WM_COMMAND, MAKEWPARAM(IDM_EXPAND, 0), 0);  // an empty list
  EXPECT_EQ(StatusText(StatusBar(), 0), "ﾚﾃﾞｨ");
  RegisterCopybook("r.cpy", {"01 R.", "05 A PIC X."});
  AnalyseAndWait();
  ListView_SetItemState(ListWindow(), -1, 0, LVIS_SELECTED);
  SendMessageW(main, WM_COMMAND, MAKEWPARAM(IDM_EXPAND, 0), 0);
  EXPECT_EQ(Names(), std::vector<std::string>{"R"});
}

// Pixels of drawn rows: the tree glyph, the data column, kind colours as
// backgrounds.
TEST_F(LayoutList, RowsAreDrawnInTheirColours) {
  RecreateWithSettings(
      "[UI]\r\nUseBackGroundColor=1\r\nStructColor=0x00C0E0FF\r\nDatacolumnColor=0x00E0FFE0\r\n"
      "[Analisys]\r\nDefaultExpandLevel=2\r\n");
  RegisterCopybook("r.cpy", {"01 R.", "05 G.", "10 A PIC X.", "05 C PIC X."});
  AnalyseAndWait();
  const int g = RowNamed("G");
  SelectRow(RowNamed("C"));
  Pump(50);
  const RECT row = RowRect(g);
  const int left = List().RowLeft(g);
  const int dpi = DpiOf(ListWindow());
  const int typeColumn = layout::Scaled(150, dpi) + layout::Scaled(240, dpi) + 20;
  EXPECT_EQ(PixelAt(ListWindow(), left + typeColumn, (row.top + row.bottom) / 2), RGB(0xFF, 0xE0, 0xC0))
      << "a group's background is its kind colour";
  const int dataColumn = layout::Scaled(150, dpi) + layout::Scaled(240, dpi) + layout::Scaled(80, dpi) +
                         layout::Scaled(90, dpi) + layout::Scaled(110, dpi) + 20;
  RECT client{};
  GetClientRect(ListWindow(), &client);
  if (left + dataColumn < client.right) {  // at a large scale the column lies beyond the test's window
    EXPECT_EQ(PixelAt(ListWindow(), left + dataColumn, row.top + 3), RGB(0xE0, 0xFF, 0xE0));
  }
  // G's own glyph: a line from its box down to the next sibling, in the shadow colour.
  const int size = List().GlyphSize();
  const int glyphBottom = row.top + (row.bottom - row.top - size) / 2 + size - 1;
  EXPECT_EQ(PixelAt(ListWindow(), GlyphPoint(g).x, glyphBottom), GetSysColor(COLOR_BTNSHADOW));
  SaveShot(main, "background-colours");
}

}  // namespace
}  // namespace rosk::test
