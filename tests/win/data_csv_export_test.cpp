// 「データをCSVに出力」 and 「全データをExcelに出力」: the open data file, every
// record, as `rosk dump --csv` (in CP932 or UTF-8 as the save dialog's file
// type says) and `rosk dump --xlsx` write it, on a thread of its own with the
// progress bar; Esc stops it and no partial file stays.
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
#include "ui/wide.h"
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
  // `rosk dump --csv` of the same file, in CP932 or in UTF-8.
  std::string Dump(const char* text = "cp932", std::vector<std::string> more = {}) {
    std::vector<std::string> args = {"dump", copybook, "--data", data, "--csv", "--byte-order", "1",
                                     "--output-encoding", text};
    args.insert(args.end(), more.begin(), more.end());
    const CliResult r = RunCli(args);
    EXPECT_EQ(r.status, 0) << r.err;
    return r.out;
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
  EXPECT_EQ(prompt.saveDialogs,
            std::vector<std::string>{"データをCSVに出力|CSVﾌｧｲﾙ Shift_JIS (*.csv)|*.csv|CSVﾌｧｲﾙ UTF-8 (*.csv)|*.csv|" +
                                     suggested});
  EXPECT_EQ(prompt.saveFiltersShown, std::vector<int>{1}) << "CP932 data: Shift_JIS first";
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
  DataFormatAnswer::next.encoding = 21;  // ibm930
  DataFormatAnswer::next.records = 2;   // rdw
  Open(SourcePath("tests/fixtures/host/host-ibm930.rdw"));
  const std::string out = files.File("host.csv");
  StartExport(out);
  ASSERT_TRUE(WaitForEnd());
  EXPECT_TRUE(prompt.texts.empty()) << prompt.texts[0];
  const CliResult r = RunCli({"dump", copybook, "--data", data, "--csv", "--encoding", "ibm930", "--record-format", "rdw",
                              "--output-encoding", "cp932"});
  ASSERT_EQ(r.status, 0) << r.err;
  const std::string dump = r.out;
  const std::string written = ReadAll(out);
  EXPECT_TRUE(written == dump) << written;
  EXPECT_NE(written.find("ABC山田太郎"), std::string::npos) << written;
  EXPECT_EQ(TraceLines().back().rfind("データをCSVに出力しました [3件", 0), 0u) << TraceLines().back();
}

// The file type chooses the text: UTF-8 keeps every character, as `rosk
// dump` writes it; for a character set that is not Japanese it is offered
// first, and the choice stays for the file.
TEST_F(DataCsvExport, TheFileTypeChoosesTheText) {
  Open(SourcePath("examples/customer.dat"));
  const std::string out = files.File("customer-utf8.csv");
  prompt.saveFilter = 2;
  StartExport(out);
  ASSERT_TRUE(WaitForEnd());
  EXPECT_TRUE(prompt.texts.empty()) << prompt.texts[0];
  EXPECT_TRUE(ReadAll(out) == Dump("utf-8"));
  EXPECT_TRUE(Traced("データをCSVに出力します [4件 / UTF-8] " + out));
  prompt.saveFile.clear();
  SendMessageW(main, WM_COMMAND, MAKEWPARAM(IDM_EXPORT_DATA_CSV, 0), 0);
  EXPECT_EQ(prompt.saveFiltersShown, (std::vector<int>{1, 2})) << "the text chosen last for this file";

  // German host data: UTF-8 first, and the umlauts and the euro written as they are.
  RecreateWithSettings("");
  copybook = RegisterCopybook("de.cpy", {" 01  R.", "     05  NAME   PIC X(8).", "     05  PRICE  PIC X(4)."});
  AnalyseAndWait();
  DataFormatAnswer::next.encoding = 6;  // ibm1141
  Open(files.Write("de.dat", std::string("\xC7\x99\xD0\xA1\x85\x40\x4A\x40\xF1\xF0\x9F\x40", 12)));
  EXPECT_EQ(std::string(EncodingName(DataFileOf(main)->Format)), "ibm1141");
  prompt.saveFile = files.File("de.csv");
  prompt.saveFilter = 0;
  prompt.saveFiltersShown.clear();
  SendMessageW(main, WM_COMMAND, MAKEWPARAM(IDM_EXPORT_DATA_CSV, 0), 0);
  ASSERT_TRUE(WaitForEnd());
  EXPECT_EQ(prompt.saveFiltersShown, std::vector<int>{2});
  const std::string german = U8(u8"NAME,PRICE\r\nGrüße Ä,10€\r\n");
  EXPECT_TRUE(ReadAll(files.File("de.csv")) == german) << ReadAll(files.File("de.csv"));
  EXPECT_TRUE(ReadAll(files.File("de.csv")) == Dump("utf-8", {"--encoding", "ibm1141"}));
}

// The system's own save dialog, answered as a user would: the file type
// picked in its list, a name typed, 保存 pressed.
class SaveDialogAnswer {
 public:
  SaveDialogAnswer(const std::string& path, int fileType) {
    path_ = Wide(path);
    fileType_ = fileType;
    hook_ = SetWindowsHookExW(WH_CBT, Cbt, nullptr, GetCurrentThreadId());
  }
  ~SaveDialogAnswer() { UnhookWindowsHookEx(hook_); }
  static inline int answered = 0;
  static inline int typesShown = 0;

 private:
  static constexpr UINT_PTR kTimer = 0x5A7E;
  static constexpr int kFileTypes = 0x470;  // cmb1
  static constexpr int kNameCombo = 0x47C;  // cmb13
  static constexpr int kNameEdit = 0x480;   // edt1
  static LRESULT CALLBACK Cbt(int code, WPARAM wParam, LPARAM lParam) {
    if (code == HCBT_ACTIVATE) {
      HWND wnd = reinterpret_cast<HWND>(wParam);
      if (wnd != dialog_ && GetDlgItem(wnd, kFileTypes) != nullptr) {
        dialog_ = wnd;
        SetTimer(wnd, kTimer, 50, Answer);
      }
    }
    return CallNextHookEx(hook_, code, wParam, lParam);
  }
  static void CALLBACK Answer(HWND dlg, UINT, UINT_PTR, DWORD) {
    if (!IsWindowVisible(dlg)) return;
    KillTimer(dlg, kTimer);
    HWND types = GetDlgItem(dlg, kFileTypes);
    typesShown = static_cast<int>(SendMessageW(types, CB_GETCOUNT, 0, 0));
    SendMessageW(types, CB_SETCURSEL, static_cast<WPARAM>(fileType_ - 1), 0);
    // A click in the list sends both; the dialog takes the type at the second.
    SendMessageW(dlg, WM_COMMAND, MAKEWPARAM(kFileTypes, CBN_SELCHANGE), reinterpret_cast<LPARAM>(types));
    SendMessageW(dlg, WM_COMMAND, MAKEWPARAM(kFileTypes, CBN_SELENDOK), reinterpret_cast<LPARAM>(types));
    HWND name = GetDlgItem(dlg, kNameCombo) != nullptr ? GetDlgItem(dlg, kNameCombo) : GetDlgItem(dlg, kNameEdit);
    SetWindowTextW(name, path_.c_str());
    SaveShot(dlg, "data-csv-save-dialog");
    ++answered;
    PostMessageW(dlg, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(dlg, IDOK)));
  }
  static inline HHOOK hook_ = nullptr;
  static inline HWND dialog_ = nullptr;
  static inline std::wstring path_;
  static inline int fileType_ = 1;
};

TEST_F(DataCsvExport, TheSystemSaveDialogsFileTypeChoosesUtf8) {
  Open(SourcePath("examples/customer.dat"));
  const std::string out = files.File("system-dialog.csv");
  prompt.systemSaveDialog = true;
  {
    SaveDialogAnswer answer(out, 2);
    SendMessageW(main, WM_COMMAND, MAKEWPARAM(IDM_EXPORT_DATA_CSV, 0), 0);
    ASSERT_EQ(SaveDialogAnswer::answered, 1);
  }
  EXPECT_EQ(SaveDialogAnswer::typesShown, 2);
  ASSERT_TRUE(WaitForEnd());
  EXPECT_TRUE(prompt.texts.empty()) << prompt.texts[0];
  EXPECT_TRUE(ReadAll(out) == Dump("utf-8")) << "the file type picked in the dialog: UTF-8";
  std::string started;
  for (const std::string& line : TraceLines())
    if (line.rfind("データをCSVに出力します", 0) == 0) started = line;
  EXPECT_EQ(started, "データをCSVに出力します [4件 / UTF-8] " + out);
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
