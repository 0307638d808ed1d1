// The item property sheet: Enter or a double-click on an elementary row, or
// the context menu's "プロパティ", shows page 40016 for the selected item.
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>
#include <prsht.h>

#include "app/shell_objects.h"
#include "engine/ana_cbl.h"
#include "support/analysis.h"
#include "win/analysis_support.h"
#include "win/dialog_driver.h"
#include "../../win/res/resource.h"

namespace rosk::test {
namespace {

using namespace rosk::win;

struct PageView {
  std::string caption;
  std::vector<std::string> texts;  // 40019, 40021 ... 40031 in page order
  std::vector<ListRow> details;
  // Starts as true because Read combines the result of each rule into it with a logical and; one
  // wrong rule makes it false for good.
  bool etched = true;
  bool iconed = false;
};

// The order of these ids fixes the indices used in the tests: for example, texts[5] is the type,
// texts[6] the size.
constexpr int kPageTexts[] = {IDC_ITEM_NAME,  IDC_ITEM_SOURCE_FILE, IDC_ITEM_SOURCE_FOLDER, IDC_ITEM_SOURCE_SIZE,
                              IDC_ITEM_LEVEL, IDC_ITEM_TYPE,        IDC_ITEM_SIZE,          IDC_ITEM_OFFSET};

class Properties : public AnalysedWindowTest {
 protected:
  // The tests depend on details of this copybook. ORD-KEY puts the first LINE-AMOUNT at offset 10,
  // ORD-MEMO lacks its period so that one is supplied, and the comment after LINE-AMOUNT turns up
  // among its details.
  void AnalyseOrders() {
    copybook = RegisterCopybook("order.cpy", {"01 ORDER-REC.", "05 ORD-KEY PIC X(10).",
                                              "05 ORD-LINES OCCURS 3 INDEXED BY LX.",
                                              "10 LINE-AMOUNT PIC S9(7)V99 COMP-3 VALUE 0. *> 金額",
                                              "05 ORD-MEMO PIC X(20)", "05 ORD-END PIC X."});
    AnalyseAndWait();
    SelectRow(0);
    SendMessageW(main, WM_COMMAND, MAKEWPARAM(IDM_EXPAND_ALL, 0), 0);
  }
  // Runs `open` and reads the sheet it shows, then presses OK.
  PageView Read(const std::string& caption, const std::function<void()>& open, const char* shot = nullptr) {
    PageView view;
    // The callback does its reading while the sheet is open, so everything a test needs is copied
    // into `view` before the sheet goes away.
    const bool shown = WithDialog(caption, open, [&](HWND sheet) {
      view.caption = WindowTextOf(sheet);
      // The item's controls are children of the page, not of the sheet's frame, so GetDlgItem has
      // to start from the page.
      HWND page = reinterpret_cast<HWND>(SendMessageW(sheet, PSM_GETCURRENTPAGEHWND, 0, 0));
      ASSERT_NE(page, nullptr);
      for (int id : kPageTexts) view.texts.push_back(ControlText(page, id));
      view.details = ReportRows(GetDlgItem(page, IDC_ITEM_DETAILS), 2);
      for (int id : {IDC_ITEM_RULE_SOURCE, IDC_ITEM_RULE_TYPE, IDC_ITEM_RULE_DETAILS})
        view.etched = view.etched && (GetWindowLongPtrW(GetDlgItem(page, id), GWL_STYLE) & SS_TYPEMASK) == SS_ETCHEDHORZ;
      // A window may have only one of its two icons set, so either is enough.
      view.iconed = SendMessageW(sheet, WM_GETICON, ICON_SMALL, 0) != 0 || SendMessageW(sheet, WM_GETICON, ICON_BIG, 0) != 0;
      HWND apply = GetDlgItem(sheet, 0x3021);
      EXPECT_TRUE(apply == nullptr || !IsWindowVisible(apply)) << "no Apply button";
      if (shot != nullptr) SaveShot(sheet, shot);
      // The sheet has to be closed here so that `open` can return, and any picture must be taken
      // before this.
      SendMessageW(sheet, PSM_PRESSBUTTON, PSBTN_OK, 0);
    });
    EXPECT_TRUE(shown) << caption;
    return view;
  }
  std::string copybook;
};

TEST_F(Properties, EnterOnAPackedItemShowsItsPage) {
  AnalyseOrders();
  const int row = RowNamed("LINE-AMOUNT");
  SelectRow(row);
  const PageView view = Read("LINE-AMOUNT のﾌﾟﾛﾊﾟﾃｨ", [this] { Key(VK_RETURN); }, "properties-packed");
  // Cutting off only the file name leaves the separator at the end of the folder, as the page
  // shows it.
  const std::string folder = copybook.substr(0, copybook.size() - std::string("order.cpy").size());
  const std::string size = std::to_string(ReadAll(copybook).size()) + " ﾊﾞｲﾄ";
  // S9(7)V99 has 7 + 2 = 9 digits; packed with the sign they take 10 half bytes, which makes 5
  // bytes. The offset is 10 because the ten bytes of ORD-KEY come before it.
  EXPECT_EQ(view.texts, (std::vector<std::string>{"LINE-AMOUNT", "order.cpy", folder, size, "10",
                                                  "S9(7)V99, 符号付き整数型 (小数点有) (圧縮)", "5 ﾊﾞｲﾄ",
                                                  "10 ﾊﾞｲﾄ"}));
  const LayoutColours colours = List().Model().Colors;
  ASSERT_EQ(view.details.size(), 4u);
  EXPECT_EQ(view.details[0].texts, (std::vector<std::string>{"繰返し指数", "1 番目"}));
  // Each detail row carries its text colour as item data, so the colour can be checked without
  // looking at pixels.
  EXPECT_EQ(view.details[0].data, static_cast<LPARAM>(colours.OccursColor)) << "drawn in the OCCURS colour";
  EXPECT_EQ(view.details[1].texts, (std::vector<std::string>{"圧縮形式", "COMP-3"}));
  EXPECT_EQ(view.details[1].data, static_cast<LPARAM>(colours.BinaryColor));
  EXPECT_EQ(view.details[2].texts, (std::vector<std::string>{"初期値", "0"}));
  EXPECT_EQ(view.details[3].texts, (std::vector<std::string>{"コメント", "金額"}));
  EXPECT_TRUE(view.etched);
  EXPECT_TRUE(view.iconed);
  EXPECT_EQ(StatusText(StatusBar(), 0), "ﾚﾃﾞｨ");
  EXPECT_EQ(List().SelectedRow(), row) << "the list is as it was";
}

TEST_F(Properties, DoubleClickOnAnItemAndTheMenuOnAGroup) {
  AnalyseOrders();
  const int memo = RowNamed("ORD-MEMO");
  const POINT at = NamePoint(memo);
  const PageView memoView = Read("ORD-MEMO のﾌﾟﾛﾊﾟﾃｨ", [&] {
    // This is the sequence Windows sends for a double-click: the second press arrives as
    // WM_LBUTTONDBLCLK in place of another WM_LBUTTONDOWN.
    PostMessageW(ListWindow(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(at.x, at.y));
    PostMessageW(ListWindow(), WM_LBUTTONUP, 0, MAKELPARAM(at.x, at.y));
    PostMessageW(ListWindow(), WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(at.x, at.y));
    PostMessageW(ListWindow(), WM_LBUTTONUP, 0, MAKELPARAM(at.x, at.y));
    Pump(300);  // the clicks arrive as a user's would, through the message loop
  });
  ASSERT_EQ(memoView.details.size(), 1u);
  EXPECT_EQ(memoView.details[0].texts, (std::vector<std::string>{"補完項目", "ピリオド補完"}));
  EXPECT_EQ(memoView.details[0].data, static_cast<LPARAM>(List().Model().Colors.SupplementationColor));

  SelectRow(RowNamed("ORD-LINES"));
  // The choice must be set before the key is sent, since the menu is opened and answered while Key
  // runs.
  prompt.menuChoice = IDM_PROPERTIES;
  const PageView group = Read("ORD-LINES のﾌﾟﾛﾊﾟﾃｨ", [this] { Key(VK_APPS); }, "properties-group");
  EXPECT_EQ(group.texts[5], "構造体(集団項目)");
  // The size is that of one occurrence, a single 5-byte LINE-AMOUNT, and not the 15 bytes of all
  // three.
  EXPECT_EQ(group.texts[6], "5 ﾊﾞｲﾄ");
  ASSERT_EQ(group.details.size(), 3u);
  EXPECT_EQ(group.details[0].texts, (std::vector<std::string>{"繰返し回数", "3 回"}));
  EXPECT_EQ(group.details[2].texts, (std::vector<std::string>{"繰返し指数用変数定義", "LX"}));
}

TEST_F(Properties, TypedCodeHasNoFolder) {
  const std::string code = Cobol({"01 R.", "05 A PIC X(2)."});
  // The code is registered straight from memory, so there is no file from which a folder could
  // come.
  Driver().Lex()->AddEditedCode(code.data(), static_cast<std::uint32_t>(code.size()));
  AnalyseAndWait();
  SelectRow(0);
  // No expand-all command is sent in this test; the right arrow goes to the selected record before
  // its child A is looked up.
  Key(VK_RIGHT);
  SelectRow(RowNamed("A"));
  const PageView view = Read("A のﾌﾟﾛﾊﾟﾃｨ", [this] { Key(VK_RETURN); });
  EXPECT_EQ(view.texts[1], "(編集されたｿｰｽｺｰﾄﾞ)");
  // The folder is left empty, but the size is still known from the length of the typed text.
  EXPECT_EQ(view.texts[2], "");
  EXPECT_EQ(view.texts[3], std::to_string(code.size()) + " ﾊﾞｲﾄ");
  EXPECT_TRUE(view.details.empty());
}

}  // namespace
}  // namespace rosk::test
