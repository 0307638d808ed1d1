/*
 * Builds small binary FORM files and checks how they are turned into COBOL, both through the form
 * and layout commands and through the functions that register sources with the lexer. The command
 * tests compare text, messages and exit statuses. The FormSources tests go one level lower and
 * look at the registered sources, the temporary folder that holds generated text, and what remains
 * after a failure. CustomerForm supplies the valid input for nearly all of this.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "engine/lex_cbl.h"
#include "form/ana_form.h"
#include "sources.h"
#include "support/cli_runner.h"
#include "support/form_builder.h"
#include "support/test_support.h"

namespace rosk {
namespace {

using test::FormBuilder;
using test::RunCli;
using test::U8;

// Pads to 39 bytes so that the PICTURE starts in column 40. The count is in bytes, so it suits
// ASCII or CP932 text but not the UTF-8 form of a Japanese name.
std::string Padded(std::string s) {
  s.resize(39, ' ');
  return s;
}

// 顧客 (customer) as a national item name.
const char kKokyaku[] = "\x8C\xDA\x8B\x71";

// One group and two items: the 20 bytes of the national item become PIC N(10), two bytes a
// character, and the 5 bytes of QTY become PIC 9(05). The items add up to 25 bytes.
std::string CustomerForm() {
  return FormBuilder().Record(1, "CUSTREC", 16, 0).Record(2, kKokyaku, 2, 20).Record(2, "QTY", 1, 5).Build().bytes;
}

TEST(CliForm, PrintsTheGeneratedTextInUtf8) {
  test::TempDir dir;
  auto r = RunCli({"form", dir.Write("c.smd", CustomerForm())});
  ASSERT_EQ(r.status, 0) << r.err;
  // The name takes four bytes in CP932, so twenty blanks bring the PICTURE to column 40.
  EXPECT_EQ(r.out, "000000 01  CUSTREC.\n" + ("000000     02  " + U8(u8"顧客") + std::string(20, ' ')) +
                       "PIC N(10).\n" + Padded("000000     02  QTY") + "PIC 9(05).\n");
  // The completion message goes to stderr, so stdout can be piped on as pure source text.
  EXPECT_NE(r.err.find(U8(u8"FORMからCOBOLソースコード生成完了")), std::string::npos);
}

TEST(CliForm, WritesCp932ToTheOutputFile) {
  test::TempDir dir;
  std::string out = dir.File("c.cbl");
  // With -o the text keeps CP932 and CRLF line ends, whereas stdout gets UTF-8 and LF.
  auto r = RunCli({"form", dir.Write("c.smd", CustomerForm()), "-o", out});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "");
  // The prefix is 15 bytes and the name 4 in CP932, so resize adds 20 blanks to reach 39.
  std::string line2 = "000000     02  " + std::string(kKokyaku);
  line2.resize(39, ' ');
  EXPECT_EQ(test::ReadAll(out), "000000 01  CUSTREC.\r\n" + line2 + "PIC N(10).\r\n" + Padded("000000     02  QTY") +
                                    "PIC 9(05).\r\n");
}

TEST(CliForm, ExitStatuses) {
  test::TempDir dir;
  std::string good = dir.Write("g.smd", CustomerForm());

  auto missing = RunCli({"form", dir.File("none.smd")});
  EXPECT_EQ(missing.status, 2);
  EXPECT_NE(missing.err.find(U8(u8"指定されたﾌｧｲﾙが開けません")), std::string::npos) << missing.err;
  // An empty file counts as unreadable input and gives 2, while the 100 bytes below are read,
  // found not to be a FORM file, and give 1.
  EXPECT_EQ(RunCli({"form", dir.Write("empty.smd", "")}).status, 2);

  auto bad = RunCli({"form", dir.Write("bad.smd", std::string(100, 'A'))});
  EXPECT_EQ(bad.status, 1);
  EXPECT_NE(bad.err.find(U8(u8"FORMﾍｯﾀﾞ部取得不可\n解析中にエラーが発生しました STAGE3")), std::string::npos) << bad.err;
  EXPECT_EQ(bad.out, "");

  auto unwritable = RunCli({"form", good, "-o", dir.File("no-folder/x.cbl")});
  EXPECT_EQ(unwritable.status, 2);
  EXPECT_NE(unwritable.err.find(U8(u8"出力ﾌｧｲﾙｵｰﾌﾟﾝｴﾗｰ")), std::string::npos);

  EXPECT_EQ(RunCli({"form"}).status, 2);
  EXPECT_EQ(RunCli({"form", good, good}).status, 2);
  EXPECT_EQ(RunCli({"form", good, "-o"}).status, 2);
  // Naming the input as the output is refused.
  EXPECT_EQ(RunCli({"form", good, "-o", good}).status, 2);
  EXPECT_EQ(RunCli({"form", "--bogus", good}).status, 2);
  auto help = RunCli({"form", "--help"});
  EXPECT_EQ(help.status, 0);
  EXPECT_NE(help.out.find("Exit status"), std::string::npos);
}

TEST(CliForm, BinaryTakesUtf8FileNames) {
  test::TempDir dir;
  std::string path = dir.Write(U8(u8"顧客.SMD"), CustomerForm());
  // Runs the real executable, so the UTF-8 name passes through the actual command line. The quotes
  // keep the path one argument. Without ROSK_CLI there is nothing to run and the test is skipped.
  auto r = test::RunCliBinary("form '" + path + "'");
  if (!r.available) GTEST_SKIP() << "ROSK_CLI not set";
  ASSERT_EQ(r.signal, 0) << "rosk was killed";
  EXPECT_EQ(r.status, 0) << r.out;
  EXPECT_NE(r.out.find("01  CUSTREC.\n"), std::string::npos) << r.out;
}

TEST(CliForm, LayoutConvertsFormFilesAmongItsInputs) {
  test::TempDir dir;
  std::string form = dir.Write("C.Smd", CustomerForm());
  auto r = RunCli({"layout", form, dir.Write("b.cpy", "       01 B PIC X(4).\n")});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find("01  CUSTREC"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find(U8(u8"02    顧客   N(10)")), std::string::npos) << r.out;
  // Both inputs count towards one total: 20 + 5 bytes from the FORM file and 4 from B make 29, and
  // the two 01 levels, 顧客, QTY and B are reported as 4 items.
  EXPECT_NE(r.out.find("record size: 29 bytes, 4 items\n"), std::string::npos) << r.out;

  auto bad = RunCli({"layout", dir.Write("bad.smd", FormBuilder().Build().bytes)});
  EXPECT_EQ(bad.status, 1) << "read, and no FORM definition";
  EXPECT_NE(bad.err.find(U8(u8"項目データ無し")), std::string::npos) << bad.err;
  EXPECT_NE(bad.err.find("cannot convert the FORM file"), std::string::npos) << bad.err;
  EXPECT_EQ(bad.out, "");
}

struct ExtensionCase {
  std::string path;       // a file name as given (UTF-8)
  const char* extension;  // CP932, as the setting holds it
  bool matches;
};

// Case must be folded by character, not by byte. Ｔ is 82 73 in CP932; folding its second byte as
// if it were the letter s would give 82 53 and a false match. A name without a period has no
// extension, even if the whole name equals the setting.
TEST(FormExtension, IsTheTextAfterTheLastPeriodWithoutRegardToCase) {
  const ExtensionCase cases[] = {
      {"a.smd", "smd", true},
      {"A.SMD", "smd", true},
      {"dir.x/a.Smd", "SMD", true},
      {"a.smd.cpy", "smd", false},
      {"a.smdx", "smd", false},
      {"a.sm", "smd", false},
      {"smd", "smd", false},
      {"a.", "smd", false},
      {"a.smd", "", false},
      {"a.", "", false},  // an empty FORM extension marks no file
      {U8(u8"〜.smd"), "smd", true},  // UTF-8 bytes that would read as CP932 lead bytes
      {U8(u8"表\\.smd"), "smd", true},
      {U8(u8"a.Ｔ"), "\x82\x53", false},  // a trail byte that looks like a letter is not folded
      {U8(u8"a.Ｔ"), "\x82\x73", true},
      {U8(u8"a.café"), "smd", false},
  };
  for (const ExtensionCase& c : cases)
    EXPECT_EQ(cli::HasFormExtension(c.path, c.extension), c.matches) << c.path << " / " << c.extension;
}

// The sink is declared before lex and form, so it outlives the pointers they are given. The work
// folder is declared last and is therefore destroyed first.
class FormSources : public ::testing::Test {
 protected:
  FormSources() {
    lex.SetSink(&sink);
    form.SetSink(&sink);
  }
  // Sources add up in lex over several calls within one test; nothing here clears it.
  bool Register(const std::vector<std::string>& files) {
    return cli::RegisterSources(lex, form, work, files, {out, err});
  }

  test::TempDir dir;
  test::RecordingSink sink;
  std::ostringstream out;
  std::ostringstream err;
  CLexCBL lex;
  CAnaForm form;
  cli::WorkFolder work;
};

TEST_F(FormSources, FormFilesBecomeGeneratedSourcesLabelledWithTheirPath) {
  std::string formPath = dir.Write("C.SMD", CustomerForm());
  std::string cobolPath = dir.Write("b.cpy", "       01 B PIC X.\n");
  ASSERT_TRUE(Register({formPath, cobolPath})) << err.str();
  ASSERT_EQ(lex.Count(), 2);
  EXPECT_EQ(lex.Source(0)->SourceKind, kSourceForm);
  // Path points at the generated text in the work folder, so Label has to carry the name the user
  // gave.
  EXPECT_EQ(lex.Source(0)->Label, formPath);
  EXPECT_EQ(std::filesystem::path(lex.Source(0)->Path).parent_path(), work.Path());
  // The first generated line is 19 characters plus CRLF, 21 bytes. The string is built from Text
  // and Size and needs no terminator.
  EXPECT_EQ(std::string(lex.Source(0)->Text, lex.Source(0)->Size).substr(0, 21), "000000 01  CUSTREC.\r\n");
  EXPECT_EQ(lex.Source(1)->SourceKind, kSourceFile);
  EXPECT_EQ(lex.Source(1)->Path, cobolPath);

  // Both sources form one token sequence in the order of registration. Keeping only the word
  // tokens leaves the item names.
  ASSERT_TRUE(lex.Run(6, 0, 0, "#").ok);
  std::string names;
  for (std::size_t i = 0; i < lex.Tokens().size(); ++i)
    if (lex.Tokens()[i].Kind == kTokWord) names += std::string(lex.Tokens()[i].Text) + " ";
  EXPECT_EQ(names, "CUSTREC " + std::string(kKokyaku) + " QTY B ");
}

TEST_F(FormSources, WorkFolderIsMadeOnlyForFormFilesAndRemovedAtTheEnd) {
  std::filesystem::path folder;
  {
    cli::WorkFolder scoped;
    EXPECT_TRUE(scoped.Path().empty());
    ASSERT_TRUE(cli::RegisterSources(lex, form, scoped, {dir.Write("a.cpy", "       01 A PIC X.\n")}, {out, err}));
    EXPECT_TRUE(scoped.Path().empty()) << "no FORM file, no folder";
    // Two FORM files with the same content must still get a generated file each, hence the count
    // of 2 below.
    ASSERT_TRUE(cli::RegisterSources(lex, form, scoped, {dir.Write("a.smd", CustomerForm()), dir.Write("b.smd", CustomerForm())},
                                     {out, err}));
    // The path is copied out because scoped is gone by the time the removal is checked.
    folder = scoped.Path();
    ASSERT_TRUE(std::filesystem::is_directory(folder));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), std::filesystem::directory_iterator()), 2);
  }
  EXPECT_FALSE(std::filesystem::exists(folder));
  // One copybook and two FORM files make 3, since both calls registered into the same lex.
  EXPECT_EQ(lex.Count(), 3) << "the texts stay loaded";
}

TEST_F(FormSources, BadFormFileStopsTheRegistration) {
  std::string bad = dir.Write("bad.smd", FormBuilder().Build().bytes);  // no items
  // Registration goes in order and stops at the first failure: a.cpy stays registered, c.cpy is
  // not reached. The converter's own message arrives at the sink, the summary on err.
  EXPECT_FALSE(Register({dir.Write("a.cpy", "       01 A PIC X.\n"), bad, dir.Write("c.cpy", "       01 C PIC X.\n")}));
  EXPECT_EQ(lex.Count(), 1);
  EXPECT_TRUE(sink.Has("項目データ無し"));
  EXPECT_NE(err.str().find("cannot convert the FORM file"), std::string::npos);
}

}  // namespace
}  // namespace rosk
