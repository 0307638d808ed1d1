/*
 * Runs the layout command in process on small copybooks and checks its table, its JSON, its
 * messages and its exit status. Most copybooks are written to a temporary folder with CP932 bytes
 * where Japanese text matters, while the output is expected in UTF-8. Rows are matched with their
 * exact blanks, so a change in column widths shows up here. Findings leave the status at 0; a
 * failed analysis gives 1 and a bad call or missing file 2.
 */
#include <gtest/gtest.h>

#include "support/cli_runner.h"
#include "support/test_support.h"

namespace rosk {
namespace {

using test::RunCli;
using test::U8;

TEST(CliLayout, TableOfTheExample) {
  auto r = RunCli({"layout", test::SourcePath("examples/customer.cpy")});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find("01  CUSTOMER-RECORD"), std::string::npos) << r.out;
  // Eleven digits and a sign take 12 half-bytes in COMP-3, hence size 6; 69 is the position.
  EXPECT_NE(r.out.find("05    CUST-BALANCE         S9(9)V99  COMP-3                  6      69"), std::string::npos)
      << r.out;
  EXPECT_NE(r.out.find("10      CUST-BIRTH-YYYY    9(4)                              4      61       R"),
            std::string::npos);
  EXPECT_NE(r.out.find("10      CUST-PHONE-NUMBER  X(15)                            15     102  (2)  O"),
            std::string::npos);
  EXPECT_NE(r.out.find("record size: 134 bytes, 24 items\nfindings: 0\n"), std::string::npos);
  EXPECT_TRUE(r.err.empty()) << r.err;
}

TEST(CliLayout, ALongUsageWidensItsColumn) {
  test::TempDir dir;
  // The item has a usage but no PICTURE, so the type column stays blank and the row depends on the
  // width of the usage alone.
  std::string path = dir.Write("u.cpy", "       01 R.\n           05 B BINARY-LONG UNSIGNED.\n");
  auto r = RunCli({"layout", path});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find("05    B            BINARY-LONG UNSIGNED         4       0"), std::string::npos) << r.out;
}

TEST(CliLayout, FindingsAndOptions) {
  test::TempDir dir;
  // BOGUS is not a valid word at that place. The analysis reports it against 顧客 and carries on, so
  // the item is still laid out, at position 10 because of the start offset.
  std::string path = dir.Write("f.cpy", "000100 01 R.\n000200 05 \x8C\xDA\x8B\x71 PIC X BOGUS.\n000300 05 B PIC 9.\n");
  auto r = RunCli({"layout", "--start-offset", "10", path});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find(U8(u8"05    顧客  X") + std::string(32, ' ') + "1      10       C\n"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find(U8(u8"findings: 1\n  ソースコード確認 [顧客] 以外に無効な変数名の定義あり\n")), std::string::npos)
      << r.out;
}

TEST(CliLayout, JsonHasTotalsItemsAndReport) {
  test::TempDir dir;
  std::string path = dir.Write("j.cpy", "       01 R.\n       05 A PIC X(3) VALUE 'a\"b'. *> \x83\x81\x83\x82\n");
  auto r = RunCli({"layout", "--json", path});
  ASSERT_EQ(r.status, 0) << r.err;
  const std::string& j = r.out;
  // highestLevel is the largest level number, 5, not the outermost item; lowestLevel is 1.
  for (const char* key : {"\"recordSize\":3", "\"groupCount\":1", "\"occursCount\":0", "\"redefinesCount\":0",
                          "\"highestLevel\":5", "\"lowestLevel\":1", "\"findingCount\":0"})
    EXPECT_NE(j.find(key), std::string::npos) << key << "\n" << j;
  EXPECT_NE(j.find("\"Descriptor\":\"A\",\"TypeDef\":\"X(3)\",\"TypeSize\":3,\"TypePos\":0,\"TypeFlags\":16"),
            std::string::npos);
  // The outer quotes of the literal are dropped and the inner one is escaped for JSON.
  EXPECT_NE(j.find("\"Value\":\"a\\\"b\""), std::string::npos) << "quotes are escaped";
  EXPECT_NE(j.find(U8(u8"\"Comment\":\"メモ\"")), std::string::npos);
  EXPECT_NE(j.find(U8(u8"{\"level\":0,\"text\":\"意味解析完了\"}")), std::string::npos);
  EXPECT_EQ(j.back(), '\n');
}

// The identification area read as code: one finding, and a hint naming the
// option, whether the run then succeeds or fails; none with --line-max 72.
TEST(CliLayout, TextPastColumn72Hints) {
  test::TempDir dir;
  std::string line1 = "       01 R.";
  std::string line2 = "       05 F PIC X(4).";
  // Padding to 72 makes the appended text start exactly in column 73.
  line1.resize(72, ' ');
  line2.resize(72, ' ');
  std::string path = dir.Write("wide.cpy", line1 + "ABC00010\n" + line2 + "ABC00020\n");
  auto wide = RunCli({"layout", path});
  ASSERT_EQ(wide.status, 0) << wide.err;
  EXPECT_NE(wide.out.find("findings: 2\n"), std::string::npos) << wide.out;
  EXPECT_NE(wide.out.find(U8(u8"1行目の73桁目以降に文字があります ソースコードの有効桁数を72桁にしてください")),
            std::string::npos);
  EXPECT_NE(wide.err.find("--line-max 72"), std::string::npos) << wide.err;
  auto json = RunCli({"layout", "--json", path});
  EXPECT_NE(json.out.find("\"findingCount\":2"), std::string::npos);

  // With the limit the same file is clean: no finding in the table and no hint on stderr.
  auto limited = RunCli({"layout", "--line-max", "72", path});
  ASSERT_EQ(limited.status, 0) << limited.err;
  EXPECT_NE(limited.out.find("05    F   X(4)"), std::string::npos) << limited.out;
  EXPECT_NE(limited.out.find("findings: 0\n"), std::string::npos);
  EXPECT_TRUE(limited.err.empty()) << limited.err;

  std::string bad = "       01 R.";
  bad.resize(72, ' ');
  // The = in column 73 is read as code and breaks the analysis. The hint must still appear, since
  // the limit is what the user needs.
  auto failed = RunCli({"layout", dir.Write("bad.cpy", bad + "=BC00010\n")});
  EXPECT_EQ(failed.status, 1);
  EXPECT_NE(failed.err.find("--line-max 72"), std::string::npos) << failed.err;
}

TEST(CliLayout, PointerSize) {
  test::TempDir dir;
  std::string path = dir.Write("p.cpy", "       01 R.\n       05 P USAGE POINTER.\n       05 X PIC X.\n");
  auto wide = RunCli({"layout", "--json", path});
  // The pointer takes 8 bytes by default and X follows with 1, making 9; with a size of 4 the
  // total is 5.
  EXPECT_NE(wide.out.find("\"recordSize\":9"), std::string::npos) << wide.out;
  auto narrow = RunCli({"layout", "--json", "--pointer-size", "4", path});
  EXPECT_NE(narrow.out.find("\"recordSize\":5"), std::string::npos) << narrow.out;
  auto bad = RunCli({"layout", "--pointer-size", "6", path});
  EXPECT_EQ(bad.status, 2);
  EXPECT_NE(bad.err.find("--pointer-size takes 4 or 8"), std::string::npos) << bad.err;
  EXPECT_NE(RunCli({"layout", "--help"}).out.find("--pointer-size N"), std::string::npos);
}

TEST(CliLayout, ExitStatuses) {
  test::TempDir dir;
  auto failed = RunCli({"layout", dir.Write("bad.cpy", "       01 R = 1.\n")});
  EXPECT_EQ(failed.status, 1);
  // Positions count from 1: seven blanks, 01, a blank, R and a blank fill 12 bytes, so the = is
  // byte 13.
  EXPECT_NE(failed.err.find(U8(u8"1行目13バイト目に解析不能なエラーを発見")), std::string::npos) << failed.err;
  EXPECT_EQ(failed.out, "");
  // Uses the bad.cpy written above. In JSON mode a failure still prints to stdout, whereas the
  // table mode prints nothing there.
  auto failedJson = RunCli({"layout", "--json", dir.File("bad.cpy")});
  EXPECT_EQ(failedJson.status, 1);
  EXPECT_NE(failedJson.out.find(U8(u8"構文解析失敗です")), std::string::npos) << "JSON still carries the report";
  EXPECT_EQ(RunCli({"layout", dir.File("missing.cpy")}).status, 2);
  EXPECT_EQ(RunCli({"layout"}).status, 2);
  // The file would give 1, but the unusable number is found first and gives 2.
  EXPECT_EQ(RunCli({"layout", "--start-offset", "x", dir.File("bad.cpy")}).status, 2);
}

}  // namespace
}  // namespace rosk
