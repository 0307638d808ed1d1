/*
 * Checks the tokens command from both ends: the token list on standard output and the progress or
 * error messages on standard error. Sources are written to a temporary folder and scanned through
 * RunCli, except in the last test, which starts the built program.
 */
#include <gtest/gtest.h>

#include "support/cli_runner.h"
#include "support/test_support.h"

namespace rosk {
namespace {

using test::RunCli;
using test::U8;

TEST(CliTokens, PrintsOneTokenALineInUtf8) {
  test::TempDir dir;
  // CP932 on disk: 顧客 as a data name and a comment.
  std::string path = dir.Write("a.cpy", "000100 01 \x8C\xDA\x8B\x71. *> \x83\x81\x83\x82\n");
  auto r = RunCli({"tokens", path});
  ASSERT_EQ(r.status, 0) << r.err;
  // The last two columns are the token's type number and its text. The sequence number 000100 and
  // the *> mark give no text of their own, and an [EOF] line ends the list.
  EXPECT_EQ(r.out,
            "0\t0\t0\t1\t01\n"
            "0\t0\t0\t18\t01\n"
            "0\t0\t0\t2\t" + U8(u8"顧客") + "\n"
            "0\t0\t0\t24\t.\n"
            "0\t0\t1\t33\t" + U8(u8"メモ") + "\n"
            "-1\t1\t1\t128\t[EOF]\n");
  EXPECT_NE(r.err.find(U8(u8"構文解析完了")), std::string::npos);
}

TEST(CliTokens, OptionsReachTheScan) {
  test::TempDir dir;
  std::string path = dir.Write("a.cpy", "0 01 REC. 05 @A PIC X.                          XYZ\n");
  // One column of sequence area lets the scan start right after the leading 0, and a limit of 30
  // leaves out XYZ, which stands further right.
  auto r = RunCli({"tokens", "--seq-length", "1", "--line-max", "30", "--skip-signs", "@", path});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find("\t2\t@A\n"), std::string::npos);
  EXPECT_EQ(r.out.find("XYZ"), std::string::npos);
}

TEST(CliTokens, ExitStatuses) {
  test::TempDir dir;
  std::string bad = dir.Write("bad.cpy", "       01 REC = 1.\n");
  // Status 1 is for a source that was read but cannot be analysed; a missing file or a wrong
  // argument gives 2.
  auto failed = RunCli({"tokens", bad});
  EXPECT_EQ(failed.status, 1);
  // Bytes count from 1: seven blanks, 01, a blank, REC and a blank fill 14 bytes, so the = is byte
  // 15.
  EXPECT_NE(failed.err.find(U8(u8"1行目15バイト目に解析不能なエラーを発見")), std::string::npos) << failed.err;

  auto missing = RunCli({"tokens", dir.File("none.cpy")});
  EXPECT_EQ(missing.status, 2);
  EXPECT_NE(missing.err.find(U8(u8"ソースファイルのオープンに失敗しました")), std::string::npos);

  EXPECT_EQ(RunCli({"tokens"}).status, 2);
  EXPECT_EQ(RunCli({"tokens", "--seq-length", "0", bad}).status, 2);
  EXPECT_EQ(RunCli({"tokens", "--bogus", bad}).status, 2);
  EXPECT_EQ(RunCli({"nonsense"}).status, 2);
  EXPECT_EQ(RunCli({"tokens", "--help"}).status, 0);
}

TEST(CliTokens, BinaryTakesUtf8FileNames) {
  test::TempDir dir;
  std::string path = dir.Write(U8(u8"顧客.cpy"), "       01 REC.\n");
  auto r = test::RunCliBinary("tokens '" + path + "'");
  if (!r.available) GTEST_SKIP() << "ROSK_CLI not set";
  // Looked at before the status, so that a crash is reported as one.
  ASSERT_EQ(r.signal, 0) << "rosk was killed";
  EXPECT_EQ(r.status, 0) << r.out;
  EXPECT_NE(r.out.find("[" + path + U8(u8"]の構文解析を開始")), std::string::npos) << r.out;
}

}  // namespace
}  // namespace rosk
