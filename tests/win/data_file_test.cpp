// Opening a data file against the analysed layout: the data column shows the
// current record, and Alt+Right and Alt+Left step through the records.
#include <gtest/gtest.h>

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

}  // namespace
}  // namespace rosk::test
