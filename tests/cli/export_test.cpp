/*
 * Runs the export command in process against one copybook and compares the written file with
 * golden files, or the exit status and stderr when it must fail. Each test gets its own temporary
 * folder from the fixture, which also supplies the settings file and the output path. Golden files
 * cannot hold the path of the copybook on this machine, so the tests replace or skip the source
 * rows before comparing.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/cli_runner.h"
#include "support/test_support.h"

namespace rosk {
namespace {

using test::RunCli;
using test::U8;

std::string Golden(const std::string& name) { return test::ReadAll(test::SourcePath("tests/core/export/golden/" + name)); }

// The order of the members matters: out is built from dir, so dir has to be declared first.
class CliExport : public ::testing::Test {
 protected:
  std::string Ini(const std::string& content) { return dir.Write("Rosk64.ini", content); }

  test::TempDir dir;
  std::string copybook = test::SourcePath("tests/core/export/golden/order.cpy");
  std::string out = dir.File("out");
};

TEST_F(CliExport, CsvWithTheDefaultOrder) {
  // none.ini is not created, so the export must succeed without a settings file and use the
  // built-in order.
  auto r = RunCli({"export", "--csv", "-o", out, "--ini", dir.File("none.ini"), copybook});
  ASSERT_EQ(r.status, 0) << r.err;
  std::string want = Golden("order_default.csv");
  // Everything from the first source row up to the total row (合計 in CP932) gives way to a single
  // row with the local path, however many sources the golden file lists.
  std::size_t from = want.find("No.01,");
  std::size_t to = want.find("\x8D\x87\x8C\x76");  // 合計
  want.replace(from, to - from, "No.01," + copybook + "\r\n");
  EXPECT_EQ(test::ReadAll(out), want);
  EXPECT_EQ(r.out, "");
}

TEST_F(CliExport, HtmlWithTheOrderOfTheSettings) {
  std::string ini = Ini(
      "[Export]\r\nPhyLine=-1\r\nLogLine=12\r\nLevel=1\r\nDescriptor=0\r\nTypeDef=13\r\nTypeSize=3\r\nTypePos=2\r\n"
      "StructLevel=4\r\nOccurs=5\r\nOccursIndexed=6\r\nRedefines=7\r\nRedefinesStruct=8\r\nCompress=15\r\nValue=9\r\n"
      "ValueEx=10\r\nComment=11\r\n");
  auto r = RunCli({"export", "--html", "--output", out, "--ini", ini, copybook});
  ASSERT_EQ(r.status, 0) << r.err;
  std::string want = Golden("order_custom.html");
  std::string rowEnd = "<BR><BR>\n";
  // The range from..to covers the source rows of the golden page: it starts at the first span of
  // the body and ends just past the second row end.
  std::size_t from = want.find("<span", want.find("<body>\n"));
  std::size_t to = want.find(rowEnd, want.find(rowEnd, from) + 1) + rowEnd.size();  // the two source rows
  std::string written = test::ReadAll(out);
  EXPECT_TRUE(written.substr(0, from) == want.substr(0, from));
  EXPECT_NE(written.find(">" + copybook + "</span>\n<BR><BR>\n"), std::string::npos);
  // The tail is measured from the end, because the source rows differ in length between the two
  // pages.
  EXPECT_TRUE(written.substr(written.size() - (want.size() - to)) == want.substr(to)) << "every row after the sources";
}

TEST_F(CliExport, CobolIsTheSourceText) {
  // The copybook is given twice to show that sources are joined in order with nothing between
  // them.
  auto r = RunCli({"export", "--cobol", "-o", out, "--ini", dir.File("none.ini"), copybook, copybook});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(test::ReadAll(out), Golden("order.cpy") + Golden("order.cpy"));
}

TEST_F(CliExport, LayoutOptionsDecideTheAnalysis) {
  auto r = RunCli({"export", "--csv", "-o", out, "--ini", dir.File("none.ini"), "--start-offset", "1", copybook});
  ASSERT_EQ(r.status, 0) << r.err;
  // STATUS lies 44 bytes into the record, so a start offset of 1 puts it at 45.
  EXPECT_NE(test::ReadAll(out).find("\r\n8,05,STATUS,X,1Byte,45Byte,,\r\n"), std::string::npos);
}

TEST_F(CliExport, Failures) {
  std::string none = dir.File("none.ini");
  // The analysis fails: nothing is written.
  std::string bad = dir.Write("bad.cpy", "       01 REC = 1.\n");
  // Status 1 means the source was read but rejected; usage and file errors give 2. This must run
  // before anything creates out, or the check for its absence proves nothing.
  auto failed = RunCli({"export", "--csv", "-o", out, "--ini", none, bad});
  EXPECT_EQ(failed.status, 1);
  EXPECT_FALSE(std::filesystem::exists(out));

  auto unwritable = RunCli({"export", "--csv", "-o", dir.File("no/such/out.csv"), "--ini", none, copybook});
  EXPECT_EQ(unwritable.status, 2) << "the environment's fault";
  EXPECT_NE(unwritable.err.find("rosk export: " + U8(u8"指定されたファイルが開けません")), std::string::npos)
      << unwritable.err;

  // No key here has the value 0, unlike Descriptor=0 in the accepted settings above.
  std::string noZero = Ini("[Export]\r\nPhyLine=1\r\n");
  auto order = RunCli({"export", "--html", "-o", out, "--ini", noZero, copybook});
  EXPECT_EQ(order.status, 2) << "settings that cannot be used";
  EXPECT_NE(order.err.find(U8(u8"エクスポートの設定に誤りがあります")), std::string::npos) << order.err;
  EXPECT_FALSE(std::filesystem::exists(out)) << "a failed export leaves no partial file";

  EXPECT_EQ(RunCli({"export", "--csv", "-o", out, "--ini", none, dir.File("missing.cpy")}).status, 2);
  EXPECT_EQ(RunCli({"export", "-o", out, copybook}).status, 2) << "no form";
  EXPECT_EQ(RunCli({"export", "--csv", "--html", "-o", out, copybook}).status, 2);
  EXPECT_EQ(RunCli({"export", "--csv", copybook}).status, 2) << "no output";
  EXPECT_EQ(RunCli({"export", "--csv", "-o", out}).status, 2) << "no source";
  EXPECT_EQ(RunCli({"export", "--csv", "-o"}).status, 2);
  EXPECT_EQ(RunCli({"export", "--csv", "-o", out, "--bogus", copybook}).status, 2);
  // A folder given as the settings file is an error, although a missing file is accepted.
  EXPECT_EQ(RunCli({"export", "--csv", "-o", out, "--ini", dir.Path().string(), copybook}).status, 2);
  EXPECT_EQ(RunCli({"export", "--help"}).status, 0);
}

}  // namespace
}  // namespace rosk
