// 「データをCSVに出力」 and 「全データをExcelに出力」: the open data file, every
// record, as `rosk dump --csv` (here in CP932) and `rosk dump --xlsx` write
// it, on a thread of its own with the progress bar; Esc stops it and no
// partial file stays.
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/analysis_thread.h"
#include "app/main_wnd.h"
#include "app/shell_objects.h"
#include "datafile/data_file.h"
#include "platform/platform.h"
#include "support/cli_runner.h"
#include "support/test_support.h"
#include "support/zip_reader.h"
#include "win/analysis_support.h"
#include "win/data_format_answer.h"
#include "../../win/res/resource.h"

namespace rosk::test {
namespace {

using namespace rosk::win;

class DataCsvExport : public AnalysedWindowTest {
 protected:
  void SetUp() override {
    AnalysedWindowTest::SetUp();
    RecreateWithSettings("[AnalisysCore]\r\nBinaryByteOrder=1\r\n");
    copybook = SourcePath("examples/customer.cpy");
    Register({copybook});
    AnalyseAndWait();
  }
  void Open(const std::string& path) {
    data = path;
    prompt.file = path;
    SendMessageW(main, WM_COMMAND, MAKEWPARAM(IDM_OPEN_DATA_FILE, 0), 0);
    ASSERT_TRUE(DataFileOf(main)->IsOpen());
  }
  void StartExport(const std::string& out, int command = IDM_EXPORT_DATA_CSV) {
    prompt.saveFile = out;
    SendMessageW(main, WM_COMMAND, MAKEWPARAM(command, 0), 0);
  }
  bool Running() { return CMainWnd::Of(main)->DataExport().Running(); }
  bool WaitForEnd() {
    return PumpUntil([this] { return !Running(); }, 120000);
  }
  // `rosk dump --csv` of the same file, in CP932.
  std::string Dump() {
    const CliResult r = RunCli({"dump", copybook, "--data", data, "--csv", "--byte-order", "1"});
    EXPECT_EQ(r.status, 0) << r.err;
    std::string cp932;
    platform::Utf8ToCp932(r.out, cp932);
    return cp932;
  }
  HWND Progress() const { return GetDlgItem(StatusBar(), 1005); }
  // A file of `records` records: the example's four, over and over.
  std::string ManyRecords(int records) {
    const std::string four = ReadAll(SourcePath("examples/customer.dat"));
    std::string bytes;
    bytes.reserve(static_cast<std::size_t>(records) * 134);
    while (bytes.size() < static_cast<std::size_t>(records) * 134) bytes += four;
    bytes.resize(static_cast<std::size_t>(records) * 134);
    return files.Write("many.dat", bytes);
  }

  std::string copybook;
  std::string data;
};

TEST_F(DataCsvExport, TheFileEqualsRoskDump) {
  Open(SourcePath("examples/customer.dat"));
  EXPECT_FALSE(MenuState(main, IDM_EXPORT_DATA_CSV) & MF_GRAYED);
  const std::string out = files.File("customer.csv");
  StartExport(out);
  const std::string suggested = SourcePath("examples/customer.csv");
  EXPECT_EQ(prompt.saveDialogs, std::vector<std::string>{"データをCSVに出力|CSVﾌｧｲﾙ (*.csv)|*.csv|全てのﾌｧｲﾙ (*.*)|*.*|" +
                                                         suggested});
  ASSERT_TRUE(WaitForEnd());
  EXPECT_TRUE(prompt.texts.empty()) << prompt.texts[0];
  const std::string written = ReadAll(out);
  EXPECT_TRUE(written == Dump()) << written;
  EXPECT_EQ(written.substr(0, 22), "CUST-BRANCH,CUST-NUMBE");
  EXPECT_NE(written.find("鈴木　花子"), std::string::npos) << "CP932 as the values stand";
  EXPECT_EQ(StatusText(StatusBar(), 0), "データのCSV出力を完了しました");
  EXPECT_FALSE(IsWindowVisible(Progress()));
  EXPECT_EQ(TraceLines().back().rfind("データをCSVに出力しました [4件", 0), 0u) << TraceLines().back();
  EXPECT_EQ(DataFileOf(main)->CurrentRecord, 0u) << "the record shown stays";

  // The dialog starts with the name chosen last for this file.
  prompt.saveFile.clear();
  SendMessageW(main, WM_COMMAND, MAKEWPARAM(IDM_EXPORT_DATA_CSV, 0), 0);
  EXPECT_EQ(prompt.saveDialogs.back().substr(prompt.saveDialogs.back().rfind('|') + 1), out);
}

// A host file is written as it was chosen to be read: its character set and
// records, as rosk dump --csv --encoding --record-format decodes them.
TEST_F(DataCsvExport, AHostFileInItsChosenFormat) {
  copybook = SourcePath("tests/fixtures/host/host.cpy");
  RecreateWithSettings("");  // a window whose only source is the host copybook
  Register({copybook});
  AnalyseAndWait();
  DataFormatAnswer::next.encoding = 3;  // ibm930
  DataFormatAnswer::next.records = 2;   // rdw
  Open(SourcePath("tests/fixtures/host/host-ibm930.rdw"));
  const std::string out = files.File("host.csv");
  StartExport(out);
  ASSERT_TRUE(WaitForEnd());
  EXPECT_TRUE(prompt.texts.empty()) << prompt.texts[0];
  const CliResult r = RunCli({"dump", copybook, "--data", data, "--csv", "--encoding", "ibm930", "--record-format", "rdw"});
  ASSERT_EQ(r.status, 0) << r.err;
  std::string dump;
  platform::Utf8ToCp932(r.out, dump);
  const std::string written = ReadAll(out);
  EXPECT_TRUE(written == dump) << written;
  EXPECT_NE(written.find("ABC山田太郎"), std::string::npos) << written;
  EXPECT_EQ(TraceLines().back().rfind("データをCSVに出力しました [3件", 0), 0u) << TraceLines().back();
}

TEST_F(DataCsvExport, EscStopsItAndRemovesThePartialFile) {
  Open(ManyRecords(400000));  // 53.6 MB: it is still running when Esc comes
  const std::string out = files.File("stopped.csv");
  StartExport(out);
  ASSERT_TRUE(Running());
  EXPECT_TRUE(IsWindowVisible(Progress()));
  EXPECT_EQ(StatusText(StatusBar(), 0), "データをCSV形式で出力中… (Escで中止)");
  // The list stays usable meanwhile.
  PressAccelerator(main, VK_RIGHT, false, true);
  EXPECT_EQ(DataFileOf(main)->CurrentRecord, 1u);
  EXPECT_TRUE(PressAccelerator(main, VK_ESCAPE));
  ASSERT_TRUE(WaitForEnd());
  EXPECT_TRUE(prompt.texts.empty()) << "Esc asks nothing";
  EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(out))) << "no partial file stays";
  EXPECT_EQ(StatusText(StatusBar(), 0), "データのCSV出力を中止しました");
  EXPECT_FALSE(IsWindowVisible(Progress()));
  EXPECT_EQ(TraceLines().back().rfind("データのCSV出力を中止しました [", 0), 0u) << TraceLines().back();
}

// A picture of the progress bar needs an export that lasts: made only when
// pictures are asked for.
TEST_F(DataCsvExport, ProgressShot) {
  if (std::getenv("ROSK_SHOT_DIR") == nullptr) GTEST_SKIP() << "no ROSK_SHOT_DIR";
  Open(ManyRecords(3000000));  // 402 MB
  StartExport(files.File("long.csv"));
  PumpUntil([this] { return SendMessageW(Progress(), PBM_GETPOS, 0, 0) >= 150; }, 60000);
  SaveShot(main, "data-csv-progress");
  PressAccelerator(main, VK_ESCAPE);
  ASSERT_TRUE(WaitForEnd());
}

TEST_F(DataCsvExport, ANewAnalysisStopsIt) {
  Open(ManyRecords(400000));
  const std::string out = files.File("replaced.csv");
  StartExport(out);
  ASSERT_TRUE(Running());
  AnalyseAndWait();  // frees the items the export reads: it stops first
  EXPECT_FALSE(Running());
  EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(out)));
  EXPECT_FALSE(DataFileOf(main)->IsOpen());
  Pump(50);  // the thread's late end message changes nothing
  EXPECT_TRUE(prompt.texts.empty());
}

// The workbook holds what `rosk dump --xlsx` writes: the same parts.
TEST_F(DataCsvExport, TheWorkbookEqualsRoskDump) {
  Open(SourcePath("examples/customer.dat"));
  EXPECT_FALSE(MenuState(main, IDM_EXPORT_DATA_XLSX) & MF_GRAYED);
  const std::string out = files.File("customer.xlsx");
  StartExport(out, IDM_EXPORT_DATA_XLSX);
  EXPECT_EQ(prompt.saveDialogs, std::vector<std::string>{"全データをExcelに出力|Excelﾌﾞｯｸ (*.xlsx)|*.xlsx|全てのﾌｧｲﾙ (*.*)|*.*|" +
                                                         SourcePath("examples/customer.xlsx")});
  ASSERT_TRUE(WaitForEnd());
  EXPECT_TRUE(prompt.texts.empty()) << prompt.texts[0];
  const std::string cli = files.File("cli.xlsx");
  const CliResult r = RunCli({"dump", copybook, "--data", data, "--xlsx", "-o", cli, "--byte-order", "1"});
  ASSERT_EQ(r.status, 0) << r.err;
  const ZipContents mine = ReadZip(ReadAll(out));
  ASSERT_EQ(mine.error, "");
  EXPECT_TRUE(mine.parts == ReadZip(ReadAll(cli)).parts) << "the workbook differs from rosk dump's";
  EXPECT_EQ(SheetRows(mine.parts.at("xl/worksheets/sheet1.xml")).size(), 5u);
  EXPECT_EQ(StatusText(StatusBar(), 0), "データのExcel出力を完了しました");
  EXPECT_FALSE(IsWindowVisible(Progress()));
  EXPECT_EQ(TraceLines().back().rfind("データをExcelに出力しました [4件", 0), 0u) << TraceLines().back();
}

TEST_F(DataCsvExport, EscStopsTheWorkbookToo) {
  Open(ManyRecords(400000));
  const std::string out = files.File("stopped.xlsx");
  StartExport(out, IDM_EXPORT_DATA_XLSX);
  ASSERT_TRUE(Running());
  EXPECT_TRUE(IsWindowVisible(Progress()));
  EXPECT_EQ(StatusText(StatusBar(), 0), "データをExcel形式で出力中… (Escで中止)");
  // One export at a time.
  StartExport(files.File("second.csv"));
  EXPECT_EQ(prompt.texts, std::vector<std::string>{"データのExcel出力を実行中です"});
  prompt.texts.clear();
  EXPECT_TRUE(PressAccelerator(main, VK_ESCAPE));
  ASSERT_TRUE(WaitForEnd());
  EXPECT_TRUE(prompt.texts.empty()) << "Esc asks nothing";
  EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(out))) << "no partial file stays";
  EXPECT_EQ(StatusText(StatusBar(), 0), "データのExcel出力を中止しました");
  EXPECT_EQ(TraceLines().back().rfind("データのExcel出力を中止しました [", 0), 0u) << TraceLines().back();
}

TEST_F(DataCsvExport, WorkbookProgressShot) {
  if (std::getenv("ROSK_SHOT_DIR") == nullptr) GTEST_SKIP() << "no ROSK_SHOT_DIR";
  Open(ManyRecords(3000000));
  StartExport(files.File("long.xlsx"), IDM_EXPORT_DATA_XLSX);
  PumpUntil([this] { return SendMessageW(Progress(), PBM_GETPOS, 0, 0) >= 150; }, 60000);
  SaveShot(main, "data-xlsx-progress");
  PressAccelerator(main, VK_ESCAPE);
  ASSERT_TRUE(WaitForEnd());
}

TEST_F(DataCsvExport, NeverOverTheDataFileItself) {
  const std::string copy = files.Write("copy.dat", ReadAll(SourcePath("examples/customer.dat")));
  Open(copy);
  StartExport(copy);
  EXPECT_EQ(prompt.texts, std::vector<std::string>{"データファイル自身には出力できません"});
  EXPECT_FALSE(Running());
  EXPECT_EQ(ReadAll(copy), ReadAll(SourcePath("examples/customer.dat")));
}

}  // namespace
}  // namespace rosk::test
