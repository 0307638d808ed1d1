// FORM files through the whole analysis: the generated text is registered as
// a FORM source and analysed like any copybook.
#include <gtest/gtest.h>

#include <sstream>

#include "engine/ana_cbl.h"
#include "form/ana_form.h"
#include "shell/form_source.h"
#include "support/form_builder.h"
#include "support/test_support.h"

namespace rosk {
namespace {

using test::FormBuilder;

// Runs the chain as the driver does: convert the FORM file, register the generated text with the
// driver's lexer, then analyse it. A single sink receives the lines of the driver and its stages.
class FormLayout : public ::testing::Test {
 protected:
  FormLayout() { driver.Init(&sink); }

  // Converts the FORM file, registers the result and runs the analysis.
  void Analyse(const std::string& formBytes) {
    // Both paths are kept, because tests compare the generated file and the label of the
    // registered source afterwards.
    formPath = dir.Write("F.SMD", formBytes);
    cobolPath = dir.File("F.cbl");
    // Uses the driver's own lexer and form, so the source is already registered when Run starts. A
    // failed assertion leaves only this helper, and the test body continues.
    ASSERT_EQ(RegisterFormSource(*driver.Lex(), *driver.Form(), test::NativePath(formPath), test::NativePath(cobolPath)), 0);
    ASSERT_TRUE(driver.Run(AnalysisOptions{}).ok) << sink.Lines().back().text;
  }
  const CParserCBL& Parser() const { return *driver.Parser(); }

  // "level name picture size@offset" of every item, copies included.
  std::vector<std::string> Items() const {
    std::vector<std::string> out;
    for (std::size_t i = 0; i < Parser().Items().size(); ++i) {
      const CBLITEM& it = Parser().Items()[i];
      // A group has no picture, which leaves two blanks in a row, as in "5 ROWS  25@20".
      out.push_back(std::to_string(it.Level) + " " + it.Descriptor.c_str() + " " + it.TypeDef.c_str() + " " +
                    std::to_string(it.TypeSize) + "@" + std::to_string(it.TypePos));
    }
    return out;
  }

  test::TempDir dir;
  // Declared before the driver, which keeps a pointer to it, and so destroyed after it.
  test::RecordingSink sink;
  CAnaCBL driver;
  std::string formPath;
  std::string cobolPath;
};

// The record of tests/fixtures/form: the text it generates, and where
// GnuCOBOL places its items (tests/gnucobol/layout_offsets.py wrote the
// expected file from the generated text).
TEST_F(FormLayout, RecordDefinitionsAnalyseAsGnuCobolLaysThemOut) {
  Analyse(FormBuilder()
              .Record(1, "CUSTREC", 16, 0)
              .Record(5, "NAME", 0, 20)
              .Record(5, "ROWS", 16, 0, 3)
              .Record(10, "QTY", 1, 5)
              .Record(10, "MEMO", 2, 10, 2)
              .Record(5, "TOTAL", 1, 9)
              .Build()
              .bytes);
  const std::string fixture = test::SourcePath("tests/fixtures/form/records");
  // Comparing the text first ties the layout below to the very input the expected offsets were
  // made from.
  EXPECT_EQ(test::ReadAll(cobolPath), test::ReadAll(fixture + ".cpy"));

  std::istringstream expected(test::ReadAll(fixture + ".cobc.txt"));
  std::vector<std::string> theirs;
  // Each entry of the expected file is name, offset, size; the last two are swapped here to match
  // the form used below. The loop ends at the first read that does not give all three.
  for (std::string name, offset, size; expected >> name >> offset >> size;) theirs.push_back(name + " " + size + "@" + offset);
  std::vector<std::string> ours;
  for (std::size_t i = 0; i < Parser().Items().size(); ++i) {
    const CBLITEM& it = Parser().Items()[i];
    // The expected file names each item once, so the repeated occurrences are skipped. Origins
    // runs parallel to Items, with one index for both.
    if (!Parser().Origins()[i].copy) ours.push_back(std::string(it.Descriptor) + " " + std::to_string(it.TypeSize) + "@" + std::to_string(it.TypePos));
  }
  EXPECT_EQ(ours, theirs);
  // One ROWS occurrence takes 5 + 2 * 10 = 25 bytes, so the record is 20 + 3 * 25 + 9 = 104.
  EXPECT_EQ(Parser().Totals().RecordSize, 104);

  // Every occurrence, with the pictures as generated.
  EXPECT_EQ(Items(), (std::vector<std::string>{
                         "1 CUSTREC  104@0", "5 NAME X(20) 20@0",
                         "5 ROWS  25@20", "10 QTY 9(05) 5@20", "10 MEMO N(05) 10@25", "10 MEMO N(05) 10@35",
                         "5 ROWS  25@45", "10 QTY 9(05) 5@45", "10 MEMO N(05) 10@50", "10 MEMO N(05) 10@60",
                         "5 ROWS  25@70", "10 QTY 9(05) 5@70", "10 MEMO N(05) 10@75", "10 MEMO N(05) 10@85",
                         "5 TOTAL 9(09) 9@95"}));
  EXPECT_EQ(Parser().Totals().OccursCount, 4) << "ROWS once, MEMO once in each of its occurrences";
  EXPECT_EQ(Parser().Totals().FindingCount, 0);
  // The source carries the path of the FORM file, not that of the generated COBOL file.
  EXPECT_STREQ(driver.Lex()->Source(0)->Label, formPath.c_str());
}

TEST_F(FormLayout, ItemTableAnalysesAsOneLevel01EntryPerItem) {
  Analyse(FormBuilder().Item("CODENO", '"', 6).Item("\x8C\xDA\x8B\x71", '#', 20).Item("NOTE", '!', 30).Build().bytes);
  ASSERT_EQ(Parser().Items().size(), 3u);
  const CBLITEM& code = Parser().Items()[0];
  const CBLITEM& kanji = Parser().Items()[1];
  const CBLITEM& note = Parser().Items()[2];
  EXPECT_EQ(std::vector<std::string>({code.Descriptor.c_str(), kanji.Descriptor.c_str(), note.Descriptor.c_str()}),
            (std::vector<std::string>{"CODENO", "\x8C\xDA\x8B\x71", "NOTE"}));
  // The items stand side by side at level 1; none becomes the group of those after it.
  for (const CBLITEM* it : {&code, &kanji, &note}) {
    EXPECT_EQ(it->Level, 1u);
    EXPECT_EQ(it->IsGroup, 0);
  }
  EXPECT_EQ(code.TypeSize, 6u);
  // Masked, so that both flags must be set while further flags are left open.
  EXPECT_EQ(code.TypeFlags & (kFlagNumeric | kFlagUnsigned), kFlagNumeric | kFlagUnsigned);
  // Written as N(10), with two bytes per character, which gives back the 20 bytes of the FORM
  // item.
  EXPECT_EQ(kanji.TypeSize, 20u);
  EXPECT_EQ(kanji.TypeFlags & kFlagDoubleByte, kFlagDoubleByte);
  EXPECT_EQ(note.TypeSize, 30u);
  EXPECT_EQ(note.TypeFlags & kFlagCharacter, kFlagCharacter);
}

TEST_F(FormLayout, UnknownAttributeStopsTheAnalysisAtItsPicture) {
  // Analyse can't be used here because it requires the run to succeed. The code '$' is written as
  // %ERROR%, which the converter accepts and the parser refuses.
  std::string form = FormBuilder().Item("A", '$', 2).Build().bytes;
  formPath = dir.Write("U.smd", form);
  cobolPath = dir.File("U.cbl");
  ASSERT_EQ(RegisterFormSource(*driver.Lex(), *driver.Form(), test::NativePath(formPath), test::NativePath(cobolPath)), 0)
      << "the FORM file converts; its COBOL is what fails";
  EXPECT_FALSE(driver.Run(AnalysisOptions{}).ok);
  EXPECT_TRUE(sink.Has("構文解析失敗です"));
}

// The driver's cancel during a FORM read: the stage line once, then the
// cancel line, and the read ends without a result.
class CancelAt : public test::RecordingSink {
 public:
  int Report(const char* text, int level, int line) override {
    // Recorded before the cancel, so that the stage line comes ahead of the cancel line in the
    // list.
    RecordingSink::Report(text, level, line);
    if (driver != nullptr && std::string(text) == "ﾍｯﾀﾞﾁｪｯｸ") {
      CAnaCBL* d = driver;
      // Cleared before the call, because Cancel reports through this same sink and must not start
      // a second cancel from inside the first.
      driver = nullptr;
      d->Cancel();
    }
    return 0;
  }
  // Null until the test sets it, and null again once the cancel has been sent.
  CAnaCBL* driver = nullptr;
};

TEST(FormCancel, DriverCancelEndsTheReadWithItsCancelLine) {
  test::TempDir dir;
  CancelAt sink;
  CAnaCBL driver;
  driver.Init(&sink);
  // Set after Init, so lines reported during the set-up can't trigger the cancel.
  sink.driver = &driver;
  std::string path = dir.Write("F.smd", FormBuilder().Item("A", '!', 1).Build().bytes);
  // The cancel arrives in the middle of this call, from within Report, and the read has to notice
  // it when control returns.
  EXPECT_FALSE(driver.Form()->ReadForm(test::NativePath(path)).ok);
  EXPECT_TRUE(driver.Form()->IsAborted());
  EXPECT_FALSE(driver.Form()->IsComplete());
  const std::vector<std::string> texts = sink.Texts();
  // Only the end of the list matters here. It relies on at least three lines having been reported.
  const std::vector<std::string> tail(texts.end() - 3, texts.end());
  // A cancel is said by its own line, with no error line before it.
  EXPECT_EQ(tail, (std::vector<std::string>{"ﾍｯﾀﾞ部取得", "ﾍｯﾀﾞﾁｪｯｸ", "フォーム解析中止..."}));
  EXPECT_EQ(driver.Form()->StageNo(), kStageIdle);
}

}  // namespace
}  // namespace rosk
