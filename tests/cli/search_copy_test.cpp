/*
 * Checks the rosk search and copy commands through RunCli, comparing exit status, stdout and
 * stderr with exact text. Most inputs are small copybooks written to a temporary folder that each
 * test owns, while the copy tests also read examples/order.cpy, so a change to that example's
 * items changes their expected output. Across the tests, status 2 stands for a command line that
 * is refused and status 1 for a source or item that fails.
 */
#include <gtest/gtest.h>

#include "support/cli_runner.h"
#include "support/test_support.h"

namespace rosk {
namespace {

using test::RunCli;
using test::U8;

TEST(CliSearch, OneLinePerHitWithItsField) {
  test::TempDir dir;
  const std::string path = dir.Write("s.cpy", "       01 R.\n       05 CUST-NAME PIC X(10). *> NAME\n"
                                              "       05 cust-name PIC X.\n       05 ROW OCCURS 2 PIC X.\n");
  auto r = RunCli({"search", "NAME", path});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "2\t2\t05\tCUST-NAME\tname\tCUST-NAME\n2\t2\t05\tCUST-NAME\tcomment\tNAME\n");
  r = RunCli({"search", "--ignore-case", "--fields", "name", "name", path});
  EXPECT_EQ(r.out, "2\t2\t05\tCUST-NAME\tname\tCUST-NAME\n3\t3\t05\tcust-name\tname\tcust-name\n");
  // OCCURS 2 expands ROW into two items from one source line, so the same row comes twice unless
  // --first-only is given.
  EXPECT_EQ(RunCli({"search", "--fields", "name", "ROW", path}).out, "4\t4\t05\tROW\tname\tROW\n4\t4\t05\tROW\tname\tROW\n");
  EXPECT_EQ(RunCli({"search", "--fields", "name", "--first-only", "ROW", path}).out, "4\t4\t05\tROW\tname\tROW\n");
  EXPECT_EQ(RunCli({"search", "ZZZ", path}).out, "");
}

TEST(CliSearch, JapaneseTextAndJson) {
  test::TempDir dir;
  // "＞A" holds the bytes of "ア" across its two characters.
  const std::string path = dir.Write("k.cpy", "       01 R.\n       05 A PIC X. *> \x81\x83" "A\n"
                                              "       05 B PIC X. *> \x83\x41\x83\x43\n");
  // In CP932 the comment of A is 81 83 41 and the search text is 83 41. A plain byte search would
  // match at the second byte and count 2 hits; matching whole characters leaves only B.
  auto r = RunCli({"search", "--json", U8(u8"ア"), path});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, U8(u8"{\"text\":\"ア\",\"hitCount\":1,\"hits\":[\n{\"index\":2,\"physicalLine\":3,\"logicalLine\":3,"
                      u8"\"level\":5,\"name\":\"B\",\"field\":\"comment\",\"fieldText\":\"アイ\"}]}\n"));
}

TEST(CliSearch, BadArguments) {
  test::TempDir dir;
  const std::string path = dir.Write("s.cpy", "       01 R.\n");
  EXPECT_EQ(RunCli({"search", "A"}).status, 2) << "no file";
  EXPECT_EQ(RunCli({"search", "", path}).status, 2) << "no text";
  auto bad = RunCli({"search", "--fields", "name,size", "A", path});
  EXPECT_EQ(bad.status, 2);
  EXPECT_NE(bad.err.find("'size' is not one of name,picture,usage,value,comment"), std::string::npos) << bad.err;
  // The arguments are fine here and the copybook is what fails, hence 1 and not 2.
  EXPECT_EQ(RunCli({"search", "A", dir.Write("bad.cpy", "       01 R = 1.\n")}).status, 1);
}

TEST(CliCopy, PrintsTheSpanAsEntries) {
  // The lower-case name still finds ORD-LINES, unlike a search, which heeds case by default. A
  // group brings its subordinate items, each table written once with its OCCURS.
  auto r = RunCli({"copy", "ord-lines", test::SourcePath("examples/order.cpy")});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "           05 ORD-LINES OCCURS 3 TIMES.\n"
                   "                10 LINE-ITEM PIC X(8).\n"
                   "                10 LINE-QTY PIC S9(5) COMP-3.\n"
                   "                10 LINE-PRICE PIC S9(7)V99 COMP-3.\n"
                   "                10 LINE-DISCOUNT PIC S9(3)V9 LEADING SEPARATE.\n"
                   "                10 LINE-TAX OCCURS 2 TIMES.\n"
                   "                     15 TAX-CODE PIC XX.\n"
                   "                     15 TAX-RATE PIC 9V999 COMP-3.\n");
  // TAX-CODE lies in a table of 2 inside a table of 3, so 3 x 2 = 6 is its last occurrence. Copied
  // alone, it keeps the indent of its level.
  r = RunCli({"copy", "TAX-CODE", "--occurrence", "6", test::SourcePath("examples/order.cpy")});
  EXPECT_EQ(r.out, std::string(21, ' ') + "15 TAX-CODE PIC XX.\n");
  test::TempDir dir;
  r = RunCli({"copy", "R", "--seq-length", "8", dir.Write("r.cpy", "00000100 01 R.\n00000200  05 A PIC X.\n")});
  // Columns are computed, not taken from the source: 8 + 1 puts level 01 after 9 spaces, and level
  // 05 goes 4 further, though the source has it only one column in.
  EXPECT_EQ(r.out, std::string(9, ' ') + "01 R.\n" + std::string(13, ' ') + "05 A PIC X.\n")
      << "indented after a sequence area as wide as the analysis took it";
  r = RunCli({"copy", "ORD-MEMO", test::SourcePath("examples/order.cpy")});
  EXPECT_EQ(r.out, U8(u8"           05 ORD-MEMO PIC X(20). *> 備考\n"));
}

TEST(CliCopy, NoSuchItem) {
  // One past the last occurrence, 6.
  auto r = RunCli({"copy", "TAX-CODE", "--occurrence", "7", test::SourcePath("examples/order.cpy")});
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("TAX-CODE: 6 items of that name, no occurrence 7"), std::string::npos) << r.err;
  EXPECT_EQ(RunCli({"copy", "X"}).status, 2);
}

}  // namespace
}  // namespace rosk
