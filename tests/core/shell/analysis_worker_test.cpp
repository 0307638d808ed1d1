/*
 * Runs RunAnalysisWorker synchronously against a host that writes down each notification as a line
 * of text, so a test can compare the order of traces, status texts and layout calls. Sources go
 * into the driver through Add, options through settings. There are two outputs to look at: the
 * host's calls and the lines that the driver reports to its own sink. The cases cover success,
 * missing or broken sources, a host that is not ready, a partial layout and a cancelled run.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "shell/analysis_worker.h"
#include "support/analysis.h"

namespace rosk {
namespace {

// Records every call as one line.
class RecordingHost : public IAnalysisWorkerHost {
 public:
  void Trace(const char* text) override { calls.push_back(std::string("trace ") + text); }
  void PostBegin() override { calls.push_back("begin"); }
  void PostEnd(int state) override { calls.push_back("end " + std::to_string(state)); }
  // Answers without recording anything, so the expected lists do not show when the worker asks.
  bool Ready() override { return ready; }
  void Status(int part, const char* text) override { calls.push_back("status" + std::to_string(part) + " " + text); }
  void ShowTraceTab() override { calls.push_back("trace tab"); }
  void Warning(const char* text) override { calls.push_back(std::string("warning ") + text); }
  void ClearLayout() override { calls.push_back("clear"); }
  void SetLayoutStartOffset(int offset) override { calls.push_back("offset " + std::to_string(offset)); }
  // The findings are copied because fill is only lent for the call, while the tests look at them
  // after the run.
  void FillLayout(const LayoutFill& fill) override {
    calls.push_back("fill " + std::to_string(fill.parser->ItemCount()) + (fill.incomplete ? " incomplete" : ""));
    findings = fill.findings;
  }
  void ExpandLayout(int level) override { calls.push_back("expand " + std::to_string(level)); }

  std::vector<std::string> calls;
  std::vector<SourcePlace> findings;
  bool ready = true;
};

class Worker : public ::testing::Test {
 protected:
  // The sink is declared before the driver, so it is constructed first and destroyed last.
  Worker() { driver.Init(&sink); }
  void Add(const std::string& text) { driver.Lex()->AddEditedCode(text.data(), static_cast<std::uint32_t>(text.size())); }
  // The calls with the two timing lines made comparable.
  std::vector<std::string> Calls() {
    // Works on a copy, so host.calls keeps the original texts with their measured times.
    std::vector<std::string> out = host.calls;
    for (std::string& c : out) {
      // Only the part before the first line break varies with time. The rest, such as the record
      // size, is kept so that it is still compared.
      if (c.rfind("trace 構文解析 ", 0) == 0) c = "trace timings" + c.substr(c.find('\n'));
      if (c.rfind("status2  解析時間 ", 0) == 0) c = "status2 time";
    }
    return out;
  }
  test::RecordingSink sink;
  CAnaCBL driver;
  RecordingHost host;
  WorkerSettings settings;
};

TEST_F(Worker, SuccessfulRun) {
  // The unknown word BOGUS is a finding but does not stop the analysis. The record has 3 + 1 = 4
  // bytes, and the three items filled in are R, A and B.
  Add(test::Cobol({"01 R.", "05 A PIC X(3).", "05 B PIC X BOGUS."}));
  settings.options.Comp1Byte = 4;
  settings.DefaultExpandLevel = 2;
  EXPECT_EQ(RunAnalysisWorker(host, driver, settings), 0);
  EXPECT_EQ(Calls(), (std::vector<std::string>{
                         "trace ソースの解析を開始しました...", "begin", "clear", "status1 ", "status2 ",
                         "status0 解析してます...", "trace tab",
                         "trace timings\n解析したﾚｺｰﾄﾞの合計ｻｲｽﾞは 4 Byte、解析完了です\nデータファイルを読み込むことができます",
                         "status1  ﾚｺｰﾄﾞｻｲｽﾞ 4 Byte", "status2 time", "offset 4", "fill 3", "status0 ﾚｺｰﾄﾞ展開中...", "expand 2",
                         "status0  解析完了 (ソースコードエラー検出 1件)", "end 2"}));
  // The finding count line comes before the view is filled.
  EXPECT_TRUE(sink.Has(" 1 件の文法的誤りをｺｰﾄﾞから検出しました 確認して下さい"));
}

// The view reads values at the offset the analysis used: a negative setting
// counts as 0 there, so it does here.
TEST_F(Worker, TheViewGetsTheStartOffsetTheAnalysisUsed) {
  Add(test::Cobol({"01 R.", "05 A PIC X(3)."}));
  settings.options.Comp1Byte = -3;
  RunAnalysisWorker(host, driver, settings);
  EXPECT_EQ(std::count(host.calls.begin(), host.calls.end(), "offset 0"), 1);
  EXPECT_EQ(std::count(host.calls.begin(), host.calls.end(), "offset -3"), 0);
}

TEST_F(Worker, NoExpansionAtLevelOneAndPlainCompletionWithoutTheChecker) {
  Add(test::Cobol({"01 R.", "05 A PIC X."}));
  settings.options.UseCodeChecker = 0;
  RunAnalysisWorker(host, driver, settings);
  EXPECT_EQ(std::count(host.calls.begin(), host.calls.end(), "expand 1"), 0);
  // The last call is the end notification, so the closing status text is the one before it. With
  // the checker off it carries no finding count.
  EXPECT_EQ(host.calls[host.calls.size() - 2], "status0 解析完了");
}

TEST_F(Worker, Failures) {
  RunAnalysisWorker(host, driver, settings);
  // The previous run's record size and time go with its rows.
  EXPECT_EQ(Calls(), (std::vector<std::string>{"trace ソースの解析を開始しました...", "begin", "clear", "status1 ",
                                               "status2 ", "status0 解析してます...", "trace tab",
                                               "warning 解析するソースの指定がありません",
                                               "trace ソースファイルの指定がありません\n", "status0 解析失敗です",
                                               "end 0"}));
  // The recorder keeps adding to its list, so it is emptied between runs to keep the next checks
  // to one run.
  host.calls.clear();
  // The error is in the first item, so no item was read whole and there is nothing partial to
  // show.
  Add(test::Cobol({"01 R = 1."}));
  RunAnalysisWorker(host, driver, settings);
  EXPECT_EQ(std::vector<std::string>(host.calls.end() - 4, host.calls.end()),
            (std::vector<std::string>{"warning ソースコードの解析に失敗しました",
                                      "trace ソースコードの解析に失敗しました\n", "status0 解析失敗です", "end 0"}));
  EXPECT_EQ(std::count(host.calls.begin(), host.calls.end(), "fill 0"), 0) << "no partial result";
  host.calls.clear();
  // A host that is not ready ends the run before the layout is cleared. The begin notification is
  // still matched by an end.
  host.ready = false;
  RunAnalysisWorker(host, driver, settings);
  EXPECT_EQ(host.calls, (std::vector<std::string>{"trace ソースの解析を開始しました...", "begin",
                                                  "status0 解析失敗です", "end 0"}));
}

// The items read whole before an error in the text are shown, said to be
// incomplete, with the error's place among the findings; the run still
// fails with its box.
TEST_F(Worker, AnErrorInTheTextShowsThePartialLayout) {
  // R and A come from this source, S and B from the next one, which makes the 4 items shown. C
  // holds the error and is left out.
  Add(test::Cobol({"01 R.", "05 A PIC X."}));
  Add(test::Cobol({"01 S.", "05 B PIC X.", "05 C PIC X = 1."}));
  RunAnalysisWorker(host, driver, settings);
  const auto has = [&](const std::string& call) { return std::count(host.calls.begin(), host.calls.end(), call) == 1; };
  EXPECT_TRUE(has("warning ソースコードの解析に失敗しました"));
  EXPECT_TRUE(has("trace 構文エラーの手前までの 4 項目を表示します (解析結果は不完全です)"));
  EXPECT_TRUE(has(std::string("status1 ") + kIncompleteLayoutText));
  EXPECT_TRUE(has("fill 4 incomplete"));
  EXPECT_EQ(host.calls.back(), "end 0");
  // Stops here when the list is empty, because back() on an empty vector is undefined.
  ASSERT_FALSE(host.findings.empty());
  // The error is in the third line of the second source, so the first two numbers are 1 and 2 when
  // counting from 0.
  EXPECT_EQ(host.findings.back(), (SourcePlace{1, 2, 18}));
}

// A sink that stops the run when a line comes.
class CancellingSink : public test::RecordingSink {
 public:
  int Report(const char* text, int level, int line) override {
    // The cancel happens inside the report call, on the same thread, so the run is stopped at the
    // same point each time. The line that triggers it is still recorded. A null driver turns this
    // off.
    if (driver != nullptr && std::string(text) == at) driver->Cancel();
    return RecordingSink::Report(text, level, line);
  }
  CAnaCBL* driver = nullptr;
  std::string at;
};

// Esc and Yes: the run says it was stopped, in the trace and the status
// bar, with no failure box and no error line.
TEST_F(Worker, ACancelIsNoFailure) {
  CancellingSink stopper;
  stopper.driver = &driver;
  stopper.at = "意味解析開始...";
  // Takes the place of the fixture's sink, so the driver's lines arrive at the object that can
  // stop it.
  driver.Init(&stopper);
  Add(test::Cobol({"01 R.", "05 A PIC X."}));
  RunAnalysisWorker(host, driver, settings);
  // Only the last three calls matter: the stop text in the trace, the same text in the status bar,
  // and the end.
  const std::vector<std::string> tail(host.calls.end() - 3, host.calls.end());
  EXPECT_EQ(tail, (std::vector<std::string>{std::string("trace ") + kAnalysisStoppedText,
                                            std::string("status0 ") + kAnalysisStoppedText, "end 0"}));
  for (const std::string& call : host.calls) EXPECT_EQ(call.find("warning"), std::string::npos) << call;
  EXPECT_TRUE(stopper.Has("意味解析中止..."));
  EXPECT_FALSE(stopper.Has("解析中にエラーが発生しました STAGE2"));
  EXPECT_FALSE(stopper.Has("意味解析失敗です"));
}

}  // namespace
}  // namespace rosk
