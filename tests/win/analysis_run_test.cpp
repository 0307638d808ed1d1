// The analysis as the user starts and watches it: the worker thread, the
// command states around it, the title, the history, the status bar, Esc.
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include "app/analysis_thread.h"
#include "app/app_entry.h"
#include "app/shell_objects.h"
#include "app/shell_ids.h"
#include "app/shell_setup.h"
#include "support/analysis.h"
#include "win/analysis_support.h"
#include "../../win/res/resource.h"

namespace rosk::test {
namespace {

using namespace rosk::win;

using AnalysisRun = AnalysedWindowTest;

std::string CustomerCopybook() { return SourcePath("examples/customer.cpy"); }

// The test boots through the command line rather than by registering files, so the analysis has to
// start without a start command. DefaultExpandLevel=2 opens the 01 record by one level.
TEST_F(AnalysisRun, CommandLineBootAnalysesAtOnceAndExpandsToTheDefaultLevel) {
  RecreateWithSettings("[Analisys]\r\nDefaultExpandLevel=2\r\n");
  EXPECT_EQ(BootCommandLine(main, ("Rosk64.exe \"" + CustomerCopybook() + "\"").c_str()), 1);
  ASSERT_TRUE(WaitForWorkerEnd());
  // The wait ends as soon as the thread handle is cleared; this lets messages still queued behind
  // it reach the list and the status bar before they are read.
  Pump(20);

  // Level 01 expanded one level; its groups stay closed.
  EXPECT_EQ(Names(), (std::vector<std::string>{"CUSTOMER-RECORD", "CUST-KEY", "CUST-NAME", "CUST-NAME-KANJI",
                                               "CUST-KIND", "CUST-BIRTH-DATE", "CUST-BIRTH-PARTS", "CUST-BALANCE",
                                               "CUST-CREDIT-LIMIT", "CUST-ORDER-COUNT", "CUST-POINTS", "CUST-PHONE",
                                               "CUST-PHONE(2)", "CUST-LAST-AMOUNT", "FILLER"}));
  // State 1 is a row that stands open and 2 a closed row with children to show, which is why
  // CUST-KEY has no rows of its own in the list above.
  EXPECT_EQ(List().ExpandState(0), 1);
  EXPECT_EQ(List().ExpandState(RowNamed("CUST-KEY")), 2);
  const int balance = RowNamed("CUST-BALANCE");
  EXPECT_EQ(ListViewText(ListWindow(), 0, 0), "01");
  EXPECT_EQ(ListViewText(ListWindow(), 0, 3), "134 Byte");
  EXPECT_EQ(ListViewText(ListWindow(), balance, 0), "05");
  EXPECT_EQ(ListViewText(ListWindow(), balance, 2), "S9(9)V99");
  // Columns run level, name, picture, size, offset, value. S9(9)V99 has 9 + 2 = 11 digits; with
  // the sign that is 12 half-bytes, hence 6 bytes rather than 11.
  EXPECT_EQ(ListViewText(ListWindow(), balance, 3), "6 Byte");
  EXPECT_EQ(ListViewText(ListWindow(), balance, 4), "69 Byte");
  EXPECT_EQ(ListViewText(ListWindow(), balance, 5), "") << "no data file";

  EXPECT_EQ(StatusText(StatusBar(), 0), " 解析完了 (ソースコードエラー検出 0件)");
  EXPECT_EQ(StatusText(StatusBar(), 1), " ﾚｺｰﾄﾞｻｲｽﾞ 134 Byte");
  // The elapsed time differs from run to run, so the text is checked by its beginning: rfind from
  // position 0 gives 0 for a prefix and npos otherwise.
  EXPECT_EQ(StatusText(StatusBar(), 2).rfind(" 解析時間 ", 0), 0u);
  EXPECT_EQ(WindowTextOf(main), "Rosk64 Free - customer.cpy -");
  for (const char* line : {"ソースの解析を開始しました...", "解析したﾚｺｰﾄﾞの合計ｻｲｽﾞは 134 Byte、解析完了です",
                           "データファイルを読み込むことができます", "レコード展開開始",
                           "[01 CUSTOMER-RECORD]の展開中...", "レコード展開"})
    EXPECT_TRUE(Traced(line)) << line;

  // The run is the newest history entry.
  HMENU history = GetSubMenu(GetSubMenu(GetMenu(main), 0), 7);
  ASSERT_EQ(GetMenuItemCount(history), 1);
  EXPECT_FALSE(GetMenuState(history, 0, MF_BYPOSITION) & MF_GRAYED);
  const auto* setup = SetupOf(main);
  ASSERT_EQ(setup->HistoryList.size(), 1u);

  // Analysed: the commands on a result are there, the data tab is not.
  EXPECT_FALSE(TopMenuGrayed(0));
  // Item 4 of the first menu tells the two resting states apart: enabled once a result is there,
  // grayed in the initial state. The failure tests below check the opposite.
  EXPECT_FALSE(FileItemGrayed(4));
  EXPECT_TRUE(MenuState(main, IDM_TAB_DATA) & MF_GRAYED);
  EXPECT_TRUE(ToolbarEnabled(IDM_OPEN_DATA_FILE));
  EXPECT_EQ(List().SelectedRow(), 0);
  EXPECT_EQ(GetFocus(), ListWindow());
  EXPECT_TRUE(prompt.texts.empty());
  SaveShot(main, "expanded");

  // The same files again: the history keeps one entry.
  AnalyseAndWait();
  EXPECT_EQ(setup->HistoryList.size(), 1u);
}

// No expand level is set here, so the record stays closed. The missing trace line shows that the
// expansion step was not entered at all, rather than run without effect.
TEST_F(AnalysisRun, LevelOneShowsOnlyTheTopRows) {
  Register({CustomerCopybook()});
  AnalyseAndWait();
  EXPECT_EQ(Names(), std::vector<std::string>{"CUSTOMER-RECORD"});
  EXPECT_FALSE(Traced("レコード展開開始"));
  EXPECT_EQ(StatusText(StatusBar(), 0), " 解析完了 (ソースコードエラー検出 0件)");
  SaveShot(main, "collapsed");
}

// Nothing is registered before the start command. The run must end in a warning box, a trace line
// and a status text, and leave neither rows nor a history entry behind.
TEST_F(AnalysisRun, WithoutSourcesTheRunFailsAndSaysSo) {
  AnalyseAndWait();
  EXPECT_EQ(prompt.texts, std::vector<std::string>{"解析するソースの指定がありません"});
  EXPECT_EQ(prompt.captions, std::vector<std::string>{"Rosk64 Free"});
  EXPECT_TRUE(prompt.types[0] & MB_ICONWARNING);
  EXPECT_TRUE(Traced("ソースファイルの指定がありません"));
  EXPECT_EQ(StatusText(StatusBar(), 0), "解析失敗です");
  EXPECT_EQ(WindowTextOf(main), "Rosk64 Free - (none)) -");
  EXPECT_TRUE(FileItemGrayed(4)) << "back to Initial";
  EXPECT_EQ(List().RowCount(), 0);
  EXPECT_TRUE(SetupOf(main)->HistoryList.empty());
}

// A source is registered this time, but "=" has no place in a data description entry, so the
// failure comes from the analysis and has its own message. Both the shown rows and the model
// behind them must be empty.
TEST_F(AnalysisRun, ASourceThatDoesNotAnalyseLeavesTheListEmpty) {
  RegisterCopybook("bad.cpy", {"01 R = 1."});
  AnalyseAndWait();
  EXPECT_EQ(prompt.texts, std::vector<std::string>{"ソースコードの解析に失敗しました"});
  EXPECT_EQ(StatusText(StatusBar(), 0), "解析失敗です");
  EXPECT_EQ(List().RowCount(), 0);
  EXPECT_EQ(List().Model().Filled, 0);
}

// A run long enough to watch: a million occurrences of nested OCCURS.
class LongAnalysis : public AnalysedWindowTest {
 protected:
  // The base fixture comes first because it creates the window and the folder the copybook is
  // written to. The start command does not wait for the worker, so messages are run until the
  // driver reports it; if that takes over 10 seconds, the failed assertion skips the test body.
  void SetUp() override {
    AnalysedWindowTest::SetUp();
    // The nesting gives 100 * 100 * 100 = 1,000,000 occurrences of C, enough work for the test
    // bodies to act while the run is still going.
    RegisterCopybook("big.cpy", {"01 R.", "05 A OCCURS 100.", "10 B OCCURS 100.", "15 C OCCURS 100 PIC X."});
    SendMessageW(main, WM_COMMAND, MAKEWPARAM(IDM_START_ANALYSIS, 0), 0);
    ASSERT_TRUE(PumpUntil([this] { return Driver().IsRunning(); }, 10000));
  }
  // Cancelling before waiting spares the rest of the million items. The base teardown comes last,
  // since the worker's end is handled through the window's messages. After a test that already
  // ended its run, the wait returns at once.
  void TearDown() override {
    Driver().Cancel();
    WaitForWorkerEnd();
    AnalysedWindowTest::TearDown();
  }
};

TEST_F(LongAnalysis, AnalysingGraysTheMenusAndASecondStartOnlySaysSo) {
  // The driver can be running before the window has handled the begin message, so the grayed menu
  // is waited for; the checks below depend on that state.
  ASSERT_TRUE(PumpUntil([this] { return TopMenuGrayed(0); }, 5000)) << "the begin message gives Analysing";
  for (int top = 0; top < 5; ++top) EXPECT_TRUE(TopMenuGrayed(top)) << top;
  EXPECT_FALSE(ToolbarEnabled(IDM_START_ANALYSIS));
  EXPECT_FALSE(ToolbarEnabled(IDM_NEW_ANALYSIS));
  EXPECT_EQ(WindowTextOf(main), "Rosk64 Free - big.cpy -");
  EXPECT_EQ(StatusText(StatusBar(), 0), "解析してます...");

  // A second start only says so; the run goes on.
  const HANDLE running = ShellThread().handle;
  SendMessageW(main, WM_COMMAND, MAKEWPARAM(IDM_START_ANALYSIS, 0), 0);
  EXPECT_TRUE(Traced("処理中です..."));
  // An unchanged handle, together with a driver still running, shows that the second command
  // neither replaced the worker nor stopped it.
  EXPECT_EQ(ShellThread().handle, running);
  EXPECT_TRUE(Driver().IsRunning());
}

TEST_F(LongAnalysis, EscAsksAndCancelsOnYes) {
  // The prompt stands in for the message box: it gives this answer and records the texts, captions
  // and types it was asked with. No comes first, so the same run is still there for the Yes below.
  prompt.answer = IDNO;
  EXPECT_TRUE(PressAccelerator(main, VK_ESCAPE));
  ASSERT_EQ(prompt.texts, std::vector<std::string>{"解析を中止します"});
  EXPECT_EQ(prompt.captions[0], "Rosk64 Free");
  // Comparing with both flags requires both to be set; a plain non-zero test would pass with one
  // of them. Masking leaves icon and default button bits out of it.
  EXPECT_EQ(prompt.types[0] & (MB_YESNO | MB_SYSTEMMODAL), static_cast<UINT>(MB_YESNO | MB_SYSTEMMODAL));
  EXPECT_NE(ShellThread().handle, nullptr) << "No: the run goes on";

  prompt.answer = IDYES;
  PressAccelerator(main, VK_ESCAPE);
  ASSERT_TRUE(WaitForWorkerEnd());
  Pump(20);
  // The two entries are the questions of the two Esc presses. A failure box for the cancelled run
  // would show up as a third.
  EXPECT_EQ(prompt.texts, (std::vector<std::string>{"解析を中止します", "解析を中止します"}))
      << "a stop asked for brings no failure box";
  EXPECT_EQ(StatusText(StatusBar(), 0), "解析を中止しました");
  EXPECT_TRUE(Traced("解析を中止しました"));
  EXPECT_EQ(List().RowCount(), 0) << "no partial result";
  EXPECT_FALSE(TopMenuGrayed(0));
  EXPECT_TRUE(FileItemGrayed(4)) << "Initial after a failure";
  EXPECT_TRUE(ToolbarEnabled(IDM_START_ANALYSIS));
}

TEST_F(AnalysisRun, EscWithoutARunningAnalysisAsksNothing) {
  EXPECT_TRUE(PressAccelerator(main, VK_ESCAPE));
  EXPECT_TRUE(prompt.texts.empty());
}

// A search hit refers to a node of the layout list, and a new run replaces those nodes. Hits left
// over from the last run would then point at rows that are gone, so the start has to empty the
// page.
TEST_F(AnalysisRun, TheSearchListIsClearedWhenARunStarts) {
  Register({CustomerCopybook()});
  AnalyseAndWait();
  HWND output = GetDlgItem(GetDlgItem(main, kIdSplitterPane), kIdOutputWindow);
  SendMessageW(output, UM_OUTPUT_SEARCH, 0, 0);
  HWND search = GetDlgItem(GetDlgItem(output, kIdOutputTabs), kIdSearchPage);
  ASSERT_EQ(ListViewRows(search), 1) << "node 0 of the list is a search result now";
  EXPECT_EQ(ListViewText(search, 0, 3), "CUSTOMER-RECORD");
  AnalyseAndWait();
  EXPECT_EQ(ListViewRows(search), 0);
}

// A real-world copybook: condition names under elementary items, a 77,
// pointers and a usage without a PICTURE give no finding; the condition
// names are rows under their item, and the record holds the pointers' bytes.
TEST_F(AnalysisRun, RealCopybookEntriesGiveNoFinding) {
  RecreateWithSettings("[Analisys]\r\nDefaultExpandLevel=2\r\n");
  RegisterCopybook("c.cpy", {"01 COMMAREA.", "05 CA-FLAG PIC X.", "88 CA-ON VALUE 'Y'.", "88 CA-OFF VALUE 'N' 'n'.",
                             "05 CA-PTR USAGE POINTER.", "05 CA-RATE COMP-2.", "05 CA-COUNT BINARY-LONG.",
                             "77 CA-TOTAL PIC 9(4).", "88 CA-NONE VALUE 0."});
  AnalyseAndWait();
  EXPECT_EQ(StatusText(StatusBar(), 0), " 解析完了 (ソースコードエラー検出 0件)");
  // The record takes 1 (flag) + 8 (pointer) + 8 (COMP-2) + 4 (BINARY-LONG) = 21 bytes. The status
  // bar adds the 4 bytes of the separate 77 item, which makes 25; the condition names take no
  // storage.
  EXPECT_EQ(StatusText(StatusBar(), 1), " ﾚｺｰﾄﾞｻｲｽﾞ 25 Byte");
  EXPECT_EQ(Names(), (std::vector<std::string>{"COMMAREA", "CA-FLAG", "CA-PTR", "CA-RATE", "CA-COUNT", "CA-TOTAL",
                                               "CA-NONE"}))
      << "the 77 opens onto its condition name as a record does";
  EXPECT_EQ(ListViewText(ListWindow(), 0, 3), "21 Byte");
  EXPECT_EQ(List().ExpandState(RowNamed("CA-FLAG")), 2) << "its condition names are under it";
  SelectRow(RowNamed("CA-FLAG"));
  // The right arrow opens the selected row, so the two condition names appear directly below
  // CA-FLAG and the rows after them move down.
  Key(VK_RIGHT);
  EXPECT_EQ(Names(), (std::vector<std::string>{"COMMAREA", "CA-FLAG", "CA-ON", "CA-OFF", "CA-PTR", "CA-RATE",
                                               "CA-COUNT", "CA-TOTAL", "CA-NONE"}));
  EXPECT_EQ(ListViewText(ListWindow(), RowNamed("CA-OFF"), 2), "VALUE N, n");
  EXPECT_EQ(ListViewText(ListWindow(), RowNamed("CA-OFF"), 4), "0 Byte");
  SaveShot(main, "condition-names");
}

// Text in columns 73-80 with no line maximum: one counted finding.
TEST_F(AnalysisRun, TextPastColumn72CountsOneFinding) {
  std::string first = "01 R.";
  // Seven columns stand before the entry text, so padding to 65 characters fills the line up to
  // column 72, and the eight-character tag lands in columns 73 to 80.
  first.resize(65, ' ');
  std::string second = "05 A PIC X.";
  second.resize(65, ' ');
  RegisterCopybook("w.cpy", {first + "R0000010", second + "R0000020"});
  AnalyseAndWait();
  EXPECT_EQ(StatusText(StatusBar(), 0), " 解析完了 (ソースコードエラー検出 2件)")
      << "the column finding, and the word R0000010 read as part of the next entry";
  EXPECT_TRUE(Traced("ソースコード確認 [" + files.File("w.cpy") +
                     "] 1行目の73桁目以降に文字があります ソースコードの有効桁数を72桁にしてください"));

  // With the limit at 72 the tags are no longer read, so both findings go away. The file is still
  // in the test's folder, but the recreated window has to be given it again.
  RecreateWithSettings("[AnalisysCore]\r\nLineMaxLength=72\r\n");
  Register({files.File("w.cpy")});
  AnalyseAndWait();
  EXPECT_EQ(StatusText(StatusBar(), 0), " 解析完了 (ソースコードエラー検出 0件)");
}

}  // namespace
}  // namespace rosk::test
