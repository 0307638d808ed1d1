// Fujitsu, Hitachi and NEC host data in the program: each maker's mixed and
// double-byte text through the format dialog, the gaiji shown as the
// substitute with its code in the value's tip, and a site's gaiji table
// chosen in the format dialog.
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include "app/shell_objects.h"
#include "datafile/data_file.h"
#include "settings/setup.h"
#include "ui/wide.h"
#include "win/analysis_support.h"
#include "win/data_format_answer.h"
#include "../../win/res/resource.h"

namespace rosk::test {
namespace {

using namespace rosk::win;

// Positions in the dialog's list of character sets.
constexpr int kJefEbcdik = 26;
constexpr int kKeis78Ebcdic = 31;
constexpr int kJipsJis8 = 33;

struct MakerCase {
  const char* name;
  int encoding;
  std::string record;  // K 3, M 12, N 6 bytes
  const char* sign;    // the set's own digits
  const char* gaijiTip;
};

class VendorHost : public AnalysedWindowTest {
 protected:
  void SetUp() override {
    MainWindowTest::SetUp();
    RegisterCopybook("v.cpy", {" 01  R.", "     05  K PIC 9(3).", "     05  M PIC X(12).", "     05  N PIC N(3)."});
    AnalyseAndWait();
    SelectRow(0);
    SendMessageW(main, WM_COMMAND, MAKEWPARAM(IDM_EXPAND_ALL, 0), 0);
  }
  void Open(const std::string& path, int encoding) {
    DataFormatAnswer::next.encoding = encoding;
    prompt.file = path;
    SendMessageW(main, WM_COMMAND, MAKEWPARAM(IDM_OPEN_DATA_FILE, 0), 0);
    if (!prompt.dialogs.empty()) prompt.dialogs.erase(prompt.dialogs.begin());  // the data file's own
  }
  std::string Value(const std::string& name) const { return ListViewText(ListWindow(), RowNamed(name), 5); }
  // The mouse moved over a field's value: the text its tip shows.
  std::string TipOver(const std::string& name) {
    const RECT row = RowRect(RowNamed(name));
    int left = 0;
    for (int c = 0; c < 5; ++c) left += static_cast<int>(SendMessageW(ListWindow(), LVM_GETCOLUMNWIDTH, c, 0));
    POINT at{left + 30, (row.top + row.bottom) / 2};
    POINT screen = at;
    ClientToScreen(ListWindow(), &screen);
    SetCursorPos(screen.x, screen.y);
    SendMessageW(ListWindow(), WM_MOUSEMOVE, 0, MAKELPARAM(at.x, at.y));
    return Narrow(List().ValueTip().Text());
  }
};

TEST_F(VendorHost, EveryMakersTextAndGaijiWithTheirCodesInTheTip) {
  const MakerCase cases[] = {
      {"jef-ebcdik", kJefEbcdik,
       std::string("\xF0\xF0\xF1\xC1\x28\xB4\xC1\x80\xA1\x29\x40\x40\x40\x40\x40\xC0\xD0\x40\x40\x40\x40", 21),
       "EBCDIC", "M: 外字: 〓 1 文字 X'80A1'"},
      {"keis78-ebcdic", kKeis78Ebcdic,
       std::string("\xF0\xF0\xF1\xC1\x0A\x42\xB4\xC1\x81\xA1\x0A\x41\x40\x40\x40\xC0\xD0\x40\x40\x40\x40", 21),
       "EBCDIC", "M: 外字: 〓 1 文字 X'81A1'"},
      {"jips-jis8", kJipsJis8, std::string("001A\x1A\x70\x34\x41\x74\x21\x1A\x71   \x40\x50\x21\x21\x21\x21", 21),
       "ASCII", "M: 外字: 〓 1 文字 X'7421'"},
  };
  for (const MakerCase& c : cases) {
    SCOPED_TRACE(c.name);
    Open(files.Write(std::string(c.name) + ".dat", c.record), c.encoding);
    ASSERT_TRUE(DataFileOf(main)->IsOpen());
    EXPECT_TRUE(Traced(std::string("データファイルの形式: 文字コード ") + c.name +
                       " / レコード形式 fixed / 符号 " + c.sign +
                       " / バイナリ ビッグエンディアン / 浮動小数点 IBM 16進"));
    EXPECT_EQ(Value("K"), "001");
    EXPECT_EQ(Value("M"), "A漢〓");
    EXPECT_EQ(Value("N"), "石");
    EXPECT_EQ(TipOver("M"), c.gaijiTip);
    EXPECT_EQ(TipOver("N"), "") << "a clean value has no tip";
  }
  // The tip shows itself after the mouse rests over the value.
  MoveWindow(main, 0, 0, 1000, 600, TRUE);
  TipOver("M");
  Pump(1500);
  EXPECT_TRUE(IsWindowVisible(List().ValueTip().Window()));
  SaveShot(main, "gaiji-tip");
}

TEST_F(VendorHost, ASitesGaijiTableChosenInTheDialogNamesTheCodes) {
  const std::string record("\xF0\xF0\xF1\xC1\x28\xB4\xC1\x80\xA1\x29\x40\x40\x40\x40\x40\x80\xA2\x40\x40\x40\x40", 21);
  const std::string data = files.Write("j.dat", record);
  const std::string table = files.Write("gaiji.txt", "[jef]\n80A1 中\nZZ 1\n");
  DataFormatAnswer::next.browseGaiji = true;  // the file dialog answers with prompt.file, then the path is typed
  DataFormatAnswer::next.gaiji = table.c_str();
  Open(data, kJefEbcdik);
  ASSERT_TRUE(DataFileOf(main)->IsOpen());
  EXPECT_EQ(DataFormatAnswer::shown.gaiji, "");
  EXPECT_FALSE(DataFormatAnswer::shown.gaijiEnabled) << "no table for CP932 text";
  ASSERT_EQ(prompt.dialogs.size(), 1u);
  EXPECT_EQ(prompt.dialogs[0], "外字表を選択|すべてのファイル (*.*)|*.*|");
  EXPECT_TRUE(Traced("外字表を読み込みました: " + table + " (1 件)"));
  EXPECT_TRUE(Traced("外字表 " + table + ": line 3: the code is not 2 or 4 hexadecimal digits"));
  EXPECT_STREQ(SetupOf(main)->GaijiTable, table.c_str()) << "kept for the next file";
  EXPECT_EQ(Value("M"), "A漢中");
  EXPECT_EQ(TipOver("M"), "") << "a named code is no longer flagged";
  EXPECT_EQ(Value("N"), "〓") << "a code the table does not name";
  EXPECT_EQ(TipOver("N"), "N: 外字: 〓 1 文字 X'80A2'");

  // The next file offers the same table; a table that cannot be read leaves
  // the codes as they were, and says so.
  const std::string missing = (files.Path() / "none.txt").string();
  DataFormatAnswer::next.gaiji = missing.c_str();
  DataFormatAnswer::next.shot = "data-format-gaiji";
  Open(data, kJefEbcdik);
  ASSERT_TRUE(DataFileOf(main)->IsOpen());
  EXPECT_EQ(DataFormatAnswer::shown.gaiji, table);
  EXPECT_TRUE(DataFormatAnswer::shown.gaijiEnabled);
  EXPECT_TRUE(Traced("外字表を読み込めません: " + missing));
  EXPECT_EQ(Value("M"), "A漢〓");
}

}  // namespace
}  // namespace rosk::test
