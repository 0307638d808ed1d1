// Opening a data file against the analysed layout: the data column shows the
// current record, and Alt+Right and Alt+Left step through the records.
#include <gtest/gtest.h>

#include <cstdint>
#include <utility>
#include <vector>

#include <windows.h>
#include <commctrl.h>

#include "app/shell_objects.h"
#include "app/shell_ids.h"
#include "datafile/data_file.h"
#include "win/analysis_support.h"
#include "../../win/res/resource.h"

namespace rosk::test {
namespace {

using namespace rosk::win;

class DataFile : public AnalysedWindowTest {
 protected:
  // The example customer layout, fully open. Its data file is written the
  // way the default settings read it.
  void AnalyseCustomer() {
    Register({SourcePath("examples/customer.cpy")});
    AnalyseAndWait();
    SelectRow(0);
    SendMessageW(main, WM_COMMAND, MAKEWPARAM(IDM_EXPAND_ALL, 0), 0);
  }
  void OpenCustomerData() {
    prompt.file = SourcePath("examples/customer.dat");
    SendMessageW(main, WM_COMMAND, MAKEWPARAM(IDM_OPEN_DATA_FILE, 0), 0);
  }
  std::string Value(const std::string& name) const { return ListViewText(ListWindow(), RowNamed(name), 5); }
  const CDataFile& File() const { return *DataFileOf(main); }
};

TEST_F(DataFile, ValuesOfTheCurrentRecordAndAltArrowsToStep) {
  AnalyseCustomer();
  OpenCustomerData();
  ASSERT_EQ(prompt.dialogs, std::vector<std::string>{"ﾃﾞｰﾀﾌｧｲﾙを開く|ﾃﾞｰﾀﾌｧｲﾙ (*.*)|*.*|"});
  EXPECT_TRUE(Traced("データファイルを開きました [4件 / 1レコード 134Byte]"));
  EXPECT_TRUE(prompt.texts.empty());
  EXPECT_FALSE(MenuState(main, IDM_TAB_DATA) & MF_GRAYED) << "DataOpen";

  EXPECT_EQ(Value("CUSTOMER-RECORD"), "") << "groups show no value";
  EXPECT_EQ(Value("CUST-NUMBER"), "0000001");
  EXPECT_EQ(Value("CUST-NAME"), "YAMADA TARO");
  EXPECT_EQ(Value("CUST-NAME-KANJI"), "山田　太郎");
  EXPECT_EQ(Value("CUST-BALANCE"), "001234567.89");
  EXPECT_EQ(Value("CUST-ORDER-COUNT"), "12") << "the example reads right out of the box";
  SelectRow(RowNamed("CUST-BALANCE"));
  MoveWindow(main, 0, 0, 1200, 760, TRUE);  // room for the whole data column
  SaveShot(main, "with-data");

  EXPECT_TRUE(PressAccelerator(main, VK_RIGHT, false, true));
  EXPECT_EQ(File().CurrentRecord, 1u);
  EXPECT_EQ(Value("CUST-NAME"), "SUZUKI HANAKO");
  EXPECT_EQ(Value("CUST-BALANCE"), "-000003456.78");
  PressAccelerator(main, VK_LEFT, false, true);
  EXPECT_EQ(Value("CUST-NAME"), "YAMADA TARO");
  PressAccelerator(main, VK_LEFT, false, true);
  EXPECT_EQ(File().CurrentRecord, 0u) << "nothing before the first record";
  for (int i = 0; i < 5; ++i) PressAccelerator(main, VK_RIGHT, false, true);
  EXPECT_EQ(File().CurrentRecord, 3u) << "nothing after the last";
  EXPECT_EQ(Value("CUST-NAME"), "O'BRIEN, PAT");
  EXPECT_TRUE(prompt.texts.empty());

  // The dialog starts with the file chosen last.
  prompt.file.clear();
  SendMessageW(main, WM_COMMAND, MAKEWPARAM(IDM_OPEN_DATA_FILE, 0), 0);
  ASSERT_EQ(prompt.dialogs.size(), 2u);
  EXPECT_EQ(prompt.dialogs[1], "ﾃﾞｰﾀﾌｧｲﾙを開く|ﾃﾞｰﾀﾌｧｲﾙ (*.*)|*.*|" + SourcePath("examples/customer.dat"));
  EXPECT_TRUE(File().IsOpen()) << "a cancelled dialog leaves the file open";
}

TEST_F(DataFile, ANewRunClosesTheFile) {
  AnalyseCustomer();
  OpenCustomerData();
  ASSERT_TRUE(File().IsOpen());
  AnalyseAndWait();
  EXPECT_FALSE(File().IsOpen());
  EXPECT_TRUE(Traced("データファイルを閉じました"));
  SelectRow(0);
  SendMessageW(main, WM_COMMAND, MAKEWPARAM(IDM_EXPAND_ALL, 0), 0);
  EXPECT_EQ(Value("CUST-NAME"), "");
  EXPECT_TRUE(MenuState(main, IDM_TAB_DATA) & MF_GRAYED) << "Analysed again";
  PressAccelerator(main, VK_RIGHT, false, true);  // nothing to step
  EXPECT_TRUE(prompt.texts.empty());
}

TEST_F(DataFile, BeforeAnyAnalysisTheCommandWarnsWithoutADialog) {
  SendMessageW(main, WM_COMMAND, MAKEWPARAM(IDM_OPEN_DATA_FILE, 0), 0);
  EXPECT_EQ(prompt.texts, std::vector<std::string>{"先にCOBOLソースを解析してください"});
  EXPECT_EQ(prompt.captions, std::vector<std::string>{"Rosk64 Free"});
  EXPECT_TRUE(prompt.dialogs.empty());
}

TEST_F(DataFile, AFileShorterThanARecordStaysClosed) {
  AnalyseCustomer();
  prompt.file = files.Write("short.dat", "0010000001");
  SendMessageW(main, WM_COMMAND, MAKEWPARAM(IDM_OPEN_DATA_FILE, 0), 0);
  EXPECT_EQ(prompt.texts, std::vector<std::string>{"データファイルに1レコード分のデータがありません"});
  EXPECT_FALSE(File().IsOpen());
  EXPECT_TRUE(MenuState(main, IDM_TAB_DATA) & MF_GRAYED);
}

// The list's client area as drawn, read once (a pixel read each from the
// window is slow under Wine).
class ListPicture {
 public:
  explicit ListPicture(HWND list) {
    UpdateWindow(list);
    RECT client{};
    GetClientRect(list, &client);
    width_ = client.right;
    height_ = client.bottom;
    HDC screen = GetDC(list);
    HDC dc = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, width_, height_);
    HGDIOBJ old = SelectObject(dc, bitmap);
    BitBlt(dc, 0, 0, width_, height_, screen, 0, 0, SRCCOPY);
    SelectObject(dc, old);
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width_;
    info.bmiHeader.biHeight = -height_;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    pixels_.resize(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_));
    GetDIBits(dc, bitmap, 0, static_cast<UINT>(height_), pixels_.data(), &info, DIB_RGB_COLORS);
    DeleteObject(bitmap);
    DeleteDC(dc);
    ReleaseDC(list, screen);
  }
  std::uint32_t At(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0xFFFFFFFFu;
    return pixels_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)];
  }
  // The leftmost and rightmost columns of a cell holding pixels other than its background.
  std::pair<int, int> Ink(RECT cell) const {
    const std::uint32_t background = At(cell.left + 1, cell.top + 1);
    int left = -1;
    int right = -1;
    for (int x = cell.left + 1; x < cell.right - 1; ++x)
      for (int y = cell.top + 1; y < cell.bottom - 1; ++y)
        if (At(x, y) != background) {
          if (left < 0) left = x;
          right = x;
          break;
        }
    return {left, right};
  }
  // The 16 x 16 icon at the start of a name cell (3 pixels in from its edge).
  std::vector<std::uint32_t> Icon(RECT cell) const {
    const int top = (cell.top + cell.bottom - 16) / 2;
    std::vector<std::uint32_t> icon;
    for (int y = 0; y < 16; ++y)
      for (int x = 0; x < 16; ++x) icon.push_back(At(cell.left + x, top + y));
    return icon;
  }

 private:
  int width_ = 0;
  int height_ = 0;
  std::vector<std::uint32_t> pixels_;
};

// Items with a usage and no PICTURE are numbers in the list: the icon of a
// compressed number (not a group's folder) and values drawn at the right.
TEST_F(DataFile, UsagesWithoutPictureDrawAsNumbers) {
  RecreateWithSettings("[Analisys]\r\nDefaultExpandLevel=2\r\n");
  RegisterCopybook("u.cpy", {"01 R.", "05 F COMP-2.", "05 K PIC S9(5) COMP-3.", "05 T PIC X(6).", "05 G.",
                             "10 X PIC X."});
  AnalyseAndWait();
  // 1.5 as a little-endian double, +12345 packed, "ABC" and "Z".
  const std::string record("\x00\x00\x00\x00\x00\x00\xF8\x3F\x12\x34\x5C" "ABC   Z", 18);
  prompt.file = files.Write("u.dat", record);
  SendMessageW(main, WM_COMMAND, MAKEWPARAM(IDM_OPEN_DATA_FILE, 0), 0);
  ASSERT_TRUE(File().IsOpen());
  MoveWindow(main, 0, 0, 1200, 760, TRUE);
  SelectRow(0);
  Pump(50);
  EXPECT_EQ(Value("F"), "1.5");
  EXPECT_EQ(Value("T"), "ABC");

  // A cell from the column widths, inside its grid lines and margins.
  const auto cell = [&](const char* name, int column) {
    RECT r{};
    ListView_GetItemRect(ListWindow(), RowNamed(name), &r, LVIR_BOUNDS);
    int left = r.left;
    for (int c = 0; c < column; ++c) left += ListView_GetColumnWidth(ListWindow(), c);
    return RECT{left + 3, r.top + 1, left + ListView_GetColumnWidth(ListWindow(), column) - 3, r.bottom - 1};
  };
  const ListPicture picture(ListWindow());
  // Icons: the double shows the packed item's icon, not the group's folder.
  EXPECT_EQ(picture.Icon(cell("F", 1)), picture.Icon(cell("K", 1)));
  EXPECT_NE(picture.Icon(cell("F", 1)), picture.Icon(cell("G", 1)));
  // Values: numbers end at the cell's right, text starts at its left.
  const RECT data = cell("F", 5);
  const int middle = (data.left + data.right) / 2;
  const auto number = picture.Ink(data);
  ASSERT_GE(number.first, 0) << "the double's value is drawn";
  EXPECT_GT(number.first, middle);
  const auto text = picture.Ink(cell("T", 5));
  ASSERT_GE(text.first, 0);
  EXPECT_LT(text.second, middle);
  SaveShot(main, "usages-without-picture");
}

}  // namespace
}  // namespace rosk::test
