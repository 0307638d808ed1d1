/*
 * Exercises the output pane of a real main window: its trace page, its source list and the tabs
 * that switch between them. Each test starts from a fixture that finds the pane through the main
 * window, then feeds it by trace calls, window messages, menu commands or source registration, and
 * reads the result back from the controls themselves. The trace already holds one start-up line
 * when a test begins, so row numbers and totals are one higher than the lines a test wrote.
 * Registered sources live in the window's lexer, and the source page shows them after a refresh.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include <windows.h>
#include <commctrl.h>

#include <cstring>

#include "app/add_sources.h"
#include "app/output_trace.h"
#include "app/output_wnd.h"
#include "app/work_folder.h"
#include "app/shell_ids.h"
#include "app/shell_objects.h"
#include "engine/ana_cbl.h"
#include "platform/file_path.h"
#include "support/test_support.h"
#include "ui/wide.h"
#include "win/gui_support.h"
#include "../../win/res/resource.h"

namespace rosk::test {
namespace {

using namespace rosk::win;

class OutputPane : public MainWindowTest {
 protected:
  // The base SetUp has to run first, because OutputOf needs the main window. A fatal failure here
  // keeps the test body from running, so the tests use `output` without checking it for null.
  void SetUp() override {
    MainWindowTest::SetUp();
    output = OutputOf(main);
    ASSERT_NE(output, nullptr);
  }
  std::vector<std::string> TraceLines() const { return ListBoxLines(output->TracePage()); }
  // The trace lines after the one written at start-up.
  std::vector<std::string> NewTraceLines() const {
    // There must be at least one line, since erasing from an empty vector is undefined. Once the
    // trace has overflowed, the start-up line is gone and this would cut off a real line, so the
    // overflow tests read the full list instead.
    std::vector<std::string> lines = TraceLines();
    lines.erase(lines.begin());
    return lines;
  }
  CLexCBL& Lex() const { return *DriverOf(main)->Lex(); }

  COutputWnd* output = nullptr;
};

TEST_F(OutputPane, TraceTextBecomesOneLinePerTextLine) {
  // "\r\n" ends one line just as "\n" does, and the empty line between two line ends is kept. Four
  // lines arrive but the result is 1, so it is not a line count.
  EXPECT_EQ(OutputTrace(main, "a\nb\r\n\nc", 0), 1);
  EXPECT_EQ(NewTraceLines(), (std::vector<std::string>{"a", "b", "", "c"}));
  // A line end at the close of the text opens no further line: 4 + 1 = 5 new lines. With the
  // start-up line at index 0, "d" stands at index 5.
  OutputTrace(main, "d\n", 0);
  EXPECT_EQ(NewTraceLines().size(), 5u);
  // The newest line is selected, so it is in view.
  EXPECT_EQ(SendMessageW(output->TracePage(), LB_GETCURSEL, 0, 0), 5);
}

TEST_F(OutputPane, ALongTraceLineArrivesInPiecesOf1023Bytes) {
  // 1500 = 1023 + 477, so the rest of a long line becomes a row of its own and nothing is cut off.
  OutputTrace(main, std::string(1500, 'x').c_str(), 0);
  std::vector<std::string> lines = NewTraceLines();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].size(), 1023u);
  EXPECT_EQ(lines[1].size(), 477u);
}

TEST_F(OutputPane, OnlyANonZeroFlagBringsTheTraceTabToTheFront) {
  // Another tab has to be in front first, or neither the quiet nor the loud trace could show
  // whether the flag matters.
  output->SelectTab(COutputWnd::kTabSources);
  OutputTrace(main, "quiet", 0);
  EXPECT_EQ(output->SelectedTab(), COutputWnd::kTabSources);
  OutputTrace(main, "loud", 3);
  EXPECT_EQ(output->SelectedTab(), COutputWnd::kTabTrace);
  EXPECT_TRUE(IsWindowVisible(output->TracePage()));
}

TEST_F(OutputPane, TheLine10242DropsTheOldestAndStaysSelected) {
  ShowWindow(main, SW_HIDE);  // no painting while ten thousand lines arrive
  HWND out = output->Window();
  // Together with the start-up line these make 10242 lines, one more than the page holds, so
  // exactly one is dropped.
  for (int i = 1; i <= 10241; ++i) {
    std::string line = "line " + std::to_string(i);
    // SendMessageW returns only after the pane has handled the line, so the pointer into the local
    // string stays valid for the whole call.
    SendMessageW(out, UM_OUTPUT_TRACE, 0, reinterpret_cast<LPARAM>(line.c_str()));
  }
  HWND trace = output->TracePage();
  ASSERT_EQ(SendMessageW(trace, LB_GETCOUNT, 0, 0), 10241);  // the start-up line went first
  EXPECT_EQ(ListBoxLines(trace).front(), "line 1");
  SendMessageW(out, UM_OUTPUT_TRACE, 0, reinterpret_cast<LPARAM>("newest"));
  std::vector<std::string> lines = ListBoxLines(trace);
  ASSERT_EQ(lines.size(), 10241u);
  EXPECT_EQ(lines.front(), "line 2");
  EXPECT_EQ(lines.back(), "newest");
  // The row count stays at 10241 when the oldest line goes, so the newest line is again at index
  // 10240.
  EXPECT_EQ(SendMessageW(trace, LB_GETCURSEL, 0, 0), 10240);
  EXPECT_EQ(output->Trace().Size(), 10241u);
}

// The worker writes while the page's thread is busy elsewhere: a writer
// that waited for the page would hang here, since no message runs until it
// has finished.
TEST_F(OutputPane, AWriterOnAnotherThreadDoesNotWaitForThePage) {
  std::atomic<bool> done{false};
  std::thread writer([&] {
    for (int i = 0; i < 3000; ++i) OutputTrace(main, ("line " + std::to_string(i)).c_str(), 0);
    done = true;
  });
  // Sleep dispatches no messages, so a message sent from the writer to this thread would stay
  // unanswered. The loop gives up after about ten seconds (1000 steps of 10 ms) instead of hanging
  // the test run.
  for (int waited = 0; !done && waited < 10000; waited += 10) Sleep(10);
  // This must not be a fatal check: leaving the test here would destroy a joinable std::thread,
  // which ends the process. Instead the loop below pumps messages until a blocked writer can
  // finish and be joined.
  EXPECT_TRUE(done.load()) << "the writer waited for the page";
  while (!done) Pump(10);
  writer.join();
  const std::vector<std::string> lines = NewTraceLines();
  ASSERT_EQ(lines.size(), 3000u);
  EXPECT_EQ(lines.front(), "line 0");
  EXPECT_EQ(lines.back(), "line 2999");
  EXPECT_EQ(SendMessageW(output->TracePage(), LB_GETCURSEL, 0, 0), 3000) << "the newest line is selected";
  RECT page{};
  GetClientRect(output->TracePage(), &page);
  RECT newest{};
  // The item rectangle is in client coordinates, so it can be compared directly with the client
  // area of the page.
  SendMessageW(output->TracePage(), LB_GETITEMRECT, 3000, reinterpret_cast<LPARAM>(&newest));
  EXPECT_GT(newest.top, page.top);
  EXPECT_LE(newest.bottom, page.bottom) << "and whole in view";
  // Left alone, the page takes the waiting lines by itself.
  OutputTrace(main, "later", 0);
  // The join comes before any pumping, so this write too must finish without the page. The total
  // is then 1 start-up line + 3000 + "later" + this one = 3003.
  std::thread([&] { OutputTrace(main, "from the worker", 0); }).join();
  EXPECT_TRUE(PumpUntil([&] { return output->Trace().Size() == 3003; }));
}

// Thousands of progress lines of a big run keep one line per kind, and a
// warning written before them (a refused drop) is still on the page after
// ten thousand lines more.
TEST_F(OutputPane, RepeatedProgressLinesAreSummedUpAndWarningsStay) {
  ShowWindow(main, SW_HIDE);
  OutputWarningTrace(main, "解析中なのでファイルのドロップは受付けられません");
  OutputTrace(main, "意味解析開始...", 0);
  // The loop writes 2000 lines that differ only in their number, and the last one, with 1000000,
  // is what remains.
  for (int n = 500; n <= 1000000; n += 500) OutputTrace(main, ("集団項目の展開 " + std::to_string(n) + " グループを完了").c_str(), 0);
  // These lines differ in the number inside the brackets. The last one stands for all of them and
  // carries the total of 3000 at its end, which the progress line above does not.
  for (int i = 0; i < 3000; ++i) OutputTrace(main, ("[GROUP-" + std::to_string(i) + "] ﾉｰﾄﾞｺﾞｳｹｲ 1000 Over!! Σ(ﾟДﾟ;)").c_str(), 0);
  OutputTrace(main, "意味解析完了", 0);
  EXPECT_EQ(NewTraceLines(),
            (std::vector<std::string>{"解析中なのでファイルのドロップは受付けられません", "意味解析開始...",
                                      "集団項目の展開 1000000 グループを完了",
                                      "[GROUP-2999] ﾉｰﾄﾞｺﾞｳｹｲ 1000 Over!! Σ(ﾟДﾟ;) (計 3000 件)", "意味解析完了"}));
  // Lines of this form are not summed up, so 11000 of them overflow the page. The start-up line is
  // dropped although it is older than the warning, which is why the warning is now the first row.
  for (int i = 0; i < 11000; ++i) OutputTrace(main, ("hit " + std::to_string(i)).c_str(), 0);
  const std::vector<std::string> lines = TraceLines();
  ASSERT_EQ(lines.size(), kTraceMaxLines);
  EXPECT_EQ(lines.front(), "解析中なのでファイルのドロップは受付けられません") << "the warning is kept";
  EXPECT_EQ(lines.back(), "hit 10999");
}

TEST_F(OutputPane, TheTracePageIsAListBoxWithoutStringsOfItsOwn) {
  const auto style = GetWindowLongPtrW(output->TracePage(), GWL_STYLE);
  // A list box with LBS_NODATA stores no strings and must be owner-drawn without LBS_HASSTRINGS.
  // The text messages below therefore have to be answered from the pane's own trace, and they must
  // behave as for an ordinary list box.
  EXPECT_TRUE(style & LBS_NODATA);
  EXPECT_TRUE(style & LBS_OWNERDRAWFIXED);
  EXPECT_FALSE(style & LBS_HASSTRINGS);
  OutputTrace(main, "トレース行", 0);
  HWND trace = output->TracePage();
  const auto last = SendMessageW(trace, LB_GETCOUNT, 0, 0) - 1;
  wchar_t text[64] = {};
  // The length is counted in UTF-16 units without the terminator: five characters give 5.
  ASSERT_EQ(SendMessageW(trace, LB_GETTEXTLEN, static_cast<WPARAM>(last), 0), 5);
  SendMessageW(trace, LB_GETTEXT, static_cast<WPARAM>(last), reinterpret_cast<LPARAM>(text));
  EXPECT_EQ(Narrow(text), "トレース行");
  // One past the last row must give LB_ERR, not the text of a neighbouring row.
  EXPECT_EQ(SendMessageW(trace, LB_GETTEXTLEN, static_cast<WPARAM>(last + 1), 0), LB_ERR);
  RECT item{};
  SendMessageW(trace, LB_GETITEMRECT, static_cast<WPARAM>(last), reinterpret_cast<LPARAM>(&item));
  EXPECT_GE(item.bottom - item.top, 16) << "a line is as high as the font and more";
}

TEST_F(OutputPane, TheSinkSendsStageReportsWithTheirLevelAsTheFlag) {
  CPaneReportSink sink(main);
  output->SelectTab(COutputWnd::kTabSources);
  // Level 0 leaves the source tab in front and level 3 brings up the trace, the same rule as for
  // the flag of OutputTrace.
  EXPECT_EQ(sink.Report("進捗", 0, -1), 0);
  EXPECT_EQ(output->SelectedTab(), COutputWnd::kTabSources);
  EXPECT_EQ(sink.Report("構文エラー", 3, 12), 0);
  EXPECT_EQ(output->SelectedTab(), COutputWnd::kTabTrace);
  EXPECT_EQ(NewTraceLines(), (std::vector<std::string>{"進捗", "構文エラー"}));
  // Without a window there is nowhere to send the text, and the sink says so with -1 instead of 0.
  CPaneReportSink nowhere(nullptr);
  EXPECT_EQ(nowhere.Report("x", 0, -1), -1);
}

TEST_F(OutputPane, SourceTabListsEverySourceWithItsImageAndOrder) {
  TempDir dir;
  // The file has a known length of 1249 bytes and a name outside ASCII, so the test covers both
  // the size column and the path conversion.
  const std::string file = WriteFileNamed(dir.Path().string() + "\\顧客.cpy", std::string(1249, ' '));
  const std::string gone = dir.Write("gone.cpy", "       01 A PIC X.\n");
  ASSERT_GE(Lex().AddFile(platform::FilePath::FromCp932(file)), 0);
  const std::string code = "       01 B PIC 9.\n";
  ASSERT_GE(Lex().AddEditedCode(code.data(), static_cast<std::uint32_t>(code.size())), 0);
  ASSERT_GE(Lex().AddFile(platform::FilePath::FromCp932(gone)), 0);
  // The file goes after it was registered but before the list is built. Its row must stay, with
  // "-" where size and time can no longer be read.
  DeleteFileW(Wide(gone).c_str());

  SendMessageW(output->Window(), UM_OUTPUT_SOURCES, 1, 0);
  EXPECT_EQ(output->SelectedTab(), COutputWnd::kTabSources);
  HWND list = output->SourcePage();
  ASSERT_EQ(ListViewRows(list), 3);
  EXPECT_EQ(ListViewText(list, 0, 0), "01");
  EXPECT_EQ(ListViewText(list, 0, 1), file);
  EXPECT_EQ(ListViewText(list, 0, 2), "1249 Byte");
  // The time stamp differs from run to run, so only its length of 16 characters is compared.
  EXPECT_EQ(ListViewText(list, 0, 3).size(), std::strlen("2025/01/01 00:00"));
  EXPECT_EQ(ListViewText(list, 1, 0), "02");
  EXPECT_EQ(ListViewText(list, 1, 1), "編集されたソースコード");
  EXPECT_EQ(ListViewText(list, 1, 2), std::to_string(code.size()) + " Byte");
  EXPECT_EQ(ListViewText(list, 1, 3), "-");
  EXPECT_EQ(ListViewText(list, 2, 2), "-");  // the file has vanished
  EXPECT_EQ(ListViewText(list, 2, 3), "-");
  for (int row = 0; row < 3; ++row) {
    LVITEMW item{};
    item.mask = LVIF_IMAGE | LVIF_PARAM;
    item.iItem = row;
    SendMessageW(list, LVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&item));
    EXPECT_EQ(item.lParam, row) << "row " << row;
    // Image 2 marks the edited code in row 1. Both files have image 0, even the one that has
    // vanished, so the image does not depend on the file being there.
    EXPECT_EQ(item.iImage, row == 1 ? 2 : 0) << "row " << row;
  }
  // A rebuild without the flag leaves the tab where it is.
  output->SelectTab(COutputWnd::kTabTrace);
  SendMessageW(output->Window(), UM_OUTPUT_SOURCES, 0, 0);
  EXPECT_EQ(output->SelectedTab(), COutputWnd::kTabTrace);
  EXPECT_EQ(ListViewRows(list), 3);
}

TEST_F(OutputPane, TabSelectionShowsOnePageAndMovesTheRadioMark) {
  struct Step {
    int command;
    int tab;
  };
  // The steps end on tab 0, which is the tab the data command below must leave selected.
  const Step steps[] = {{IDM_TAB_SOURCES, 1}, {IDM_TAB_SEARCH, 2}, {IDM_TAB_TRACE, 0}};
  for (const Step& s : steps) {
    SendMessageW(main, WM_COMMAND, static_cast<WPARAM>(s.command), 0);
    EXPECT_EQ(output->SelectedTab(), s.tab);
    // IsWindowVisible returns a BOOL, so it is turned into a bool before it is compared. Checking
    // all three pages shows that the previous one was hidden.
    for (int t = 0; t < 3; ++t) EXPECT_EQ(IsWindowVisible(output->Page(t)) != 0, t == s.tab) << "tab " << t;
    EXPECT_TRUE(MenuState(main, s.command) & MF_CHECKED) << s.command;
    EXPECT_EQ(GetFocus(), output->Page(s.tab));
  }
  // There is no data tab: its command changes nothing.
  SendMessageW(main, WM_COMMAND, IDM_TAB_DATA, 0);
  EXPECT_EQ(output->SelectedTab(), 0);
  EXPECT_FALSE(MenuState(main, IDM_TAB_DATA) & MF_CHECKED);
}

TEST_F(OutputPane, ClickingATabRunsTheSameSelection) {
  HWND tabs = output->Tabs();
  RECT r{};
  // The rectangle is in the client coordinates of the tab control, as mouse messages need, so its
  // middle can be clicked directly. A click is used because setting the selection by TCM_SETCURSEL
  // sends no change notification to the parent.
  SendMessageW(tabs, TCM_GETITEMRECT, 2, reinterpret_cast<LPARAM>(&r));
  const LPARAM at = MAKELPARAM((r.left + r.right) / 2, (r.top + r.bottom) / 2);
  SendMessageW(tabs, WM_LBUTTONDOWN, MK_LBUTTON, at);
  SendMessageW(tabs, WM_LBUTTONUP, 0, at);
  EXPECT_EQ(output->SelectedTab(), 2);
  EXPECT_TRUE(IsWindowVisible(output->SearchPage()));
  EXPECT_TRUE(MenuState(main, IDM_TAB_SEARCH) & MF_CHECKED);
}

TEST_F(OutputPane, CommandLineRegistersFoundFilesAndReportsMissingOnes) {
  TempDir dir;
  const std::string spaced = dir.Write("my copy.cpy", "       01 A PIC X.\n");
  const std::string plain = dir.Write("b.cbl", "       01 B PIC X.\n");
  const std::string missing = dir.File("nothere.cpy");
  // The first word is the program itself and is not taken as a source. The quotes keep the name
  // with a space in one piece, and the missing file stands in the middle to show that the names
  // after it are still handled.
  const std::string line = "\"C:\\Rosk64.exe\" \"" + spaced + "\" " + missing + " " + plain;
  // The result counts the names, found or not: three names, but only two registered sources.
  EXPECT_EQ(AddCommandLineSources(main, line.c_str()), 3);
  EXPECT_EQ(Lex().Count(), 2);
  EXPECT_EQ(NewTraceLines(), (std::vector<std::string>{"COBOLソース[" + spaced + "]を追加しました",
                                                        "[" + missing + "] は見つかりませんでした...",
                                                        "COBOLソース[" + plain + "]を追加しました"}));
  EXPECT_EQ(ListViewRows(output->SourcePage()), 2);
  EXPECT_EQ(output->SelectedTab(), COutputWnd::kTabSources);  // the last added file brought its tab up
  EXPECT_EQ(StatusText(GetDlgItem(main, kIdStatusBar), 0), "COBOLソース[" + plain + "]を追加しました");
}

TEST_F(OutputPane, AMissingFileAloneBringsTheTraceTabUp) {
  output->SelectTab(COutputWnd::kTabSearch);
  EXPECT_EQ(AddCommandLineSources(main, "Rosk64.exe Z:\\no\\such.cpy"), 1);
  EXPECT_EQ(output->SelectedTab(), COutputWnd::kTabTrace);
  EXPECT_EQ(Lex().Count(), 0);
}

TEST_F(OutputPane, AFileThatCannotBeReadIsAWarning) {
  TempDir dir;
  const std::string locked = dir.Write("locked.cpy", "       01 A PIC X.\n");
  // A share mode of 0 makes other attempts to open the file fail while this handle is open, so the
  // file exists but cannot be read.
  HANDLE held = CreateFileW(Wide(locked).c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(held, INVALID_HANDLE_VALUE);
  EXPECT_EQ(AddSources(main, {locked}, true), 0);
  // The handle is closed before the fatal check below, which could otherwise leave the test with
  // the file still locked.
  CloseHandle(held);
  ASSERT_EQ(prompt.texts, (std::vector<std::string>{"ＣＯＢＯＬソースファイルの設定に失敗しました"}));
  EXPECT_TRUE(prompt.types.back() & MB_ICONWARNING);
  EXPECT_EQ(Lex().Count(), 0);
}

TEST_F(OutputPane, AFolderNameSetsTheFolderOfTheNamesAfterIt) {
  TempDir dir;
  dir.Write("a.cpy", "       01 A PIC X.\n");
  dir.Write("b.cpy", "       01 B PIC X.\n");
  // The folder is not counted itself: three names give 2. The last argument is false, so the
  // sources are registered while the list page stays empty.
  EXPECT_EQ(AddSources(main, {dir.Path().string(), "a.cpy", "b.cpy"}, false), 2);
  EXPECT_EQ(ListViewRows(output->SourcePage()), 0);  // no refresh asked
  CBLSRC entry{};
  // Entries are numbered from 0, so 1 is "b.cpy"; it shows that the folder still applies to the
  // second name after it.
  Lex().CopyEntry(1, &entry);
  EXPECT_EQ(std::string(entry.Path), dir.Path().string() + "\\b.cpy");
}

TEST_F(OutputPane, AFormFileIsRegisteredAsItsGeneratedCobol) {
  TempDir dir;
  const std::string form = dir.Write("SCREEN.SMD", ReadAll(SourcePath("fuzz/seeds/form/records.smd")));
  EXPECT_EQ(AddSources(main, {form}, true), 1);
  EXPECT_TRUE(prompt.texts.empty());
  ASSERT_EQ(Lex().Count(), 1);
  CBLSRC entry{};
  Lex().CopyEntry(0, &entry);
  EXPECT_EQ(entry.SourceKind, kSourceForm);
  // The label keeps the name the user gave, while the path leads to the generated COBOL. The list
  // and the trace show the former.
  EXPECT_STREQ(entry.Label, form.c_str());
  // Searching backwards from position 0 can match only at the start, so a result of 0 means that
  // the path begins with the work folder.
  EXPECT_EQ(std::string(entry.Path).rfind(WorkFolder(), 0), 0u) << entry.Path;  // generated in the work folder
  EXPECT_EQ(NewTraceLines().back(), "FORMソース[" + form + "]を追加しました");
  HWND list = output->SourcePage();
  ASSERT_EQ(ListViewRows(list), 1);
  EXPECT_EQ(ListViewText(list, 0, 1), form);
  EXPECT_NE(ListViewText(list, 0, 2), "-");  // the size of the generated file
}

TEST_F(OutputPane, AFormFileThatCannotBeReadIsAWarning) {
  TempDir dir;
  const std::string form = dir.Write("broken.smd", "not a FORM definition");
  EXPECT_EQ(AddSources(main, {form}, true), 0);
  // Exactly one message is expected, with the FORM wording and not the COBOL one, and nothing may
  // stay registered after the failure.
  EXPECT_EQ(prompt.texts, (std::vector<std::string>{"ＦＯＲＭソースファイルの設定に失敗しました"}));
  EXPECT_EQ(Lex().Count(), 0);
}

}  // namespace
}  // namespace rosk::test
