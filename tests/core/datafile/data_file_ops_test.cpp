/*
 * Tests opening and closing a data file against a record length, together with the messages the
 * user gets. Files are written to a temporary folder and opened through OpenDataFile, while
 * RecordingMessages collects what is said, in order; entries starting with "box: " are message
 * boxes, the others trace lines. A successful open returns 0 and leaves the first record in the
 * buffer; a failed one returns -1 and leaves the file closed.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "datafile/data_file_ops.h"
#include "support/recording_messages.h"
#include "support/test_support.h"

namespace rosk {
namespace {

using test::RecordingMessages;
using Said = std::vector<std::string>;

class OpenDataFileTest : public ::testing::Test {
 protected:
  // Writes the bytes afresh under the same name and opens them into the shared file object, so a
  // second call in one test replaces what was open.
  int Open(const std::string& bytes, std::int64_t recordSize) {
    return OpenDataFile(file, recordSize, test::NativePath(dir.Write("d.dat", bytes)), ui);
  }
  test::TempDir dir;
  CDataFile file;
  RecordingMessages ui;
};

TEST_F(OpenDataFileTest, OneRecordExactly) {
  EXPECT_EQ(Open("ABCDE", 5), 0);
  EXPECT_EQ(ui.said, Said{"データファイルを開きました [1件 / 1レコード 5Byte]"});
  EXPECT_TRUE(file.IsOpen());
  EXPECT_EQ(std::string(file.RecordBuffer.begin(), file.RecordBuffer.end()), "ABCDE");
}

TEST_F(OpenDataFileTest, RemainderIsReportedBeforeTheOpenedLine) {
  EXPECT_EQ(Open("AAAABBBBxyz", 4), 0);
  EXPECT_EQ(ui.said, (Said{"ファイルサイズがレコード長で割り切れません (3 Byte余り)",
                           "データファイルを開きました [2件 / 1レコード 4Byte]"}));
  // Records count from 0: 11 bytes at 4 each give records 0 and 1, and the 3 left over cannot be
  // read as record 2.
  EXPECT_TRUE(file.ReadRecord(1));
  EXPECT_FALSE(file.ReadRecord(2));
}

TEST_F(OpenDataFileTest, Refusals) {
  // A record length of 0 or below means there is no layout yet, and is answered before the amount
  // of data matters. An empty file gets the same message as one that is too short.
  struct {
    const char* name;
    std::string bytes;
    std::int64_t recordSize;
    const char* warning;
  } const cases[] = {
      {"NoAnalysis", "AAAA", 0, "box: データファイルを開くには、COBOLソースを解析しておく必要があります"},
      {"NegativeSize", "AAAA", -1, "box: データファイルを開くには、COBOLソースを解析しておく必要があります"},
      {"ShorterThanOneRecord", "AAA", 4, "box: データファイルに1レコード分のデータがありません"},
      {"Empty", "", 4, "box: データファイルに1レコード分のデータがありません"},
  };
  for (const auto& c : cases) {
    ASSERT_EQ(Open("AAAA", 2), 0);  // a file shown before is closed by the failed open
    // Drops the message of the successful open, so that just the refusal is compared.
    ui.said.clear();
    EXPECT_EQ(Open(c.bytes, c.recordSize), -1) << c.name;
    EXPECT_EQ(ui.said, Said{c.warning}) << c.name;
    EXPECT_FALSE(file.IsOpen()) << c.name;
  }
}

TEST_F(OpenDataFileTest, UnopenableFile) {
  EXPECT_EQ(OpenDataFile(file, 4, test::NativePath(dir.File("missing.dat")), ui), -1);
  // The box says what failed, the trace which file and why.
  EXPECT_EQ(ui.said, (Said{"データファイルを開けません [" + dir.File("missing.dat") + "]: ファイルまたはフォルダがありません",
                           "box: データファイルを開けません"}));
  EXPECT_FALSE(file.IsOpen());
}

// A file whose size says more than a read gives (a kernel pseudo-file).
TEST_F(OpenDataFileTest, FirstRecordUnreadable) {
  const char* pseudo = "/sys/kernel/mm/transparent_hugepage/enabled";
  std::error_code ec;
  auto size = std::filesystem::file_size(pseudo, ec);
  if (ec || size == 0) GTEST_SKIP() << "no pseudo-file here";
  // Using the reported size as the record length makes the file look like exactly one record. It
  // passes the size check, and the failure comes from the read.
  EXPECT_EQ(OpenDataFile(file, static_cast<std::int64_t>(size), test::NativePath(pseudo), ui), -1);
  EXPECT_EQ(ui.said, Said{"box: 先頭レコードを読み込めません"});
  EXPECT_FALSE(file.IsOpen());
}

TEST_F(OpenDataFileTest, CloseSaysSo) {
  ASSERT_EQ(Open("AAAA", 4), 0);
  // Clears the opening message so the closing one stands alone.
  ui.said.clear();
  EXPECT_EQ(CloseDataFile(file, ui), 0);
  EXPECT_FALSE(file.IsOpen());
  EXPECT_EQ(ui.said, Said{"データファイルを閉じました"});
}

TEST_F(OpenDataFileTest, OpenCommandNeedsAnAnalysisFirst) {
  EXPECT_FALSE(HasLayoutForDataFile(0, ui));
  EXPECT_TRUE(HasLayoutForDataFile(12, ui));
  // Both calls share one list, so the single entry also shows that the accepted value 12 says
  // nothing.
  EXPECT_EQ(ui.said, Said{"box: 先にCOBOLソースを解析してください"});
}

}  // namespace
}  // namespace rosk
