// The data file format dialog as the user drives it: a host file opened in
// IBM930 with RDW records shows its values, the choice is remembered for the
// file name pattern and offered again, the status bar and the trace name it,
// text that met trouble is coloured, and cancelling changes nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <cwchar>

#include <windows.h>
#include <commctrl.h>

#include "app/shell_objects.h"
#include "datafile/data_file.h"
#include "settings/setup.h"
#include "text/host_code_page.h"
#include "win/analysis_support.h"
#include "win/data_format_answer.h"
#include "../../win/res/resource.h"

namespace rosk::test {
namespace {

using namespace rosk::win;

constexpr int kIbm037 = 1;  // list positions: cp932, ibm037, ibm1140, the European pages, ibm930, ...
constexpr int kIbm930 = 21;
constexpr int kRdw = 2;     // fixed, line, rdw, ...

class DataFormat : public AnalysedWindowTest {
 protected:
  void AnalyseHost() {
    Register({SourcePath("tests/fixtures/host/host.cpy")});
    AnalyseAndWait();
    SelectRow(0);
    SendMessageW(main, WM_COMMAND, MAKEWPARAM(IDM_EXPAND_ALL, 0), 0);
  }
  void Open(const std::string& path) {
    prompt.file = path;
    SendMessageW(main, WM_COMMAND, MAKEWPARAM(IDM_OPEN_DATA_FILE, 0), 0);
  }
  std::string Value(const std::string& name) const { return ListViewText(ListWindow(), RowNamed(name), 5); }
  const CDataFile& File() const { return *DataFileOf(main); }
};

TEST_F(DataFormat, AHostFileOpensInTheChosenFormatAndTheChoiceIsRemembered) {
  AnalyseHost();
  const std::string rdw = SourcePath("tests/fixtures/host/host-ibm930.rdw");
  DataFormatAnswer::next.encoding = kIbm930;
  DataFormatAnswer::next.records = kRdw;
  DataFormatAnswer::next.shot = "data-format-dialog";
  Open(rdw);
  ASSERT_EQ(DataFormatAnswer::count, 1);
  // First time: the defaults, and the pattern the name suggests, not yet remembered.
  EXPECT_EQ(DataFormatAnswer::shown.file, rdw);
  EXPECT_EQ(DataFormatAnswer::shown.encoding, 0);
  EXPECT_EQ(DataFormatAnswer::shown.records, 0);
  EXPECT_EQ(DataFormatAnswer::shown.pattern, "*.rdw");
  EXPECT_FALSE(DataFormatAnswer::shown.remember);

  ASSERT_TRUE(File().IsOpen());
  EXPECT_TRUE(prompt.texts.empty());
  EXPECT_TRUE(Traced("データファイルの形式: 文字コード ibm930 / レコード形式 rdw / 符号 EBCDIC / バイナリ ビッグエンディアン"
                     " / 浮動小数点 IBM 16進"));
  EXPECT_TRUE(Traced("データファイルを開きました [3件 / 1レコード 100Byte]"));
  EXPECT_EQ(StatusText(StatusBar(), 3), "ibm930 / rdw / EBCDIC");
  EXPECT_EQ(Value("H-NAME"), "ABC山田太郎");
  EXPECT_EQ(Value("H-KANA"), "ｱｲｳｴｵ");
  EXPECT_EQ(Value("H-KANJI"), "山田　太郎");
  EXPECT_EQ(Value("H-AMOUNT"), "-0001234.56");
  EXPECT_EQ(Value("H-QTY"), "-2");
  EXPECT_EQ(Value("H-MEMO"), "備考：至急 URGENT");
  MoveWindow(main, 0, 0, 1200, 760, TRUE);
  SaveShot(main, "host-data");

  // The second record ends after H-COUNT: its memo is absent.
  EXPECT_TRUE(PressAccelerator(main, VK_RIGHT, false, true));
  EXPECT_EQ(Value("H-NAME"), "Suzuki 鈴木");
  EXPECT_EQ(Value("H-COUNT"), "0");
  EXPECT_EQ(Value("H-MEMO"), "");

  // Picking a list made the choice worth remembering, for *.rdw.
  EXPECT_STREQ(SetupOf(main)->DataFileFormats[0], "*.rdw|ibm930|rdw|ebcdic|2|hex");
  Open(rdw);
  ASSERT_EQ(DataFormatAnswer::count, 2);
  EXPECT_EQ(DataFormatAnswer::shown.encoding, kIbm930);
  EXPECT_EQ(DataFormatAnswer::shown.records, kRdw);
  EXPECT_EQ(DataFormatAnswer::shown.sign, 1);
  EXPECT_EQ(DataFormatAnswer::shown.byteOrder, 3);
  EXPECT_EQ(DataFormatAnswer::shown.floatFormat, 1);
  EXPECT_TRUE(DataFormatAnswer::shown.remember);
  EXPECT_EQ(Value("H-NAME"), "ABC山田太郎");

  // Closing the file empties the status part.
  AnalyseAndWait();
  EXPECT_EQ(StatusText(StatusBar(), 3), "");
}

// Every list drops down wide enough for its longest entry.
TEST_F(DataFormat, TheListsDropDownAsWideAsTheirLongestEntry) {
  AnalyseHost();
  int lists = 0;
  DataFormatAnswer::next.act = [&lists](HWND dialog) {
    for (int id : {IDC_DF_ENCODING, IDC_DF_RECORDS, IDC_DF_SIGN, IDC_DF_BYTEORDER}) {
      HWND combo = GetDlgItem(dialog, id);
      HDC dc = GetDC(combo);
      HGDIOBJ old = SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessageW(combo, WM_GETFONT, 0, 0)));
      int widest = 0;
      for (int i = 0; i < static_cast<int>(SendMessageW(combo, CB_GETCOUNT, 0, 0)); ++i) {
        wchar_t text[256] = {};
        SendMessageW(combo, CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
        SIZE size{};
        GetTextExtentPoint32W(dc, text, static_cast<int>(wcslen(text)), &size);
        widest = std::max<int>(widest, size.cx);
      }
      SelectObject(dc, old);
      ReleaseDC(combo, dc);
      EXPECT_GT(SendMessageW(combo, CB_GETDROPPEDWIDTH, 0, 0), widest) << id;
      ++lists;
    }
  };
  Open(SourcePath("tests/fixtures/host/host-ibm930.dat"));
  EXPECT_EQ(lists, 4);
}

TEST_F(DataFormat, CancellingLeavesTheOpenFileAsItWas) {
  AnalyseHost();
  DataFormatAnswer::next.encoding = kIbm930;
  Open(SourcePath("tests/fixtures/host/host-ibm930.dat"));
  ASSERT_EQ(File().RecordCount, 3u);
  DataFormatAnswer::next.cancel = true;
  Open(SourcePath("tests/fixtures/host/host-ibm939.dat"));
  EXPECT_TRUE(File().IsOpen());
  EXPECT_NE(std::string(File().FileName).find("host-ibm930.dat"), std::string::npos);
  EXPECT_EQ(Value("H-NAME"), "ABC山田太郎");
  EXPECT_TRUE(prompt.texts.empty());
  EXPECT_STREQ(SetupOf(main)->DataFileFormats[1], "") << "a cancelled choice is not remembered";
}

TEST_F(DataFormat, CancellingTheSearchForRecordsOpensNothing) {
  AnalyseHost();
  // Sixteen MiB of records: the search is still under way when it is cancelled.
  std::string record = std::string("\x00\x68\x00\x00", 4) + std::string(100, '\x40');
  std::string bytes;
  while (bytes.size() < (std::size_t{16} << 20)) bytes += record;
  const std::string path = files.Write("big.rdw", bytes);
  DataFormatAnswer::next.records = kRdw;
  DataFormatAnswer::next.cancelWhileSearching = true;
  Open(path);
  EXPECT_FALSE(File().IsOpen());
  EXPECT_TRUE(Traced("データファイルのレコードを探すのを取り消しました"));
  EXPECT_TRUE(prompt.texts.empty());
  EXPECT_STREQ(SetupOf(main)->DataFileFormats[0], "") << "only a choice the file opens with is remembered";
}

TEST_F(DataFormat, TextThatMetTroubleIsColoured) {
  RegisterCopybook("t.cpy", {" 01  T-RECORD.", "     05  T-GOOD   PIC X(8).", "     05  T-BAD    PIC X(8)."});
  AnalyseAndWait();
  SelectRow(0);
  SendMessageW(main, WM_COMMAND, MAKEWPARAM(IDM_EXPAND_ALL, 0), 0);
  // "ABC" in both fields; the second also opens a double-byte run it never closes.
  const std::string path =
      files.Write("t.ebc", std::string("\xC1\xC2\xC3\x40\x40\x40\x40\x40\xC1\xC2\xC3\x0E\x45\x65\x45\x63", 16));
  DataFormatAnswer::next.encoding = kIbm930;
  Open(path);
  ASSERT_TRUE(File().IsOpen());
  EXPECT_EQ(Value("T-BAD"), "ABC山田");
  MoveWindow(main, 0, 0, 1200, 760, TRUE);
  SaveShot(main, "flagged-value");
  // Somewhere in the flagged cell the text is red; in the clean one it is not.
  const auto redIn = [&](int row) {
    const RECT r = RowRect(row);
    int right = 0;
    for (int c = 0; c < 6; ++c) right += static_cast<int>(SendMessageW(ListWindow(), LVM_GETCOLUMNWIDTH, c, 0));
    const int left = right - static_cast<int>(SendMessageW(ListWindow(), LVM_GETCOLUMNWIDTH, 5, 0));
    for (int x = left; x < right; ++x)
      for (int y = r.top; y < r.bottom; ++y) {
        const COLORREF c = PixelAt(ListWindow(), x, y);
        if (GetRValue(c) > 150 && GetGValue(c) < 90 && GetBValue(c) < 90) return true;
      }
    return false;
  };
  SelectRow(0);
  EXPECT_TRUE(redIn(RowNamed("T-BAD")));
  EXPECT_FALSE(redIn(RowNamed("T-GOOD")));
}

// A mainframe record in IBM037 with what the values must show whole and
// right: text past X'00', a P-scaled binary and zoned field, a V-first
// display number, and hexadecimal floats; then the same floats read as
// IEEE, chosen in the dialog and remembered for the file's pattern.
TEST_F(DataFormat, HostValuesAndTheFloatFormat) {
  RegisterCopybook("h.cpy", {" 01  H-RECORD.", "     05  H-NAME     PIC X(10).", "     05  H-RATE     PIC SPPP9(5) COMP.",
                             "     05  H-BIG      PIC 9(5)PPP.", "     05  H-SHARE    PIC SV99.",
                             "     05  H-FLOAT    COMP-1.", "     05  H-DOUBLE   COMP-2."});
  AnalyseAndWait();
  SelectRow(0);
  SendMessageW(main, WM_COMMAND, MAKEWPARAM(IDM_EXPAND_ALL, 0), 0);
  const std::string path = files.Write(
      "h.ebc", std::string("\xC6\xD6\xD6\x00\x00\xC9\xD5\xC3\xD6\x40"  // FOO, two NULs, INCO
                           "\xFF\xFF\x88\xD9"                              // -30503
                           "\xF3\xF0\xF5\xF0\xF3"                          // 30503
                           "\xF1\xD2"                                      // -12
                           "\x41\x10\x00\x00"                              // 1.0
                           "\x40\x19\x99\x99\x99\x99\x99\x9A",             // 0.1
                           33));
  DataFormatAnswer::next.encoding = kIbm037;
  DataFormatAnswer::next.shot = "data-format-dialog-floats";
  Open(path);
  ASSERT_TRUE(File().IsOpen());
  EXPECT_EQ(DataFormatAnswer::shown.floatFormat, 0) << "CP932's IEEE until a host character set is picked";
  EXPECT_EQ(File().Format.Float, host::FloatFormat::kHex) << "the host character set brought its floats";
  EXPECT_TRUE(Traced("データファイルの形式: 文字コード ibm037 / レコード形式 fixed / 符号 EBCDIC / バイナリ ビッグエンディアン"
                     " / 浮動小数点 IBM 16進"));
  EXPECT_EQ(Value("H-NAME"), "FOO□□INCO");
  EXPECT_EQ(Value("H-RATE"), "-0.00030503");
  EXPECT_EQ(Value("H-BIG"), "30503000");
  EXPECT_EQ(Value("H-SHARE"), "-0.12");
  EXPECT_EQ(Value("H-FLOAT"), "1");
  EXPECT_EQ(Value("H-DOUBLE"), "0.1");
  // The list and the data tab, as the user sees them.
  SendMessageW(main, WM_COMMAND, MAKEWPARAM(IDM_TAB_DATA, 0), 0);
  SelectRow(RowNamed("H-RATE"));
  HDC screen = GetDC(nullptr);
  const int dpi = GetDeviceCaps(screen, LOGPIXELSX);
  ReleaseDC(nullptr, screen);
  MoveWindow(main, 0, 0, MulDiv(1200, dpi, 96), MulDiv(760, dpi, 96), TRUE);
  Pump(50);
  SaveShot(main, "host-values");

  // The same bytes, the floats read as IEEE: chosen in the dialog, remembered.
  DataFormatAnswer::next.encoding = kIbm037;
  DataFormatAnswer::next.floatFormat = 0;
  DataFormatAnswer::next.remember = 1;
  Open(path);
  ASSERT_TRUE(File().IsOpen());
  EXPECT_EQ(File().Format.Float, host::FloatFormat::kIeee);
  EXPECT_EQ(Value("H-FLOAT"), "9");
  EXPECT_EQ(Value("H-DOUBLE"), "6.4");
  EXPECT_EQ(Value("H-NAME"), "FOO□□INCO");
  EXPECT_EQ(StatusText(StatusBar(), 3), "ibm037 / fixed / EBCDIC / IEEE");
  EXPECT_STREQ(SetupOf(main)->DataFileFormats[0], "*.ebc|ibm037|fixed|ebcdic|2|ieee");
  Open(path);
  EXPECT_EQ(DataFormatAnswer::shown.encoding, kIbm037);
  EXPECT_EQ(DataFormatAnswer::shown.floatFormat, 0) << "the remembered choice is offered again";
}

}  // namespace
}  // namespace rosk::test
