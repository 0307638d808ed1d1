/*
 * Checks that a FORM file is read, converted to COBOL and registered in the source list as one
 * operation. RegisterFormSource returns the position of the new entry, or -1 with the failing step
 * in its last argument. The fixture gives the lexer and the form reader the same sink.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/lex_cbl.h"
#include "form/ana_form.h"
#include "shell/form_source.h"
#include "support/form_builder.h"
#include "support/test_support.h"

namespace rosk {
namespace {

using test::FormBuilder;

struct FormSource : ::testing::Test {
  FormSource() {
    lex.SetSink(&sink);
    form.SetSink(&sink);
  }
  test::RecordingSink sink;
  test::TempDir dir;
  CLexCBL lex;
  CAnaForm form;
};

TEST_F(FormSource, GeneratedCobolIsRegisteredUnderTheFormFilesName) {
  // Both paths are kept in the entry: the label names the FORM file, the path the generated COBOL.
  const std::string formPath = dir.Write("screen.smd", FormBuilder().Item("CODE", '"', 5).Build().bytes);
  const std::string cobolPath = dir.File("FM1.cbl");
  FormSourceStep failed = FormSourceStep::kRegister;
  ASSERT_EQ(RegisterFormSource(lex, form, test::NativePath(formPath), test::NativePath(cobolPath), &failed), 0);
  const CBLSRC* source = lex.Source(0);
  ASSERT_NE(source, nullptr);
  EXPECT_EQ(source->SourceKind, kSourceForm);
  EXPECT_STREQ(source->Label, formPath.c_str());
  EXPECT_STREQ(source->Path, cobolPath.c_str());
  EXPECT_NE(std::string(source->Text, source->Size).find("CODE"), std::string::npos);
}

TEST_F(FormSource, EachFailingStepIsNamedAndNothingIsRegistered) {
  const std::string bad = dir.Write("bad.smd", "not a FORM file");
  // The variable starts with a step that neither failure below expects, so the comparison proves
  // that the call has set it.
  FormSourceStep failed = FormSourceStep::kRegister;
  EXPECT_EQ(RegisterFormSource(lex, form, test::NativePath(bad), test::NativePath(dir.File("FM1.cbl")), &failed), -1);
  EXPECT_EQ(failed, FormSourceStep::kRead);
  EXPECT_TRUE(form.FileLoaded()) << "read, and refused";

  const std::string good = dir.Write("good.smd", FormBuilder().Item("CODE", '"', 5).Build().bytes);
  // The FORM file itself is valid here; the folder "missing" does not exist, so only writing the
  // output can fail.
  const std::string unwritable = (dir.Path() / "missing" / "FM2.cbl").string();
  EXPECT_EQ(RegisterFormSource(lex, form, test::NativePath(good), test::NativePath(unwritable), &failed), -1);
  EXPECT_EQ(failed, FormSourceStep::kConvert) << "the COBOL could not be written";
  EXPECT_EQ(lex.Count(), 0);
}

}  // namespace
}  // namespace rosk
