/*
 * Steps through the records of an open file by index. NextRecord and PreviousRecord work out a
 * neighbour's index, or nothing at either end, and do not move; GoToRecord does the reading and
 * answers moved, same, refused or failed. A failed read leaves the current record as it was and
 * puts up a message, while the other three outcomes stay silent on an open file.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "datafile/record_moves.h"
#include "support/recording_messages.h"
#include "support/test_support.h"

namespace rosk {
namespace {

class RecordMoves : public ::testing::Test {
 protected:
  void Open(const std::string& bytes, std::uint32_t length) {
    ASSERT_TRUE(file.OpenFile(test::NativePath(dir.Write("d.dat", bytes)), length));
    ASSERT_TRUE(file.ReadRecord(0));
  }
  std::string Current() const { return std::string(file.RecordBuffer.begin(), file.RecordBuffer.end()); }
  test::TempDir dir;
  CDataFile file;
  test::RecordingMessages ui;
};

TEST_F(RecordMoves, StepsThroughTheRecordsAndStopsAtBothEnds) {
  Open("AAABBBCCCxy", 3);  // the remainder is never reachable
  EXPECT_EQ(PreviousRecord(file), std::nullopt);
  EXPECT_EQ(NextRecord(file), 1u);
  EXPECT_EQ(GoToRecord(file, 2, ui), RecordMove::kMoved);
  EXPECT_EQ(Current(), "CCC");
  EXPECT_EQ(NextRecord(file), std::nullopt);
  EXPECT_EQ(PreviousRecord(file), 1u);
  EXPECT_EQ(GoToRecord(file, 3, ui), RecordMove::kRefused);
  // Still kSame: the refused move before it left record 2 in place.
  EXPECT_EQ(GoToRecord(file, 2, ui), RecordMove::kSame);
  EXPECT_EQ(file.CurrentRecord, 2u);
  EXPECT_TRUE(ui.said.empty());
}

TEST_F(RecordMoves, OneRecordGoesNowhere) {
  Open("ABC", 3);
  EXPECT_EQ(NextRecord(file), std::nullopt);
  EXPECT_EQ(PreviousRecord(file), std::nullopt);
}

TEST_F(RecordMoves, NothingOpen) {
  EXPECT_EQ(GoToRecord(file, 0, ui), RecordMove::kRefused);
  EXPECT_EQ(NextRecord(file), std::nullopt);
  EXPECT_EQ(PreviousRecord(file), std::nullopt);
}

TEST_F(RecordMoves, AFileCutShortSinceOpeningFailsTheReadAndKeepsTheRecord) {
  const std::string path = dir.Write("d.dat", "AAABBBCCC");
  ASSERT_TRUE(file.OpenFile(test::NativePath(path), 3));
  ASSERT_TRUE(file.ReadRecord(0));
  // The count is still 3, so index 2 is in range and it is the read that fails: the record began
  // at offset 6, and the file now has 4 bytes.
  dir.Write("d.dat", "AAAB");  // another program truncates it
  EXPECT_EQ(GoToRecord(file, 2, ui), RecordMove::kFailed);
  EXPECT_EQ(ui.said, std::vector<std::string>{"box: レコードの読み込みに失敗しました"});
  EXPECT_EQ(file.CurrentRecord, 0u);
  EXPECT_EQ(Current(), "AAA") << "the record shown is still the first, whole";
}

}  // namespace
}  // namespace rosk
