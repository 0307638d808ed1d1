#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include <string>
#include <vector>

#include "shell/trace_log.h"

namespace rosk {
namespace {

using Lines = std::vector<std::string>;

struct SplitCase {
  const char* name;
  std::string text;
  Lines lines;
};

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

INSTANTIATE_TEST_SUITE_P(Texts, TraceSplit, ::testing::ValuesIn(kSplitCases),
                         [](const auto& tc) { return std::string(tc.param.name); });

TEST(TraceSplitPieces, LongLineGoesInPiecesOf1023Bytes) {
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
  EXPECT_EQ(got[1].size(), line.size() - 1023u);
  EXPECT_EQ(got[0] + got[1], line);
  EXPECT_EQ(got[1].substr(0, 2), "あ");
}

TEST(TraceLogCap, TheLine10242DropsTheOldest) {
  TraceLog log;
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
  EXPECT_EQ(std::vector<std::string>(batch.lines.begin(), batch.lines.end()), (std::vector<std::string>{"a", "b"}));
  EXPECT_FALSE(batch.bringToFront);
  EXPECT_TRUE(queue.Empty());
  EXPECT_TRUE(queue.Push("c", false));
  EXPECT_FALSE(queue.Push("d", true));
  EXPECT_TRUE(queue.Take().bringToFront) << "one line asking is enough";
  EXPECT_TRUE(queue.Take().lines.empty());
}

TEST(TraceQueue, KeepsTheNewestLinesWhenTheReaderFallsBehind) {
  TraceQueue queue;
  for (std::size_t i = 0; i < kTraceMaxLines + 5; ++i) queue.Push(std::to_string(i), false);
  TraceQueue::Batch batch = queue.Take();
  ASSERT_EQ(batch.lines.size(), kTraceMaxLines);
  EXPECT_EQ(batch.lines.front(), "5");
  EXPECT_EQ(batch.lines.back(), std::to_string(kTraceMaxLines + 4));
}

TEST(TraceQueue, LinesOfTwoWritersArriveWholeAndInEachWritersOrder) {
  TraceQueue queue;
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
    const bool last = done.load() == 2;
    for (std::string& line : queue.Take().lines) got.push_back(std::move(line));
    if (last) break;
  }
  a.join();
  b.join();
  ASSERT_EQ(got.size(), 2u * kEach);
  int next[2] = {0, 0};
  for (const std::string& line : got) {
    int& want = next[line[0] - 'a'];
    EXPECT_EQ(line.substr(1), std::to_string(want)) << line;
    ++want;
  }
}

}  // namespace
}  // namespace rosk
