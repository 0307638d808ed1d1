/*
 * Checks the life of an analysis stage: Start sets the stage number and holds the timer, Finish
 * returns to idle and releases it. An abort raised in between makes Finish report one line with
 * the stage number, and the next Start clears the flag. Reporting without a sink, long formatted
 * messages and two threads finishing the same stage are covered too.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "engine/base_cbl.h"
#include "support/test_support.h"

namespace rosk {
namespace {

// Adds nothing, so what is tested is the behaviour of the base class.
class Stage : public CComCBL {};

TEST(StageBase, FinishWithoutAbortIsSilentAndIdle) {
  test::RecordingSink sink;
  Stage stage;
  stage.SetSink(&sink);
  EXPECT_EQ(stage.StageNo(), kStageIdle);
  stage.Start(kStageSemantic);
  EXPECT_EQ(stage.StageNo(), kStageSemantic);
  EXPECT_TRUE(stage.TimerHeld());
  stage.Finish();
  EXPECT_EQ(stage.StageNo(), kStageIdle);
  EXPECT_FALSE(stage.TimerHeld());
  EXPECT_TRUE(sink.Lines().empty());
}

TEST(StageBase, FinishAfterAbortReportsTheStageAtLevel3) {
  test::RecordingSink sink;
  Stage stage;
  stage.SetSink(&sink);
  stage.Start(kStageFormRead);
  stage.RaiseAbort();
  stage.Finish();
  ASSERT_EQ(sink.Lines().size(), 1u);
  EXPECT_EQ(sink.Lines()[0], (test::Line{3, "解析中にエラーが発生しました STAGE3"}));
  // Start clears the flag again.
  stage.Start(kStageSyntax);
  EXPECT_FALSE(stage.IsAborted());
}

// A cancel finishes the stage on one thread while the stage, seeing its flag,
// finishes itself on another: one stage line, whichever comes first.
TEST(CancelThreads, AStageFinishesOnce) {
  // The collision depends on timing, so the race is repeated with a new stage and sink each round.
  for (int round = 0; round < 200; ++round) {
    test::LockedSink sink;
    Stage stage;
    stage.SetSink(&sink);
    stage.Start(kStageSemantic);
    std::atomic<bool> go{false};
    auto finish = [&] {
      // Both threads spin here until go is set after their creation, so that they reach Finish at
      // nearly the same time.
      while (!go.load()) {
      }
      stage.RaiseAbort();
      stage.Finish();
    };
    std::thread a(finish);
    std::thread b(finish);
    go = true;
    a.join();
    b.join();
    ASSERT_EQ(sink.Count("解析中にエラーが発生しました STAGE2"), 1) << "round " << round;
    EXPECT_EQ(stage.StageNo(), kStageIdle);
    EXPECT_FALSE(stage.TimerHeld());
  }
}

TEST(StageBase, ReportWithoutSinkIsDropped) {
  Stage stage;
  EXPECT_EQ(stage.Report("x", 0, -1), -1);
  test::RecordingSink sink;
  stage.SetSink(&sink);
  EXPECT_EQ(stage.Report("x", 9, 12), 0);
  EXPECT_EQ(sink.Lines()[0], (test::Line{9, "x"}));
}

TEST(StageBase, LongFormattedReportIsCutOnACharacterBoundary) {
  test::RecordingSink sink;
  Stage stage;
  stage.SetSink(&sink);
  // 3001 bytes in total: one "A" and 1500 pairs, well past the 2048 byte limit.
  std::string odd = "A" + std::string(3000 / 2 * 2, '\0');
  for (std::size_t i = 1; i < odd.size(); i += 2) {
    odd[i] = '\x82';  // "あ" in CP932, starting at an odd offset
    odd[i + 1] = '\xA0';
  }
  stage.Reportf(0, -1, "%s", odd.c_str());
  const std::string& text = sink.Lines()[0].text;
  ASSERT_LT(text.size(), 2048u);
  // After the single "A" a clean cut leaves whole pairs: 2047 bytes are 1 + 1023 * 2, while 2046
  // would end in half a character.
  EXPECT_EQ((text.size() - 1) % 2, 0u) << "a double-byte character was split";
}

}  // namespace
}  // namespace rosk
