// Stopping an analysis as the user does: Esc late in a run, closing the
// window while a large run goes on, and what the status bar keeps after a
// run that did not finish.
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include <algorithm>
#include <string>

#include "app/analysis_thread.h"
#include "app/main_wnd.h"
#include "app/worker_sink.h"
#include "app/output_wnd.h"
#include "app/shell_objects.h"
#include "app/shell_ids.h"
#include "ui/wide.h"
#include "shell/analysis_worker.h"
#include "win/analysis_support.h"
#include "../../win/res/resource.h"

namespace rosk::test {
namespace {

using namespace rosk::win;

class StoppingAnalysis : public AnalysedWindowTest {
 protected:
  void TearDown() override {
    if (main != nullptr && IsWindow(main)) {
      Driver().Cancel();
      WaitForWorkerEnd();
    }
    AnalysedWindowTest::TearDown();
  }
  // 1 + 100 + 10,000 + 1,000,000 items: seconds of work in every step; a
  // tenth of that for `c` 10.
  void StartLargeRun(int c = 100) {
    RegisterCopybook("big.cpy",
                     {"01 R.", "05 A OCCURS 100.", "10 B OCCURS 100.", "15 C OCCURS " + std::to_string(c) + " PIC X."});
    SendMessageW(main, WM_COMMAND, MAKEWPARAM(IDM_START_ANALYSIS, 0), 0);
    ASSERT_TRUE(PumpUntil([this] { return Driver().IsRunning(); }, 10000));
  }
  // Notes when the run writes `line` to the trace, for a test that acts the
  // moment the trace page shows it. Lines reach the page a little after the
  // run wrote them, so `RunUntilSeen` lets a held run go on a line at a time.
  void WatchTrace(const char* line) {
    watched_ = line;
    seen_ = false;
    checked_ = static_cast<int>(SendMessageW(OutputOf(main)->TracePage(), LB_GETCOUNT, 0, 0));
  }
  // Reads only the lines that came since the last look.
  bool Seen() {
    HWND page = OutputOf(main)->TracePage();
    const int count = static_cast<int>(SendMessageW(page, LB_GETCOUNT, 0, 0));
    if (count < checked_) checked_ = 0;  // the page was emptied meanwhile
    for (; !seen_ && checked_ < count; ++checked_) {
      std::wstring text(static_cast<std::size_t>(SendMessageW(page, LB_GETTEXTLEN, checked_, 0)) + 1, L'\0');
      SendMessageW(page, LB_GETTEXT, checked_, reinterpret_cast<LPARAM>(text.data()));
      seen_ = Narrow(text.c_str()) == watched_;
    }
    return seen_;
  }
  // Starts the run held, and lets it go on one line at a time until the page
  // shows the watched line: the run then waits right after it, as it would
  // while a question is open, and the question releases it.
  bool RunUntilSeen(int c = 100) {
    CWorkerReportSink& sink = CMainWnd::Of(main)->WorkerSink();
    sink.Hold();
    StartLargeRun(c);
    const bool seen = PumpUntil(
        [&] {
          if (Seen()) return true;
          sink.Release();
          Sleep(0);
          sink.Hold();
          return false;
        },
        60000);
    return seen;
  }
  void AnalyseCustomer() {
    Register({SourcePath("examples/customer.cpy")});
    AnalyseAndWait();
    ASSERT_EQ(StatusText(StatusBar(), 1), " ﾚｺｰﾄﾞｻｲｽﾞ 134 Byte");
    ASSERT_NE(StatusText(StatusBar(), 2), "");
  }
  void ExpectNoRecordSizeOrTime(const char* status = "解析失敗です") {
    EXPECT_EQ(StatusText(StatusBar(), 0), status);
    EXPECT_EQ(StatusText(StatusBar(), 1), "") << "the record size of a run whose rows are gone";
    EXPECT_EQ(StatusText(StatusBar(), 2), "");
    EXPECT_EQ(List().RowCount(), 0);
  }

  std::string watched_;
  bool seen_ = false;
  int checked_ = 0;  // trace lines looked at
};

// Late in a run the box stays open longer than the run has left: the run
// waits for the answer, and Yes stops it.
TEST_F(StoppingAnalysis, EscDuringTheOffsetStepStopsTheRunOnYes) {
  AnalyseCustomer();
  prompt.texts.clear();
  WatchTrace("変数オフセット算出...");
  ASSERT_TRUE(RunUntilSeen(10));
  prompt.answer = IDYES;
  prompt.readingMs = 2000;
  PressAccelerator(main, VK_ESCAPE);
  ASSERT_TRUE(WaitForWorkerEnd());
  Pump(50);
  EXPECT_EQ(prompt.texts, std::vector<std::string>{"解析を中止します"}) << "a stop asked for is no failure: no box";
  // The cancel's line, then that the run was stopped, after whatever line
  // the run had reached when the box opened; no error line.
  const std::vector<std::string> lines = TraceLines();
  const auto cancelled = std::find(lines.begin(), lines.end(), "意味解析中止...");
  ASSERT_NE(cancelled, lines.end());
  EXPECT_EQ(std::vector<std::string>(cancelled, lines.end()),
            (std::vector<std::string>{"意味解析中止...", "解析を中止しました"}));
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "解析中にエラーが発生しました STAGE2"), 0);
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "意味解析失敗です"), 0);
  ExpectNoRecordSizeOrTime("解析を中止しました");
  EXPECT_TRUE(FileItemGrayed(4)) << "Initial after a failure";
  SaveShot(main, "esc-offsets-cancelled");
}

TEST_F(StoppingAnalysis, NoToEscLetsTheHeldRunGoOn) {
  WatchTrace("変数オフセット算出...");
  ASSERT_TRUE(RunUntilSeen(10));
  prompt.answer = IDNO;
  prompt.readingMs = 500;
  PressAccelerator(main, VK_ESCAPE);
  ASSERT_TRUE(WaitForWorkerEnd(60000));
  Pump(50);
  EXPECT_EQ(prompt.texts, std::vector<std::string>{"解析を中止します"});
  EXPECT_EQ(StatusText(StatusBar(), 1), " ﾚｺｰﾄﾞｻｲｽﾞ 100000 Byte");
  EXPECT_GT(List().RowCount(), 0);
}

TEST_F(StoppingAnalysis, AFailedRunShowsNoRecordSizeOrTime) {
  AnalyseCustomer();
  prompt.texts.clear();
  Driver().Remove(-1);
  RegisterCopybook("bad.cpy", {"01 R = 1."});
  AnalyseAndWait();
  EXPECT_EQ(prompt.texts, std::vector<std::string>{"ソースコードの解析に失敗しました"});
  ExpectNoRecordSizeOrTime();
  // With whole entries before the error, their rows show, said to be
  // incomplete: still no record size or time.
  prompt.texts.clear();
  Driver().Remove(-1);
  Register({SourcePath("examples/customer.cpy")});
  RegisterCopybook("bad2.cpy", {"01 R = 1."});
  AnalyseAndWait();
  EXPECT_EQ(prompt.texts, std::vector<std::string>{"ソースコードの解析に失敗しました"});
  EXPECT_EQ(StatusText(StatusBar(), 1), kIncompleteLayoutText);
  EXPECT_EQ(StatusText(StatusBar(), 2), "");
  EXPECT_GT(List().RowCount(), 0);
  SaveShot(main, "failed-run-status");
}

// Yes closes the window at once: no box of the cancelled run, the worker
// stopped (not killed), the settings written.
TEST_F(StoppingAnalysis, ClosingDuringALargeRunClosesAtOnceWithoutItsBox) {
  WatchTrace("繰り返し項目の解析...");
  ASSERT_TRUE(RunUntilSeen());  // the run now waits in the expansion of the occurrences
  SaveShot(GetDesktopWindow(), "closing-before");
  prompt.answer = IDYES;
  prompt.readingMs = 300;
  SendMessageW(main, WM_CLOSE, 0, 0);
  const DWORD closedAfter = GetTickCount() - prompt.answeredAt;
  EXPECT_FALSE(IsWindow(main));
  main = nullptr;
  std::printf("closed %lu ms after Yes\n", static_cast<unsigned long>(closedAfter));
  EXPECT_LT(closedAfter, 1000u);
  EXPECT_EQ(prompt.texts, std::vector<std::string>{"現在解析中です、強制的終了しますか？"});
  EXPECT_EQ(ShellThread().handle, nullptr) << "the worker ended by itself";
  EXPECT_NE(ReadAll(IniPath()).find("WindowRight="), std::string::npos);
  Pump(300);
  SaveShot(GetDesktopWindow(), "closing-after");
}

}  // namespace
}  // namespace rosk::test
