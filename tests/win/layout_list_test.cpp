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
  // GetDlgItem searches direct children only. The output window inside the splitter pane carries
  // the id 2001 too, and is not found from `main`.
  HWND list = GetDlgItem(main, 2001);
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list, ListWindow());
  EXPECT_EQ(static_cast<CAnalysisList*>(GetPropW(main, L"CAnalstClass_Inst"))->Window(), list);
  // With LVS_OWNERDATA the control stores no row texts and asks its parent for them, and with
  // LVS_OWNERDRAWFIXED the parent draws each row. Losing either flag would leave the program's own
  // rows and colours out of the control.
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
    // LVM_GETCOLUMNW fills in just the fields named in `mask` and copies the header into the
    // caller's buffer, so the buffer and its size in characters must be set before the call.
    wchar_t text[64] = {};
    LVCOLUMNW column{};
    column.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_FMT;
    column.pszText = text;
    column.cchTextMax = 64;
    ASSERT_TRUE(SendMessageW(list, LVM_GETCOLUMNW, static_cast<WPARAM>(c), reinterpret_cast<LPARAM>(&column)));
    EXPECT_EQ(Narrow(text), columns[c].header);
    EXPECT_EQ(column.cx, layout::Scaled(columns[c].width, DpiOf(list))) << "96-dpi widths at the list's scale";
    // `fmt` can hold image and other flags beside the alignment, so the comparison keeps the
    // justify bits alone.
    EXPECT_EQ(column.fmt & LVCFMT_JUSTIFYMASK, columns[c].format) << c;
  }
  EXPECT_TRUE(prompt.texts.empty()) << "the icons loaded";
}

TEST_F(LayoutList, GlyphsFollowTheHeaderAndRowsAreAtLeastThatHigh) {
  RECT header{};
  GetClientRect(List().Header(), &header);
  const int size = layout::TreeGlyphSize(header.bottom);
  EXPECT_EQ(List().GlyphSize(), size);
  // An odd size has a single middle pixel: 15, for example, leaves 7 on each side of it.
  EXPECT_EQ(size % 2, 1);
  int cx = 0;
  int cy = 0;
  ImageList_GetIconSize(List().Glyphs(), &cx, &cy);
  EXPECT_EQ(cx, size);
  EXPECT_EQ(ImageList_GetImageCount(List().Glyphs()), 16);
  // The control must hold the very image list that List() reports. Comparing handles catches a
  // list that was rebuilt but not given to the control.
  EXPECT_EQ(reinterpret_cast<HIMAGELIST>(SendMessageW(ListWindow(), LVM_GETIMAGELIST, LVSIL_SMALL, 0)),
            List().Glyphs());

  // The glyph size is derived from the header's height, so the header is measured again after the
  // font change before the two are compared.
  List().SetListFont(24, "MS Gothic");  // a taller header, bigger glyphs
  GetClientRect(List().Header(), &header);
  EXPECT_EQ(List().GlyphSize(), layout::TreeGlyphSize(header.bottom));
  EXPECT_GT(List().GlyphSize(), size);

  RegisterCopybook("r.cpy", {"01 R.", "05 A PIC X."});
  AnalyseAndWait();
  // Row heights can be measured once there is a row, hence the copybook after the font change. A
  // row lower than the glyph would cut the tree lines.
  EXPECT_GE(RowRect(0).bottom - RowRect(0).top, List().GlyphSize());
}

// Keys in the list go through the list's notifications to the commands.
TEST_F(LayoutList, KeysOpenAndCloseGroups) {
  // R holds G and C, and G holds A and B. The analysis leaves R closed, so the first list of names
  // is R alone.
  RegisterCopybook("r.cpy", {"01 R.", "05 G.", "10 A PIC X.", "10 B PIC X.", "05 C PIC 9."});
  AnalyseAndWait();
  ASSERT_EQ(Names(), std::vector<std::string>{"R"});
  SelectRow(0);
  // Right on a closed group opens it and leaves the selection on it. The same key on the open
  // group then moves to row 1, which is G, and a third press opens G.
  Key(VK_RIGHT);
  EXPECT_EQ(Names(), (std::vector<std::string>{"R", "G", "C"}));
  EXPECT_EQ(List().SelectedRow(), 0);
  EXPECT_EQ(StatusText(StatusBar(), 0), "ﾚﾃﾞｨ") << "the command's status text goes back";
  Key(VK_RIGHT);
  EXPECT_EQ(List().SelectedRow(), 1) << "Right on an open group moves down";
  Key(VK_RIGHT);
  EXPECT_EQ(Names(), (std::vector<std::string>{"R", "G", "A", "B", "C"}));
  // Closing G keeps the selection on its row, so the next Left finds a closed group and goes to
  // the parent, R at row 0.
  Key(VK_LEFT);
  EXPECT_EQ(Names(), (std::vector<std::string>{"R", "G", "C"}));
  Key(VK_LEFT);
  EXPECT_EQ(List().SelectedRow(), 0) << "Left on a closed group moves up";
  Key(VK_RETURN);
  EXPECT_EQ(Names(), std::vector<std::string>{"R"}) << "Enter toggles a group";
  // Opens R again so that C has a row to select. G was closed before R was, and stays closed: the
  // names after the dialog are R, G, C.
  Key(VK_RETURN);
  SelectRow(RowNamed("C"));
  // Presses the property sheet's own Cancel button by message, so the sheet closes without
  // applying anything.
  const auto close = [](HWND sheet) { SendMessageW(sheet, PSM_PRESSBUTTON, PSBTN_CANCEL, 0); };
  EXPECT_TRUE(WithDialog("C のﾌﾟﾛﾊﾟﾃｨ", [this] { Key(VK_RETURN); }, close)) << "Enter on an item shows its properties";
  EXPECT_EQ(Names(), (std::vector<std::string>{"R", "G", "C"}));
  EXPECT_TRUE(prompt.texts.empty());
}

TEST_F(LayoutList, ClickOnTheGlyphTogglesAndDoubleClickActivates) {
  RegisterCopybook("r.cpy", {"01 R.", "05 G.", "10 A PIC X.", "05 C PIC X."});
  AnalyseAndWait();
  // Both messages are posted before any runs, because a list view's button-down handling can wait
  // for the button-up. The up must already be in the queue when Pump starts.
  auto click = [this](UINT down, POINT at) {
    PostMessageW(ListWindow(), down, MK_LBUTTON, MAKELPARAM(at.x, at.y));
    PostMessageW(ListWindow(), WM_LBUTTONUP, 0, MAKELPARAM(at.x, at.y));
    Pump(100);
  };
  click(WM_LBUTTONDOWN, NamePoint(0));
  EXPECT_EQ(Names(), std::vector<std::string>{"R"}) << "a click beside the glyph opens nothing";
  click(WM_LBUTTONDOWN, GlyphPoint(0));
  EXPECT_EQ(Names(), (std::vector<std::string>{"R", "G", "C"}));
  // Row 0 stays where it is when its children appear below it, so the same glyph point closes the
  // group again.
  click(WM_LBUTTONDOWN, GlyphPoint(0));
  EXPECT_EQ(Names(), std::vector<std::string>{"R"});

  click(WM_LBUTTONDOWN, NamePoint(0));
  // Windows makes double-clicks out of real mouse input, not out of posted button-downs, so the
  // test posts WM_LBUTTONDBLCLK itself after a first ordinary click.
  click(WM_LBUTTONDBLCLK, NamePoint(0));
  EXPECT_EQ(Names(), (std::vector<std::string>{"R", "G", "C"})) << "double-click on a group toggles it";
  // R is open and G closed at this point, so C is found at row 2. The row is kept because the
  // lambda below needs it again.
  const int c = RowNamed("C");
  click(WM_LBUTTONDOWN, NamePoint(c));
  EXPECT_TRUE(WithDialog("C のﾌﾟﾛﾊﾟﾃｨ", [&] { click(WM_LBUTTONDBLCLK, NamePoint(c)); },
                         [](HWND sheet) { SendMessageW(sheet, PSM_PRESSBUTTON, PSBTN_CANCEL, 0); }))
      << "double-click on an item shows its properties";
  EXPECT_EQ(Names(), (std::vector<std::string>{"R", "G", "C"}));
  EXPECT_TRUE(prompt.texts.empty());
}

TEST_F(LayoutList, TheContextMenuFollowsTheRowAndItsChoiceRuns) {
  // EMPTY has no PICTURE and the next item has the same level, 05, so it is a group with nothing
  // below it.
  RegisterCopybook("r.cpy", {"01 R.", "05 EMPTY.", "05 A PIC X."});
  AnalyseAndWait();
  SelectRow(0);
  prompt.menuChoice = IDM_EXPAND;
  Key(VK_APPS);
  ASSERT_EQ(prompt.menus.size(), 1u);
  EXPECT_EQ(prompt.menus[0].firstCommand, IDM_EXPAND) << "Tree Expand Popup";
  EXPECT_EQ(prompt.menus[0].defaultCommand, IDM_EXPAND);
  // The menu opens 36 pixels right of the row's left edge and 6 below its top, in screen
  // coordinates. A corner at (100, 200) gives (136, 206).
  POINT corner{RowRect(0).left, RowRect(0).top};
  ClientToScreen(ListWindow(), &corner);
  EXPECT_EQ(prompt.menus[0].at.x, corner.x + 36);
  EXPECT_EQ(prompt.menus[0].at.y, corner.y + 6);
  EXPECT_EQ(Names(), (std::vector<std::string>{"R", "EMPTY", "A"})) << "the chosen command ran";

  // The request the key leaves behind opens no second menu.
  SendMessageW(main, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(ListWindow()), MAKELPARAM(-1, -1));
  // A position of (-1, -1) is how Windows marks a context menu asked for by keyboard. The Apps key
  // has already been answered, so the count must stay at 1.
  EXPECT_EQ(prompt.menus.size(), 1u);

  // A choice of 0 means the menu was dismissed, so the next menus are recorded without running a
  // command and the tree keeps its state.
  prompt.menuChoice = 0;
  // A real position, as from the mouse, is already in screen coordinates and is used as it is. R
  // was opened above, so now the collapse menu comes up.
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
  // Each occurrence gets a row of its own: T gives 101 rows under R, just over a hundred, and U
  // gives 1,001 under S.
  RegisterCopybook("r.cpy", {"01 R.", "05 T OCCURS 101 PIC X.", "01 S.", "05 U OCCURS 1001 PIC X."});
  AnalyseAndWait();
  HWND progress = GetDlgItem(StatusBar(), 1005);
  SelectRow(0);
  SendMessageW(main, WM_COMMAND, MAKEWPARAM(IDM_EXPAND, 0), 0);
  // With FALSE, PBM_GETRANGE returns the upper limit. The bar keeps its range and position after
  // it is hidden, so both can be read once the command has ended.
  EXPECT_EQ(SendMessageW(progress, PBM_GETRANGE, FALSE, 0), 101);
  EXPECT_EQ(SendMessageW(progress, PBM_GETPOS, 0, 0), 101) << "stepped once per row";
  EXPECT_FALSE(IsWindowVisible(progress));
  // R, its 101 occurrences of T and the closed S make 1 + 101 + 1 = 103 rows.
  EXPECT_EQ(ListViewRows(ListWindow()), 103);

  // Expand all asks before a big expansion; No leaves it closed.
  const int s = RowNamed("S");
  SelectRow(s);
  prompt.answer = IDNO;
  SendMessageW(main, WM_COMMAND, MAKEWPARAM(IDM_EXPAND_ALL, 0), 0);
  ASSERT_EQ(prompt.texts, std::vector<std::string>{"展開するにはかなり時間がかかりそうです\n続行しますか？"});
  EXPECT_EQ(prompt.captions[0], "警告");
  // Comparing with the whole mask requires both flags. A plain truth test would pass with one of
  // them.
  EXPECT_EQ(prompt.types[0] & (MB_YESNO | MB_ICONWARNING), static_cast<UINT>(MB_YESNO | MB_ICONWARNING));
  // ExpandState gives 2 for the group that stayed closed and 1 for the same group once the answer
  // is Yes.
  EXPECT_EQ(List().ExpandState(s), 2);
  EXPECT_EQ(SendMessageW(progress, PBM_GETRANGE, FALSE, 0), 101) << "a refused expand all leaves the bar";
  prompt.answer = IDYES;
  SendMessageW(main, WM_COMMAND, MAKEWPARAM(IDM_EXPAND_ALL, 0), 0);
  EXPECT_EQ(List().ExpandState(s), 1);
  EXPECT_EQ(SendMessageW(progress, PBM_GETRANGE, FALSE, 0), 1001) << "expand all moves the bar over the subtree";
  EXPECT_EQ(SendMessageW(progress, PBM_GETPOS, 0, 0), 1001);
  EXPECT_FALSE(IsWindowVisible(progress));
  EXPECT_TRUE(Traced("[S] ﾉｰﾄﾞｺﾞｳｹｲ 1000 Over!! Σ(ﾟДﾟ;)"));
}

// 全て展開 from the popup menu on a record of 9,001 items: Esc pressed while
// it runs stops it after a bunch of rows, and the key goes no further (no
// question to stop an analysis); the progress bar is drawn while it runs.
TEST_F(LayoutList, EscStopsExpandAllWhileTheBarMoves) {
  // R is one row and each of the 3,000 A brings itself, B and C, so the full tree has 1 + 3000 × 3
  // = 9,001 rows.
  RegisterCopybook("r.cpy", {"01 R.", "05 A OCCURS 3000.", "10 B PIC X.", "10 C PIC X."});
  AnalyseAndWait();
  HWND progress = GetDlgItem(StatusBar(), 1005);
  struct Paints {
    int count = 0;
    int position = 0;
    std::string status;
  } paints;
  // A subclass procedure is a plain function pointer, so the lambda captures nothing and reaches
  // `paints` through the reference data.
  const auto watch = [](HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR data) -> LRESULT {
    // The bar paints itself first, so the position read afterwards and the picture belong to a bar
    // that has been drawn.
    const LRESULT result = DefSubclassProc(wnd, msg, wParam, lParam);
    if (msg == WM_PAINT) {
      auto& p = *reinterpret_cast<Paints*>(data);
      const int position = static_cast<int>(SendMessageW(wnd, PBM_GETPOS, 0, 0));
      if (p.count++ == 0) p.position = position;
      // Taken once, at the first paint from half of the 9,000 rows on: the status text filled in
      // here stops later paints from entering.
      if (position >= 4500 && p.status.empty()) {
        p.status = StatusText(GetParent(wnd), 0);
        // What reaches the screen: the surfaces are flushed when a look at
        // the queue finds nothing, as the expansion's own looks do.
        Sleep(60);
        MSG none;
        // The filter matches one message number, the last of the WM_APP range, and PM_NOREMOVE
        // takes nothing out, so messages waiting for the expansion stay in the queue.
        PeekMessageW(&none, nullptr, WM_APP + 0x3FFF, WM_APP + 0x3FFF, PM_NOREMOVE);
        SaveShotAsDrawn(GetAncestor(wnd, GA_ROOT), "expand-all-progress");
      }
    }
    return result;
  };
  SetWindowSubclass(progress, watch, 1, reinterpret_cast<DWORD_PTR>(&paints));
  SelectRow(0);
  prompt.answer = IDYES;
  prompt.menuChoice = IDM_EXPAND_ALL;
  // Esc is queued before the menu request is sent. The request runs directly in this call, so the
  // key is still waiting when the expansion looks at the queue.
  PostMessageW(ListWindow(), WM_KEYDOWN, VK_ESCAPE, 0x00010001);
  SendMessageW(main, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(ListWindow()), MAKELPARAM(200, 150));
  // `paints` lives on this stack frame, so the subclass must be gone before the test returns and
  // the bar paints again.
  RemoveWindowSubclass(progress, watch, 1);
  ASSERT_EQ(prompt.menus.size(), 1u);
  const int stopped = ListViewRows(ListWindow());
  // Esc was waiting from the start and still more than 4,096 rows opened, so the key is noticed
  // between bunches of rows and not at each one.
  EXPECT_GT(stopped, 4096);
  EXPECT_LT(stopped, 9001) << "stopped before the end";
  EXPECT_TRUE(Traced("Σ(ﾟДﾟ;) ﾁｭｳｼ!?"));
  EXPECT_EQ(prompt.texts, std::vector<std::string>{"展開するにはかなり時間がかかりそうです\n続行しますか？"})
      << "Esc asked nothing else";
  MSG msg;
  // The range covers all the keyboard messages, so a WM_CHAR made from the Esc would fail this as
  // well as the key itself.
  EXPECT_FALSE(PeekMessageW(&msg, nullptr, WM_KEYFIRST, WM_KEYLAST, PM_NOREMOVE)) << "the key was taken";
  EXPECT_GE(paints.count, 1) << "the bar was drawn during the expansion";
  EXPECT_GT(paints.position, 0);
  EXPECT_LT(paints.position, 9000) << "drawn before the end";
  // The status was read during a paint at position 4,500 or later, so this also proves that the
  // bar was drawn in the second half.
  EXPECT_EQ(paints.status, "全て展開します...");
  EXPECT_FALSE(IsWindowVisible(progress));
  EXPECT_EQ(StatusText(StatusBar(), 0), "ﾚﾃﾞｨ");

  // Not pressed again, the same command opens the rest.
  SendMessageW(main, WM_COMMAND, MAKEWPARAM(IDM_EXPAND_ALL, 0), 0);
  EXPECT_EQ(ListViewRows(ListWindow()), 9001);
  // The list ends with A, B, C of the last occurrence. Counting three back from 9,001 gives row
  // 8,998, that last A.
  EXPECT_EQ(List().ExpandState(ListViewRows(ListWindow()) - 3), 1) << "the last A is open";
  SaveShot(main, "expand-all-done");
}

// A close request waiting while 全て展開 runs stops it, and the window then
// closes.
TEST_F(LayoutList, ACloseRequestStopsExpandAll) {
  RegisterCopybook("r.cpy", {"01 R.", "05 A OCCURS 3000.", "10 B PIC X.", "10 C PIC X."});
  AnalyseAndWait();
  SelectRow(0);
  prompt.answer = IDYES;
  // The close request is posted and the expansion command sent, so the command starts first and
  // finds the request waiting in the queue.
  PostMessageW(main, WM_SYSCOMMAND, SC_CLOSE, 0);
  SendMessageW(main, WM_COMMAND, MAKEWPARAM(IDM_EXPAND_ALL, 0), 0);
  EXPECT_LT(ListViewRows(ListWindow()), 9001);
  EXPECT_TRUE(PumpUntil([&] { return !IsWindow(main); })) << "the close went on";
}

TEST_F(LayoutList, ExpansionCommandsNeedASelectedRow) {
  SendMessageW(main, WM_COMMAND, MAKEWPARAM(IDM_EXPAND, 0), 0);  // an empty list
  EXPECT_EQ(StatusText(StatusBar(), 0), "ﾚﾃﾞｨ");
  RegisterCopybook("r.cpy", {"01 R.", "05 A PIC X."});
  AnalyseAndWait();
  // Index -1 addresses all the rows, and a state of 0 under the LVIS_SELECTED mask clears the
  // selection. The command must then leave R closed.
  ListView_SetItemState(ListWindow(), -1, 0, LVIS_SELECTED);
  SendMessageW(main, WM_COMMAND, MAKEWPARAM(IDM_EXPAND, 0), 0);
  EXPECT_EQ(Names(), std::vector<std::string>{"R"});
}

// Pixels of drawn rows: the tree glyph, the data column, kind colours as
// backgrounds.
TEST_F(LayoutList, RowsAreDrawnInTheirColours) {
  // The test opens no group itself, so DefaultExpandLevel has to give G and C their rows. The
  // colours are set here to make the expected pixels known.
  RecreateWithSettings(
      "[UI]\r\nUseBackGroundColor=1\r\nStructColor=0x00C0E0FF\r\nDatacolumnColor=0x00E0FFE0\r\n"
      "[Analisys]\r\nDefaultExpandLevel=2\r\n");
  RegisterCopybook("r.cpy", {"01 R.", "05 G.", "10 A PIC X.", "05 C PIC X."});
  AnalyseAndWait();
  const int g = RowNamed("G");
  // The selection goes to C so that G's row is drawn in its own colours and not as a selected row.
  SelectRow(RowNamed("C"));
  Pump(50);
  const RECT row = RowRect(g);
  const int left = List().RowLeft(g);
  const int dpi = DpiOf(ListWindow());
  // Column widths before the type column add up to 150 + 240 = 390 at 96 dpi. Twenty more lands at
  // 410, inside the 80 pixels of that column.
  const int typeColumn = layout::Scaled(150, dpi) + layout::Scaled(240, dpi) + 20;
  const RowColours colours = List().Model().Colours(List().NodeOfRow(g));
  EXPECT_EQ(PixelAt(ListWindow(), left + typeColumn, (row.top + row.bottom) / 2), colours.background)
      << "a group's background is a light tint of its kind colour";
  // 4.5 to 1 is the usual accessibility minimum for the contrast of normal text.
  EXPECT_GE(ContrastRatio(colours.text, colours.background), 4.5);
  const int dataColumn = layout::Scaled(150, dpi) + layout::Scaled(240, dpi) + layout::Scaled(80, dpi) +
                         layout::Scaled(90, dpi) + layout::Scaled(110, dpi) + 20;
  RECT client{};
  GetClientRect(ListWindow(), &client);
  if (left + dataColumn < client.right) {  // at a large scale the column lies beyond the test's window
    // The setting 0x00E0FFE0 has equal red and blue parts, so the expected colour is the same in
    // either byte order.
    EXPECT_EQ(PixelAt(ListWindow(), left + dataColumn, row.top + 3), RGB(0xE0, 0xFF, 0xE0));
  }
  // G's own glyph: a line from its box down to the next sibling, in the shadow colour.
  const int size = List().GlyphSize();
  // The glyph is centred in the row. In a row 21 high a glyph of 15 starts at 3, and its last
  // pixel line is 3 + 15 - 1 = 17.
  const int glyphBottom = row.top + (row.bottom - row.top - size) / 2 + size - 1;
  EXPECT_EQ(PixelAt(ListWindow(), GlyphPoint(g).x, glyphBottom), GetSysColor(COLOR_BTNSHADOW));
  SaveShot(main, "background-colours");
}

// 背景色として使用する with the default colours: every row of a copybook
// with groups, OCCURS, REDEFINES and packed items reads well, and an
// OCCURS of packed items is not drawn as a supplied one.
TEST_F(LayoutList, BackgroundColoursKeepEveryRowReadable) {
  RecreateWithSettings("[UI]\r\nUseBackGroundColor=1\r\n");
  Register({SourcePath("examples/customer.cpy")});
  AnalyseAndWait();
  List().ExpandAll(0);
  ListView_SetItemState(ListWindow(), -1, 0, LVIS_SELECTED);
  const LayoutColours& colours = List().Model().Colors;
  int tinted = 0;
  for (int row = 0; row < List().RowCount(); ++row) {
    const int node = List().NodeOfRow(row);
    const RowColours c = List().Model().Colours(node);
    EXPECT_GE(ContrastRatio(c.text, c.background), 4.5) << ListViewText(ListWindow(), row, 1);
    const CBLITEM& item = *List().Model().Node(node).Item;
    if (item.Completion == 0) {
      EXPECT_NE(List().Model().KindColour(node), colours.SupplementationColor) << ListViewText(ListWindow(), row, 1);
    }
    // The comparison adds 1 for each row whose background differs from the plain one. The check
    // after the loop keeps the test from passing on a list without tints.
    tinted += c.background != colours.BackColor;
  }
  EXPECT_GT(tinted, 3);
  // Narrows the last column, the data column, after the checks are done, so it affects the picture
  // alone.
  SendMessageW(ListWindow(), LVM_SETCOLUMNWIDTH, 5, 120);
  SaveShot(main, "background-colour-mode");
}

// From 12 to 9 points the header grows lower: what it showed below its new
// bottom is painted over by the rows, not left behind.
TEST_F(LayoutList, ASmallerFontLeavesNoHeaderBehind) {
  RegisterCopybook("r.cpy", {"01 R.", "05 A PIC X.", "05 B PIC X."});
  AnalyseAndWait();
  List().ExpandAll(0);
  List().SetListFont(12, "MS Gothic");
  Pump(100);
  RECT tallHeader{};
  GetClientRect(List().Header(), &tallHeader);
  List().SetListFont(9, "MS Gothic");
  // Without a selection row 0 is drawn in its own background, the colour the strip is compared
  // with.
  ListView_SetItemState(ListWindow(), -1, 0, LVIS_SELECTED);
  Pump(100);
  RECT header{};
  GetClientRect(List().Header(), &header);
  // If the header did not shrink there would be no strip to look at, and the loop below would pass
  // without checking a pixel.
  ASSERT_LT(header.bottom, tallHeader.bottom);
  // Adds up the first four column widths to get a point 5 pixels into the fifth column.
  int x = List().RowLeft(0) + 5;
  for (int c = 0; c < 4; ++c) x += static_cast<int>(SendMessageW(ListWindow(), LVM_GETCOLUMNWIDTH, c, 0));
  const COLORREF background = List().Model().Colours(List().NodeOfRow(0)).background;
  for (int y = header.bottom + 1; y < tallHeader.bottom; ++y)
    EXPECT_EQ(PixelAt(ListWindow(), x, y), background) << "y " << y << " still shows the old header";
  SaveShot(main, "header-after-smaller-font");
}

}  // namespace
}  // namespace rosk::test
