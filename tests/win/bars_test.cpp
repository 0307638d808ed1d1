/*
 * Drives a live main window through Win32 messages and checks the geometry and contents of its
 * status bar, docked pane, toolbar and a colour combo box. SetClientSize fixes the client area,
 * from which most expected pixel positions follow. Drag then plays a mouse gesture on the pane's
 * edge, and PaneInOwner reads the outcome in the main window's client coordinates, where it can be
 * compared with the splitter's margins. Expected sizes mix fixed pixels with system metrics and
 * DPI-scaled minimums, so a changed layout constant has to be followed through the sums in the
 * tests.
 */
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include "app/shell_ids.h"
#include "app/shell_objects.h"
#include "layout/dpi.h"
#include "shell/shell_layout.h"
#include "ui/bmp_toolbar.h"
#include "ui/colour_picker.h"
#include "ui/dpi.h"
#include "ui/png_bitmap.h"
#include "ui/prog_stbar.h"
#include "ui/wnd_splitter.h"
#include "win/gui_support.h"
#include "../../win/res/resource.h"

namespace rosk::test {
namespace {

using namespace rosk::win;

using Bars = MainWindowTest;

// Resizes the main window so that its client area is w x h.
void SetClientSize(HWND wnd, int w, int h) {
  RECT r{0, 0, w, h};
  // TRUE reserves room for a single menu row. The rectangle grows outwards from (0, 0), so left
  // and top turn negative and the outer size is a difference of edges.
  AdjustWindowRectEx(&r, static_cast<DWORD>(GetWindowLongPtrW(wnd, GWL_STYLE)), TRUE,
                     static_cast<DWORD>(GetWindowLongPtrW(wnd, GWL_EXSTYLE)));
  SetWindowPos(wnd, nullptr, 0, 0, r.right - r.left, r.bottom - r.top, SWP_NOZORDER | SWP_NOMOVE);
  RECT client{};
  GetClientRect(wnd, &client);
  // The second request adds just the shortfall: if 600 was wanted and the client area came out 580
  // high, the outer height grows by 20. This happens once, so a test that depends on the exact
  // size should still check it.
  if (client.right != w || client.bottom != h)  // a menu bar that wraps: ask again
    SetWindowPos(wnd, nullptr, 0, 0, r.right - r.left + (w - client.right), r.bottom - r.top + (h - client.bottom),
                 SWP_NOZORDER | SWP_NOMOVE);
}

// The window rectangle comes in screen coordinates; mapping it as two points converts both corners
// at once.
RECT PaneInOwner(HWND main, const CWndSplitter& splitter) {
  RECT r{};
  GetWindowRect(splitter.PaneWindow(), &r);
  MapWindowPoints(nullptr, main, reinterpret_cast<POINT*>(&r), 2);
  return r;
}

// Plays a whole left-button drag. The y values are relative to the pane's client area, so a
// negative one lies above the pane. SendMessageW returns after the message is handled, so the pane
// can be measured straight afterwards.
void Drag(HWND pane, int fromY, int toY) {
  SendMessageW(pane, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(20, fromY));
  // The casts keep the sign in 16 bits: -100 is packed as 0xFF9C, which reads back as -100 when
  // taken as a signed short.
  SendMessageW(pane, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(20, static_cast<WORD>(static_cast<short>(toY))));
  SendMessageW(pane, WM_LBUTTONUP, 0, MAKELPARAM(20, static_cast<WORD>(static_cast<short>(toY))));
}

TEST_F(Bars, StatusPartsEndAt40604080And100PerCentOfTheUsableWidth) {
  // The usable width is the client width less this allowance. Adding it to 1000 leaves exactly
  // 1000, so the percentages come out as 400, 600, 800 and 1000 without rounding.
  const int grip = GetSystemMetrics(SM_CXVSCROLL) + GetSystemMetrics(SM_CXEDGE);
  SetClientSize(main, 1000 + grip, 600);
  HWND status = GetDlgItem(main, kIdStatusBar);
  RECT client{};
  GetClientRect(status, &client);
  ASSERT_EQ(client.right, 1000 + grip);
  EXPECT_EQ(StatusEdges(status), (std::vector<int>{400, 600, 800, 1000}));
  // The progress bar sits in part 3, inset 2 at the top left and 3 at the bottom right.
  auto* bar = StatusBarOf(main);
  RECT progress{};
  GetWindowRect(bar->ProgressWindow(), &progress);
  // ProgressPartRect is compared in the status bar's own coordinates, so the screen rectangle is
  // mapped there first.
  MapWindowPoints(nullptr, status, reinterpret_cast<POINT*>(&progress), 2);
  const RECT& part = bar->ProgressPartRect();
  EXPECT_EQ(progress.left, part.left + 2);
  EXPECT_EQ(progress.top, part.top + 2);
  EXPECT_EQ(progress.right, part.right - 3);
  EXPECT_EQ(progress.bottom, part.bottom - 3);
}

TEST_F(Bars, PaneIsDockedAtTheBottomWithItsSavedHeightAndKeepsItOnResize) {
  auto* splitter = SplitterOf(main);
  RECT client{};
  GetClientRect(main, &client);
  RECT pane = PaneInOwner(main, *splitter);
  EXPECT_EQ(pane.bottom - pane.top, 170);
  // The pane ends above the strip that the bottom margin reserves, not at the client edge.
  EXPECT_EQ(pane.bottom, client.bottom - splitter->Margins().bottom);
  SetClientSize(main, 700, 500);
  pane = PaneInOwner(main, *splitter);
  EXPECT_EQ(pane.bottom - pane.top, 170);
  EXPECT_EQ(pane.right - pane.left, 700);
  // The output window leaves the 5-pixel edge free at the top.
  RECT inner{};
  GetWindowRect(splitter->InnerWindow(), &inner);
  MapWindowPoints(nullptr, splitter->PaneWindow(), reinterpret_cast<POINT*>(&inner), 2);
  EXPECT_EQ(inner.top, 5);
  // The bottom equals the pane's full height, so the output window is 165 pixels high: 170 less
  // the 5-pixel edge.
  EXPECT_EQ(inner.bottom, 170);
}

// The three drags build on each other: each starts from the height that the one before left
// behind.
TEST_F(Bars, DraggingTheEdgeStopsWhereTheListAndThePaneKeepTheirLeastHeights) {
  auto* splitter = SplitterOf(main);
  HWND pane = splitter->PaneWindow();
  RECT client{};
  GetClientRect(main, &client);
  const int top = splitter->Margins().top;
  const int bottom = client.bottom - splitter->Margins().bottom;
  RECT rebar{};
  GetWindowRect(GetDlgItem(main, kIdRebar), &rebar);
  EXPECT_EQ(top, rebar.bottom - rebar.top + GetSystemMetrics(SM_CYEDGE));
  const int dpi = DpiOf(main);
  // The list's scaled minimum is a height inside its borders, so an edge is added for the top and
  // one for the bottom.
  const int listRoom = layout::Scaled(kMinListHeight96, dpi) + 2 * GetSystemMetrics(SM_CYEDGE);
  const int paneLeast = layout::Scaled(kMinPaneHeight96, dpi);

  Drag(pane, 2, -3000);  // far above the rebar: the list keeps its least height
  // A capture left behind would keep sending mouse input to the pane after the button is up.
  EXPECT_EQ(GetCapture(), nullptr);
  EXPECT_FALSE(splitter->IsDragging());
  RECT r = PaneInOwner(main, *splitter);
  EXPECT_EQ(r.top, top + 4 + listRoom);
  EXPECT_EQ(r.bottom, bottom);
  // The stored size must match the clamped position, not the distance the mouse travelled.
  EXPECT_EQ(splitter->PaneSize(), bottom - (top + 4 + listRoom));
  RECT list{};
  GetWindowRect(GetDlgItem(main, kIdLayoutList), &list);
  EXPECT_GE(list.bottom - list.top, layout::Scaled(kMinListHeight96, dpi));

  Drag(pane, 2, 3000);  // far below: the pane keeps its least height, its tabs stay below the list
  r = PaneInOwner(main, *splitter);
  EXPECT_EQ(r.top, bottom - paneLeast);
  EXPECT_EQ(splitter->PaneSize(), paneLeast);

  Drag(pane, 2, -100);  // an ordinary drag puts the top where the button was let go
  r = PaneInOwner(main, *splitter);
  // The pointer goes from 2 to -100, a way of 102 pixels, yet the top moves by 100: the edge lands
  // at the pointer, and the grab offset is not carried along.
  EXPECT_EQ(r.top, bottom - paneLeast - 100);
  EXPECT_EQ(splitter->PaneSize(), paneLeast + 100);
}

TEST_F(Bars, ASmallWindowKeepsListAndPaneAndGivesThePaneBackWhenItGrows) {
  auto* splitter = SplitterOf(main);
  MINMAXINFO limits{};
  // Asking by message yields the limits that Windows itself would apply to a user's resize.
  SendMessageW(main, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&limits));
  RECT window{};
  GetWindowRect(main, &window);
  EXPECT_GT(limits.ptMinTrackSize.y, 250) << "toolbar, least list, least pane and status bar";
  EXPECT_LT(limits.ptMinTrackSize.y, window.bottom - window.top);
  EXPECT_GE(limits.ptMinTrackSize.x, layout::Scaled(kMinClientWidth96, DpiOf(main)));

  // Smaller than the minimum (a program may do it; a user's drag cannot).
  SetClientSize(main, 500, 260);
  RECT list{};
  GetWindowRect(GetDlgItem(main, kIdLayoutList), &list);
  RECT rebar{};
  GetWindowRect(GetDlgItem(main, kIdRebar), &rebar);
  RECT pane = PaneInOwner(main, *splitter);
  EXPECT_GE(pane.bottom - pane.top, layout::Scaled(kMinPaneHeight96, DpiOf(main)));
  EXPECT_GE(pane.top, rebar.bottom - rebar.top) << "the pane's tabs never slide under the toolbar";
  SetClientSize(main, 700, 600);
  // Squeezing the pane must not overwrite the wanted height; otherwise it would stay small after
  // the window grows.
  EXPECT_EQ(splitter->PaneSize(), 170) << "the wanted height comes back";
  GetWindowRect(GetDlgItem(main, kIdLayoutList), &list);
  EXPECT_GE(list.bottom - list.top, layout::Scaled(kMinListHeight96, DpiOf(main)));
}

TEST_F(Bars, ToolbarHasFiveButtonsBetweenSeparatorsWithTheirTooltips) {
  HWND toolbar = GetDlgItem(GetDlgItem(main, kIdRebar), kIdMainToolbar);
  ASSERT_NE(toolbar, nullptr);
  ASSERT_EQ(SendMessageW(toolbar, TB_BUTTONCOUNT, 0, 0), 9);
  struct Expect {
    int command;
    bool dropDown;
    const char* tip;
  };
  const Expect expected[] = {
      {IDM_NEW_ANALYSIS, false, "解析結果を消去し初期状態にします"},
      {IDM_OPEN_SOURCES, true, "COBOLソースファイルを開きます"},
      {IDM_START_ANALYSIS, true, "ソース一覧に設定されているCOBOLソースを連結して解析します"},
      {IDM_OPEN_DATA_FILE, false, "データファイルを開きます"},
      {IDM_SEARCH, false, "解析結果から変数名を検索します"},
  };
  // Buttons sit at the even positions 0 to 8 and separators at the odd ones, so i / 2 gives the
  // index into the table: position 6 is entry 3, the data file button.
  for (int i = 0; i < 9; ++i) {
    TBBUTTON b{};
    SendMessageW(toolbar, TB_GETBUTTON, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&b));
    if (i % 2 == 1) {
      EXPECT_TRUE(b.fsStyle & BTNS_SEP) << "position " << i;
      continue;
    }
    const Expect& e = expected[i / 2];
    EXPECT_EQ(b.idCommand, e.command);
    // Image order follows button order, so moving a button means moving its cell in the strip as
    // well.
    EXPECT_EQ(b.iBitmap, i / 2);
    EXPECT_EQ((b.fsStyle & BTNS_DROPDOWN) != 0, e.dropDown) << e.command;
    // The tips follow the buttons to where the separators moved them.
    EXPECT_EQ(ToolbarTipAt(toolbar, e.command), e.tip);
  }
  // Without this extended style a BTNS_DROPDOWN button has no separate arrow to click.
  EXPECT_TRUE(SendMessageW(toolbar, TB_GETEXTENDEDSTYLE, 0, 0) & TBSTYLE_EX_DRAWDDARROWS);
  HIMAGELIST images = reinterpret_cast<HIMAGELIST>(SendMessageW(toolbar, TB_GETIMAGELIST, 0, 0));
  ASSERT_NE(images, nullptr);
  // The strip is 240 pixels wide, and 240 / 48 gives five cells.
  EXPECT_EQ(ImageList_GetImageCount(images), 5);
  int w = 0;
  int h = 0;
  ImageList_GetIconSize(images, &w, &h);
  EXPECT_EQ(w, 48);
  EXPECT_EQ(h, 48);
  EXPECT_NE(SendMessageW(toolbar, TB_GETDISABLEDIMAGELIST, 0, 0), 0);
}

TEST_F(Bars, PngResourcesLoadAsTopDown32BitBitmaps) {
  struct Png {
    int resource;
    int width;
    int height;
  };
  const Png pngs[] = {{IDP_MAIN_TOOLBAR, 240, 48},
                      {IDP_MAIN_TOOLBAR_DISABLED, 240, 48},
                      {IDP_EDIT_TOOLBAR, 48, 16},
                      {IDP_FILE_KINDS, 168, 48}};
  for (const Png& p : pngs) {
    HBITMAP bitmap = LoadPngBitmap(GetModuleHandleW(nullptr), p.resource);
    ASSERT_NE(bitmap, nullptr) << p.resource;
    DIBSECTION dib{};
    // GetObjectW fills a whole DIBSECTION only for a bitmap that is a DIB section; for other
    // bitmaps it returns the smaller size of a BITMAP. The assertion therefore also proves that
    // the pixels can be reached through bmBits.
    ASSERT_EQ(GetObjectW(bitmap, sizeof dib, &dib), static_cast<int>(sizeof dib));
    EXPECT_EQ(dib.dsBm.bmWidth, p.width);
    EXPECT_EQ(dib.dsBm.bmHeight, p.height);
    EXPECT_EQ(dib.dsBm.bmBitsPixel, 32);
    // The caller owns the bitmap that the loader returns.
    DeleteObject(bitmap);
  }
  // Rows run top-down and pixels are BGRA: (33, 10) of the first image is
  // the opaque yellow of its folded corner.
  HBITMAP strip = LoadPngBitmap(GetModuleHandleW(nullptr), IDP_MAIN_TOOLBAR);
  DIBSECTION dib{};
  GetObjectW(strip, sizeof dib, &dib);
  // Row 10 starts at 10 times the stride and a pixel takes 4 bytes: with 240 pixels to a row that
  // is 10 * 960 + 33 * 4 = 9732. A bottom-up bitmap would have another row at this offset.
  const auto* pixel = static_cast<const unsigned char*>(dib.dsBm.bmBits) + 10 * dib.dsBm.bmWidthBytes + 33 * 4;
  EXPECT_EQ(pixel[0], 84);
  EXPECT_EQ(pixel[1], 180);
  EXPECT_EQ(pixel[2], 218);
  EXPECT_EQ(pixel[3], 255);
  DeleteObject(strip);
  EXPECT_EQ(LoadPngBitmap(GetModuleHandleW(nullptr), 9999), nullptr);
  EXPECT_EQ(LoadPngBitmap(GetModuleHandleW(nullptr), IDB_ITEM_TYPES), nullptr);  // a bitmap, not a PNG
}

TEST_F(Bars, AStripThatIsNoMultipleOfTheCellGivesWholeCellsOnly) {
  CBmpToolbar toolbar(GetModuleHandleW(nullptr), main, L"");
  ASSERT_NE(toolbar.Create(9001, WS_CHILD | TBSTYLE_FLAT), nullptr);
  // 240 / 56 is 4 with 16 pixels left over, and those must not become a fifth, partial image.
  ASSERT_EQ(toolbar.SetImages(56, IDP_MAIN_TOOLBAR, CBmpToolbar::kNormalImages), 1);
  EXPECT_EQ(toolbar.ImageCount(), 4);
  HIMAGELIST images = reinterpret_cast<HIMAGELIST>(SendMessageW(toolbar.Window(), TB_GETIMAGELIST, 0, 0));
  EXPECT_EQ(ImageList_GetImageCount(images), 4);
  // The load has to fail before the old list is replaced, or the buttons would lose their
  // pictures.
  EXPECT_EQ(toolbar.SetImages(48, 9999, CBmpToolbar::kNormalImages), 0);  // no such PNG: the list stays
  EXPECT_EQ(ImageList_GetImageCount(reinterpret_cast<HIMAGELIST>(SendMessageW(toolbar.Window(), TB_GETIMAGELIST, 0, 0))), 4);
}

TEST_F(Bars, ColourPickerFindsPaletteColoursOrMakesTheCustomOne) {
  HWND combo = CreateWindowExW(0, WC_COMBOBOXW, L"", WS_CHILD | CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED, 0, 0, 200, 300,
                               main, nullptr, GetModuleHandleW(nullptr), nullptr);
  ASSERT_NE(combo, nullptr);
  FillColourPicker(combo, RGB(80, 0, 0));
  // Sixteen palette colours take the indexes 0 to 15, and the custom entry is always last, at 16.
  ASSERT_EQ(SendMessageW(combo, CB_GETCOUNT, 0, 0), 17);
  EXPECT_EQ(SendMessageW(combo, CB_GETITEMDATA, 16, 0), 0);  // a palette colour leaves the custom entry black
  EXPECT_EQ(SelectColour(combo, RGB(80, 0, 0)), 4);          // 茶色
  EXPECT_EQ(SendMessageW(combo, CB_GETCURSEL, 0, 0), 4);
  // RGB(1, 2, 3) is not in the palette, so the custom entry takes on the colour and its index is
  // returned.
  EXPECT_EQ(SelectColour(combo, RGB(1, 2, 3)), 16);
  EXPECT_EQ(static_cast<COLORREF>(SendMessageW(combo, CB_GETITEMDATA, 16, 0)), RGB(1, 2, 3));
  // Filling again with a colour outside the palette sets the custom entry at once, without a call
  // to SelectColour.
  FillColourPicker(combo, RGB(1, 2, 3));
  EXPECT_EQ(static_cast<COLORREF>(SendMessageW(combo, CB_GETITEMDATA, 16, 0)), RGB(1, 2, 3));
  DestroyWindow(combo);
}

}  // namespace
}  // namespace rosk::test
