// The analysis driver: one run over both stages, failure and cancel.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <thread>

#include "support/analysis.h"

namespace rosk {
namespace {

TEST(Driver, SuccessfulRunReportsInOrder) {
  auto a = test::Analyse(test::Cobol({"01 R.", "05 A PIC X."}));
  ASSERT_TRUE(a->result.ok);
  EXPECT_FALSE(a->driver.IsRunning());
  EXPECT_EQ(a->result.ms, a->driver.SyntaxTime() + a->driver.SemanticTime());
  // The whole list is compared, so a line more or less, or out of order, fails.
  EXPECT_EQ(a->sink.Texts(), (std::vector<std::string>{
                                 "構文解析開始...", "[編集されたソースコード(No.01)]の構文解析を開始", "構文解析完了",
                                 "意味解析開始...", "ソースコード展開", "繰り返し項目の解析...", "再定義項目の解析...",
                                 "集団項目の解析...", "変数オフセット算出...", "意味解析完了"}));
}

TEST(Driver, FailedStagesFailTheRun) {
  auto syntax = test::Analyse(test::Cobol({"01 R = 1."}));
  EXPECT_FALSE(syntax->result.ok);
  EXPECT_EQ(syntax->sink.Lines().back(), (test::Line{0, "構文解析失敗です"}));

  test::RecordingSink sink;
  CAnaCBL driver;
  driver.Init(&sink);
  EXPECT_FALSE(driver.Run(AnalysisOptions{}).ok) << "no source";
  EXPECT_TRUE(sink.Has("解析するソースコードの指定がありません"));
  EXPECT_EQ(sink.Lines().back().text, "構文解析失敗です");
  EXPECT_FALSE(driver.IsRunning());
}

// The scan's finding (text past column 72) joins the semantic findings, and
// still counts when the run fails.
TEST(Driver, FindingsOfBothStagesCount) {
  std::string wide = "       01 R.";
  // Filled with blanks to 72 characters, so that what is appended starts at column 73.
  wide.resize(72, ' ');
  auto ok = test::Analyse(wide + "ABC00010\n       05 A PIC X.\n");
  ASSERT_TRUE(ok->result.ok);
  EXPECT_EQ(ok->driver.FindingCount(), 2) << "the column finding and the word ABC00010 after R";
  EXPECT_TRUE(ok->sink.Has(" 2 件の文法的誤りをｺｰﾄﾞから検出しました 確認して下さい"));

  // The = makes the syntax stage fail, so no semantic finding is added; the one left is the text
  // past column 72.
  auto failed = test::Analyse(wide + "=BC00010\n");
  EXPECT_FALSE(failed->result.ok);
  EXPECT_EQ(failed->driver.FindingCount(), 1);
}

TEST(Driver, SourceOperationsAndInit) {
  test::RecordingSink sink;
  CAnaCBL driver;
  EXPECT_EQ(driver.Remove(-1), -1) << "no stages before init";
  EXPECT_EQ(driver.Init(&sink), 1);
  driver.Lex()->AddEditedCode("a", 1);
  driver.Lex()->AddEditedCode("b", 1);
  char name[64];
  EXPECT_EQ(driver.DisplayName(1, name, sizeof name), static_cast<int>(std::strlen("編集されたソースコード")));
  // -1 addresses all sources, and the answer is how many were handled.
  EXPECT_EQ(driver.Reload(-1), 2);
  EXPECT_EQ(driver.Remove(-1), 2);
  EXPECT_EQ(driver.Lex()->Count(), 0);
  driver.Lex()->AddEditedCode("c", 1);
  driver.Init(&sink);
  EXPECT_EQ(driver.Lex()->Count(), 0) << "init drops every source";
}

TEST(Driver, CancelOnAnIdleDriverDoesNothing) {
  test::RecordingSink sink;
  CAnaCBL driver;
  driver.Cancel();
  driver.Init(&sink);
  driver.Cancel();
  EXPECT_TRUE(sink.Lines().empty());
}

// A sink two threads report to. When the semantic stage reaches its group
// step, the worker is held there until the test has cancelled.
class HoldingSink : public IReportSink {
 public:
  int Report(const char* text, int level, int) override {
    // A unique_lock, because the wait below has to give up the mutex; otherwise Release could not
    // get in to set its flag.
    std::unique_lock<std::mutex> lock(mutex_);
    lines_.push_back({level, text});
    if (std::string(text) == "集団項目の解析...") {
      reached_ = true;
      // Both sides wait on one condition variable, with a predicate of their own, so all waiters
      // are woken.
      changed_.notify_all();
      changed_.wait(lock, [&] { return released_; });
    }
    return 0;
  }
  // Returns at once if the step was reached earlier, since the flag stays set. A run that ends
  // before the group step would leave it waiting, so the source has to pass the syntax stage.
  void WaitUntilReached() {
    std::unique_lock<std::mutex> lock(mutex_);
    changed_.wait(lock, [&] { return reached_; });
  }
  void Release() {
    std::lock_guard<std::mutex> lock(mutex_);
    // Set under the mutex, so the change cannot fall between the worker's test of the flag and its
    // sleep.
    released_ = true;
    changed_.notify_all();
  }
  std::vector<test::Line> Lines() {
    std::lock_guard<std::mutex> lock(mutex_);
    return lines_;
  }

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  bool reached_ = false;
  bool released_ = false;
  std::vector<test::Line> lines_;
};

TEST(Driver, CancelFromAnotherThreadDuringTheSemanticStage) {
  // A large layout: 100 x 100 x 10 occurrences.
  std::string text = test::Cobol({"01 R.", "05 A OCCURS 100.", "10 B OCCURS 100.", "15 C OCCURS 10 PIC X."});
  HoldingSink sink;
  CAnaCBL driver;
  driver.Init(&sink);
  driver.Lex()->AddEditedCode(text.data(), static_cast<std::uint32_t>(text.size()));
  // Starts as completed, so the failure checked below can only come from Run.
  StageResult result = StageResult::Completed(0);
  std::thread worker([&] { result = driver.Run(AnalysisOptions{}); });
  sink.WaitUntilReached();
  EXPECT_TRUE(driver.IsRunning());
  // The order matters: the worker is still held in Report, so the cancel is in place before the
  // stage goes on. Released first, it could finish the run.
  driver.Cancel();
  sink.Release();
  worker.join();

  // Read after the join, as the worker writes result without a lock.
  EXPECT_FALSE(result.ok);
  EXPECT_FALSE(driver.IsRunning());
  std::vector<test::Line> lines = sink.Lines();
  auto grouping = std::find(lines.begin(), lines.end(), test::Line{0, "集団項目の解析..."});
  ASSERT_NE(grouping, lines.end());
  // After the step's own line comes the cancel line alone: no further step and no failure line.
  EXPECT_EQ(std::vector<test::Line>(grouping + 1, lines.end()),
            (std::vector<test::Line>{{0, "意味解析中止..."}}))
      << "a stop the user asked for is no error and no failure";
  EXPECT_EQ(driver.LastEnd(), RunEnd::kCancelled);
}

// Cancels from another thread at moments spread over a whole run: every run
// ends, fails when a stage saw the cancel, and no stage reports its stage
// line twice.
TEST(CancelThreads, CancelAtAnyMomentOfARun) {
  const std::string text =
      test::Cobol({"01 R.", "05 A OCCURS 100.", "10 B OCCURS 50.", "15 C PIC X.", "15 D PIC S9(5) COMP-3."});
  // Twenty runs, cancelled after 0 to 38 milliseconds. The worker is not held here, so the cancel
  // may come before the run begins, in either stage or after its end.
  for (int delay = 0; delay < 40000; delay += 2000) {
    test::LockedSink sink;
    CAnaCBL driver;
    driver.Init(&sink);
    driver.Lex()->AddEditedCode(text.data(), static_cast<std::uint32_t>(text.size()));
    StageResult result;
    std::thread worker([&] { result = driver.Run(AnalysisOptions{}); });
    std::this_thread::sleep_for(std::chrono::microseconds(delay));
    driver.Cancel();
    worker.join();
    EXPECT_FALSE(driver.IsRunning());
    EXPECT_LE(sink.Count("解析中にエラーが発生しました STAGE1"), 1) << delay;
    EXPECT_LE(sink.Count("解析中にエラーが発生しました STAGE2"), 1) << delay;
    // A cancel line means the stage saw the cancel: the run then ends as
    // cancelled, with no error line.
    if (sink.Count("構文解析中止...") + sink.Count("意味解析中止...") > 0) {
      EXPECT_FALSE(result.ok) << delay;
      EXPECT_EQ(driver.LastEnd(), RunEnd::kCancelled) << delay;
    }
    // Whether or not the cancel landed, both stages must be idle again.
    EXPECT_EQ(driver.Lex()->StageNo(), kStageIdle);
    EXPECT_EQ(driver.Parser()->StageNo(), kStageIdle);
  }
}

}  // namespace
}  // namespace rosk
