// The main window at the monitor's scale: sizes the code gives in 96-dpi
// pixels come out scaled, at start and when the window moves to a monitor
// of another scale; screenshots at the scale the tests run under.
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include <string>

#include "app/analysis_list.h"
#include "app/main_wnd.h"
#include "app/output_wnd.h"
#include "app/shell_objects.h"
#include "layout/dpi.h"
#include "ui/bmp_toolbar.h"
#include "ui/dlg_bar.h"
#include "ui/dpi.h"
#include "win/analysis_support.h"

namespace rosk::test {
namespace {

using namespace rosk::win;

class Scale : public AnalysedWindowTest {
 protected:
  void Analyse() {
    RegisterCopybook("customer.cpy", {"01 CUSTOMER.", "   05 KEY.", "      10 BRANCH PIC 9(3).",
                                      "      10 NUMBER PIC 9(7).", "   05 NAME PIC X(30).",
                                      "   05 BALANCE PIC S9(9)V99 COMP-3.", "   05 ORDERS OCCURS 3.",
                                      "      10 ITEM PIC X(8).", "      10 QTY PIC 9(4) COMP."});
    AnalyseAndWait();
    List().ExpandAll(0);
    Pump(50);
  }
  int FontHeight(HWND wnd) const {
    LOGFONTW font{};
    GetObjectW(reinterpret_cast<HFONT>(SendMessageW(wnd, WM_GETFONT, 0, 0)), sizeof font, &font);
    return font.lfHeight;
  }
  // What the window shows at `dpi`.
  void ExpectScaled(int dpi) const {
    SCOPED_TRACE("dpi " + std::to_string(dpi));
    const CBmpToolbar* toolbar = DlgBarOf(main)->Toolbar(0);
    EXPECT_EQ(toolbar->ImageWidth(), layout::Scaled(48, dpi));
    EXPECT_EQ(toolbar->ImageHeight(), layout::Scaled(48, dpi));
    RECT button{};
    SendMessageW(toolbar->Window(), TB_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&button));
    EXPECT_GE(button.bottom - button.top, layout::Scaled(48, dpi)) << "the buttons hold the images";
    EXPECT_EQ(FontHeight(ListWindow()), -(9 * dpi / 72));
    EXPECT_EQ(SendMessageW(ListWindow(), LVM_GETCOLUMNWIDTH, 1, 0), layout::Scaled(240, dpi));
    EXPECT_GE(List().GlyphSize(), layout::Scaled(18, dpi) - 1) << "tree glyphs follow the header";
    RECT row{};
    row.left = LVIR_BOUNDS;
    SendMessageW(ListWindow(), LVM_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&row));
    EXPECT_GE(row.bottom - row.top, List().GlyphSize()) << "a row holds its glyph";
    EXPECT_EQ(OutputOf(main)->CaptionHeight(), layout::Scaled(20, dpi));
    EXPECT_EQ(FontHeight(OutputOf(main)->TracePage()), -(10 * dpi / 72));
    // Nothing overlaps: toolbar, list, pane and status bar follow each other.
    RECT rebar{}, list{}, pane{}, status{};
    GetClientRect(GetDlgItem(main, 1001), &rebar);  // the rebar's own border lies under the list's edge
    MapWindowPoints(GetDlgItem(main, 1001), nullptr, reinterpret_cast<POINT*>(&rebar), 2);
    GetWindowRect(ListWindow(), &list);
    GetWindowRect(GetDlgItem(main, 2005), &pane);
    GetWindowRect(StatusBar(), &status);
    EXPECT_LE(rebar.bottom, list.top);
    EXPECT_LE(list.bottom, pane.top) << list.bottom - pane.top << " pixels over";
    EXPECT_LE(pane.bottom, status.top);
  }
};

TEST_F(Scale, TheWindowShowsItsMonitorsScale) {
  Analyse();
  EXPECT_EQ(CMainWnd::Of(main)->Dpi(), DpiOf(main));
  ExpectScaled(DpiOf(main));
  SaveShot(main, ("main_expanded_" + std::to_string(DpiOf(main))).c_str());
}

TEST_F(Scale, MovingToAMonitorOfAnotherScaleLaysTheWindowOutAgain) {
  Analyse();
  RECT suggested{0, 0, 1260, 1000};
  SendMessageW(main, WM_DPICHANGED, MAKEWPARAM(144, 144), reinterpret_cast<LPARAM>(&suggested));
  Pump(50);
  EXPECT_EQ(CMainWnd::Of(main)->Dpi(), 144);
  ExpectScaled(144);
  SaveShot(main, "main_moved_to_144");
  SendMessageW(main, WM_DPICHANGED, MAKEWPARAM(96, 96), reinterpret_cast<LPARAM>(&suggested));
  Pump(50);
  ExpectScaled(96);
}

}  // namespace
}  // namespace rosk::test
