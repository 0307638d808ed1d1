/*
 * Exercises trace lines on their way to a page: SplitTraceText cuts text into lines, a TraceQueue
 * carries entries from writer threads to a reader, and the reader appends them to a TraceLog.
 * Queue and log keep to the same cap, kTraceMaxLines, and both fold progress lines of one kind
 * into a single entry, so an entry carries a count that must survive the hand-over. Push tells
 * whether the reader has to be told, Take empties the queue, and Append tells whether an old line
 * was dropped.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include <string>
#include <vector>

#include "shell/trace_log.h"

namespace rosk {
namespace {

using Lines = std::vector<std::string>;

// Reads the stored text, so a count never shows here; Shown goes through Line, which adds it.
template <class Entries>
Lines Texts(const Entries& entries) {
  Lines texts;
  for (const TraceEntry& e : entries) texts.push_back(e.text);
  return texts;
}

Lines Shown(const TraceLog& log) {
  Lines shown;
  for (std::size_t i = 0; i < log.Size(); ++i) shown.push_back(log.Line(i));
  return shown;
}

struct SplitCase {
  const char* name;
  std::string text;
  Lines lines;
};

// GoogleTest finds this by argument-dependent lookup and prints the case name instead of the
// struct's raw bytes.
void PrintTo(const SplitCase& c, std::ostream* os) { *os << c.name; }

class TraceSplit : public ::testing::TestWithParam<SplitCase> {};

TEST_P(TraceSplit, GivesTheseLines) { EXPECT_EQ(SplitTraceText(GetParam().text), GetParam().lines); }

const SplitCase kSplitCases[] = {
    {"one_line", "abc", {"abc"}},
    {"final_line_feed_adds_nothing", "a\n", {"a"}},
    {"empty_line_between_feeds_kept", "a\nb\r\n\nc", {"a", "b", "", "c"}},
    {"carriage_returns_dropped_anywhere", "x\ry\r", {"xy"}},
    {"empty_text_gives_nothing", "", {}},
    {"lone_line_feed_is_one_empty_line", "\n", {""}},
    {"japanese_kept_whole", "COBOLソース[a.cpy]を追加しました\n", {"COBOLソース[a.cpy]を追加しました"}},
};

// GoogleTest needs these names unique within the suite and made of letters, digits and
// underscores, hence the style of the name field.
INSTANTIATE_TEST_SUITE_P(Texts, TraceSplit, ::testing::ValuesIn(kSplitCases),
                         [](const auto& tc) { return std::string(tc.param.name); });

TEST(TraceSplitPieces, LongLineGoesInPiecesOf1023Bytes) {
  // 2051 bytes: two full pieces of 1023, then 5 left over. The next line must start its own piece
  // and not fill up the short one.
  std::string line(1023 * 2 + 5, 'x');
  Lines got = SplitTraceText(line + "\nend");
  ASSERT_EQ(got.size(), 4u);
  EXPECT_EQ(got[0].size(), 1023u);
  EXPECT_EQ(got[1].size(), 1023u);
  EXPECT_EQ(got[2], "xxxxx");
  EXPECT_EQ(got[3], "end");
}

TEST(TraceSplitPieces, APieceNeverEndsInsideADoubleByteCharacter) {
  // One ASCII byte, then "あ" repeated: byte 1023 would be the lead byte of a pair.
  std::string line = "A";
  for (int i = 0; i < 600; ++i) line += "あ";
  Lines got = SplitTraceText(line);
  ASSERT_EQ(got.size(), 2u);
  EXPECT_EQ(got[0].size(), 1023u);  // "A" + 511 characters
  // 600 - 511 = 89 characters remain, 178 bytes.
  EXPECT_EQ(got[1].size(), line.size() - 1023u);
  EXPECT_EQ(got[0] + got[1], line);
  EXPECT_EQ(got[1].substr(0, 2), "あ");
}

TEST(TraceLogCap, TheLine10242DropsTheOldest) {
  TraceLog log;
  // The numbers 0 to 10240 fill the page exactly, so no Append reports a drop yet.
  for (std::size_t i = 0; i < kTraceMaxLines; ++i) EXPECT_FALSE(log.Append(std::to_string(i)));
  EXPECT_EQ(log.Size(), 10241u);
  EXPECT_TRUE(log.Append("newest"));
  EXPECT_EQ(log.Size(), 10241u);
  EXPECT_EQ(log.Line(0), "1");
  EXPECT_EQ(log.Line(log.Size() - 1), "newest");
}

TEST(TraceQueue, TellsTheReaderOnceUntilItTakesTheLines) {
  TraceQueue queue;
  EXPECT_TRUE(queue.Push("a", false));
  EXPECT_FALSE(queue.Push("b", false)) << "the reader knows already";
  TraceQueue::Batch batch = queue.Take();
  // The extra parentheses keep the commas inside the braces from splitting the macro's arguments.
  EXPECT_EQ(Texts(batch.lines), (Lines{"a", "b"}));
  EXPECT_FALSE(batch.bringToFront);
  EXPECT_TRUE(queue.Empty());
  EXPECT_TRUE(queue.Push("c", false));
  // The reader was already told for "c", so the result is false, yet the wish to come to the front
  // must still reach the batch.
  EXPECT_FALSE(queue.Push("d", true));
  EXPECT_TRUE(queue.Take().bringToFront) << "one line asking is enough";
  EXPECT_TRUE(queue.Take().lines.empty());
}

TEST(TraceQueue, KeepsTheNewestLinesWhenTheReaderFallsBehind) {
  TraceQueue queue;
  // Pushes 0 to 10245, five more than fit, so 0 to 4 are gone and the batch runs from 5 to 10245.
  for (std::size_t i = 0; i < kTraceMaxLines + 5; ++i) queue.Push(std::to_string(i), false);
  TraceQueue::Batch batch = queue.Take();
  ASSERT_EQ(batch.lines.size(), kTraceMaxLines);
  EXPECT_EQ(batch.lines.front().text, "5");
  EXPECT_EQ(batch.lines.back().text, std::to_string(kTraceMaxLines + 4));
}

TEST(TraceQueue, LinesOfTwoWritersArriveWholeAndInEachWritersOrder) {
  TraceQueue queue;
  // Both writers together push 8000 lines, below the cap of 10241, so none is dropped however late
  // the reader comes.
  constexpr int kEach = 4000;
  std::atomic<int> done{0};
  auto writer = [&](char who) {
    for (int i = 0; i < kEach; ++i) queue.Push(who + std::to_string(i), false);
    ++done;
  };
  std::thread a(writer, 'a');
  std::thread b(writer, 'b');
  std::vector<std::string> got;
  for (;;) {
    // Must be read before Take. A writer counts itself done after its last Push, so a Take that
    // follows a count of 2 gets everything left; checked afterwards, lines pushed in between could
    // be missed.
    const bool last = done.load() == 2;
    for (TraceEntry& line : queue.Take().lines) got.push_back(std::move(line.text));
    if (last) break;
  }
  // Join before the assertion below: a failing ASSERT returns at once, and destroying a joinable
  // std::thread ends the program.
  a.join();
  b.join();
  ASSERT_EQ(got.size(), 2u * kEach);
  int next[2] = {0, 0};
  for (const std::string& line : got) {
    // One counter per writer: the order between the two is free, but each writer's numbers must
    // run 0, 1, 2 without gaps.
    int& want = next[line[0] - 'a'];
    EXPECT_EQ(line.substr(1), std::to_string(want)) << line;
    ++want;
  }
}

// A run of a million items writes thousands of progress lines; each kind
// keeps one line at the bottom, and the lines around them stay.
TEST(TraceSummary, RepeatedProgressLinesKeepOneLinePerKind) {
  TraceLog log;
  log.Append("意味解析開始...");
  for (int n = 500; n <= 3000; n += 500) log.Append("繰り返し項目の展開 " + std::to_string(n) + " 行目を完了");
  // A warning between progress lines keeps its place and does not stop later lines from being
  // folded.
  log.Append(TraceEntry{"ソースコード確認 [A] にピリオドがありません", true, {0, 4, -1}});
  for (int n = 500; n <= 1500; n += 500) log.Append("集団項目の展開 " + std::to_string(n) + " グループを完了");
  log.Append("意味解析完了");
  EXPECT_EQ(Shown(log), (Lines{"意味解析開始...", "繰り返し項目の展開 3000 行目を完了",
                               "ソースコード確認 [A] にピリオドがありません", "集団項目の展開 1500 グループを完了",
                               "意味解析完了"}));
  // The next run starts its own lines.
  log.Append("繰り返し項目の展開 500 行目を完了");
  // Five lines plus a new one: the finished run's "3000" line is not overwritten.
  EXPECT_EQ(log.Size(), 6u);
}

TEST(TraceSummary, KindsWithoutACountSayHowManyLinesTheyStandFor) {
  TraceLog log;
  log.Append("レコード展開開始");
  for (int i = 0; i < 1000; ++i) {
    log.Append("[05 GROUP-" + std::to_string(i) + "]の展開中...");
    log.Append("[GROUP-" + std::to_string(i) + "] ﾉｰﾄﾞｺﾞｳｹｲ 1000 Over!! Σ(ﾟДﾟ;)");
  }
  // The two kinds alternated 1000 times, yet each folded into its own line, showing the newest
  // text and its count.
  log.Append("レコード展開");
  EXPECT_EQ(Shown(log), (Lines{"レコード展開開始", "[05 GROUP-999]の展開中... (計 1000 件)",
                               "[GROUP-999] ﾉｰﾄﾞｺﾞｳｹｲ 1000 Over!! Σ(ﾟДﾟ;) (計 1000 件)", "レコード展開"}));
  EXPECT_EQ(log.Entry(1).count, 1000);
  EXPECT_EQ(log.Entry(1).text, "[05 GROUP-999]の展開中...") << "the line itself stays as written";
}

TEST(TraceSummary, OnlyTheKnownProgressTextsAreSummedUp) {
  struct Case {
    const char* line;
    bool summed;
  };
  const Case cases[] = {
      {"構文解析 100行目を完了", true},
      {"繰り返し項目の展開 500 行目を完了", true},
      {"集団項目の展開 500 グループを完了", true},
      {"[01 REC]の展開中...", true},
      {"[REC] ﾉｰﾄﾞｺﾞｳｹｲ 1000 Over!! Σ(ﾟДﾟ;)", true},
      {"[a.cpy]の構文解析を開始", false},
      {"COBOLソース[a.cpy]を追加しました", false},
      {"NAME(3) : CUST-NAME", false},
      {"構文解析 行目を完了", false},  // the fixed parts alone
  };
  // A negative kind means the line is not summed up.
  for (const Case& c : cases) EXPECT_EQ(TraceSummaryKind(c.line) >= 0, c.summed) << c.line;
}

// A refused drop or a finding written early is still there after a flood
// of progress lines; when warnings fill half the page, they go too.
TEST(TraceSummary, WarningsAndErrorsOutliveProgressLinesOnAFullPage) {
  TraceLog log;
  log.Append(TraceEntry{"解析中なのでファイルのドロップは受付けられません", true, {}});
  for (std::size_t i = 0; i < kTraceMaxLines + 100; ++i) log.Append("NAME(" + std::to_string(i) + ") : HIT");
  ASSERT_EQ(log.Size(), kTraceMaxLines);
  EXPECT_EQ(log.Line(0), "解析中なのでファイルのドロップは受付けられません");
  // With the warning, 10342 lines went in and 101 had to go: NAME(0) to NAME(100), while the older
  // warning stayed.
  EXPECT_EQ(log.Line(1), "NAME(101) : HIT");

  TraceLog errors;
  for (std::size_t i = 0; i < kTraceMaxLines + 10; ++i)
    errors.Append(TraceEntry{"E" + std::to_string(i), true, {}});
  ASSERT_EQ(errors.Size(), kTraceMaxLines);
  EXPECT_EQ(errors.Line(0), "E10") << "the oldest goes when nothing else can";
}

TEST(TraceSummary, LinesKeepThePlaceTheyAreAbout) {
  TraceLog log;
  log.Append(TraceEntry{"finding", true, SourcePlace{2, 11, 7}});
  log.Append("plain");
  EXPECT_EQ(log.Entry(0).place, (SourcePlace{2, 11, 7}));
  // A line appended as a bare string has no place.
  EXPECT_FALSE(log.Entry(1).place.Known());
}

// Lines that wait for a slow reader are summed up already, and join the
// page's summed-up line of their kind.
TEST(TraceSummary, AQueueSumsUpAndThePageGoesOnSummingUp) {
  TraceLog page;
  TraceQueue queue;
  queue.Push("[05 A]の展開中...", false);
  // Taking the first line here leaves the queue empty, so the next lines start a fresh entry there
  // with a count of their own.
  for (const TraceEntry& e : queue.Take().lines) page.Append(e);
  for (int i = 0; i < 50000; ++i) queue.Push("[05 B" + std::to_string(i) + "]の展開中...", false);
  TraceQueue::Batch batch = queue.Take();
  ASSERT_EQ(batch.lines.size(), 1u);
  EXPECT_EQ(batch.lines.front().count, 50000);
  // Append must add the entry's whole count, not one: 1 already on the page + 50000 = 50001.
  for (const TraceEntry& e : batch.lines) page.Append(e);
  EXPECT_EQ(Shown(page), (Lines{"[05 B49999]の展開中... (計 50001 件)"}));
}

}  // namespace
}  // namespace rosk
