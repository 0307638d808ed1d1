// Data files a GnuCOBOL program wrote (tests/fixtures/gnucobol/write-values.cob)
// with P and V-first pictures in display, binary and native binary, V-first
// packed, text holding NULs, IEEE floats and zoned signs in every place:
// once with the runtime's default signs (negative digits 'p'-'y'), once
// with -fsign=EBCDIC ('}', 'J'-'R'). Both decode, with the default ASCII
// sign convention, to the values the program read back and displayed.
#include <gtest/gtest.h>

#include <string>

#include "datafile/data_file.h"
#include "engine/usage_words.h"
#include "values/field_value.h"
#include "support/analysis.h"
#include "support/displayed_values.h"

namespace rosk {
namespace {

// A number as the program's edited field shows it (" 0030503000.0000000000")
// and as the renderer does ("30503000"), written alike.
std::string Plain(std::string s) {
  s.erase(0, s.find_first_not_of(' '));
  if (s.find('.') != std::string::npos) {
    s.erase(s.find_last_not_of('0') + 1);
    if (s.back() == '.') s.pop_back();
  }
  return test::SameNumber(s);
}

test::ValueKind KindOf(const CBLITEM& item) {
  if (item.TypeFlags & kFlagCharacter) return test::ValueKind::kText;
  const UsageWord* usage = FindUsage(item.Compress);
  if (usage != nullptr && usage->usage == UsageClass::kFloatShort) return test::ValueKind::kFloat;
  if (usage != nullptr && usage->usage == UsageClass::kFloatLong) return test::ValueKind::kDouble;
  return test::ValueKind::kNumber;
}

class GnuCobolValues : public ::testing::TestWithParam<const char*> {};

TEST_P(GnuCobolValues, DecodeToWhatTheProgramReadBack) {
  auto a = test::Analyse(test::ReadAll(test::SourcePath("tests/fixtures/gnucobol/values.cpy")));
  ASSERT_TRUE(a->result.ok);
  EXPECT_TRUE(a->Findings().empty());
  CDataFile file;
  ASSERT_TRUE(file.OpenFile(test::NativePath(test::SourcePath(std::string("tests/fixtures/gnucobol/") + GetParam())),
                            static_cast<std::uint32_t>(a->Totals().RecordSize)));
  EXPECT_EQ(file.Remainder(), 0u);
  EXPECT_EQ(file.RecordCount, 2u);
  const std::vector<test::Displayed> shown =
      test::ReadDisplayed(test::ReadAll(test::SourcePath("tests/fixtures/gnucobol/values.txt")));
  ASSERT_EQ(shown.size(), (a->Count() - 1) * file.RecordCount) << "every elementary item of every record";

  int scaled = 0;
  for (const test::Displayed& s : shown) {
    ASSERT_TRUE(file.ReadRecord(static_cast<std::uint64_t>(s.record)));
    const CBLITEM& item = a->Named(s.name);
    TextBuffer text;
    ValueNotes notes;
    ASSERT_EQ(RenderFieldValue(&item, file.RecordBuffer.data(), file.RecordLength, text, {0, kByteOrderByUsage},
                               &notes),
              1)
        << s.name;
    const std::string rendered(text.View());
    SCOPED_TRACE("record " + std::to_string(s.record + 1) + " " + s.name + " displayed " + s.value + " rendered " +
                 rendered);
    const test::ValueKind kind = KindOf(item);
    if (kind == test::ValueKind::kNumber) {
      EXPECT_EQ(Plain(rendered), Plain(s.value));
      scaled += item.Scale != 0 ? 1 : 0;
    } else {
      EXPECT_TRUE(test::SameValue(kind, rendered, s.value));
    }
    // Text holding NULs (or a tab) is whole and flagged.
    if (kind == test::ValueKind::kText && rendered.find_first_of(std::string("\0\t", 2)) != std::string::npos) {
      EXPECT_EQ(notes.TextFlags, host::kTextControl);
    }
  }
  EXPECT_EQ(scaled, 14);
}

INSTANTIATE_TEST_SUITE_P(BothSignConventions, GnuCobolValues,
                         ::testing::Values("values-default.dat", "values-ebcdic.dat"),
                         [](const auto& tc) { return std::string(tc.param).substr(7, tc.param[7] == 'd' ? 7 : 6); });

// The first record's text field, as the example has it: "Joan Q & Z",
// five NULs and "10" is all there, not cut at the first NUL.
TEST(GnuCobolValues, TextPastItsNuls) {
  auto a = test::Analyse(test::ReadAll(test::SourcePath("tests/fixtures/gnucobol/values.cpy")));
  CDataFile file;
  ASSERT_TRUE(file.OpenFile(test::NativePath(test::SourcePath("tests/fixtures/gnucobol/values-default.dat")),
                            static_cast<std::uint32_t>(a->Totals().RecordSize)));
  ASSERT_TRUE(file.ReadRecord(0));
  TextBuffer text;
  ValueNotes notes;
  RenderFieldValue(&a->Named("T-TEXT"), file.RecordBuffer.data(), file.RecordLength, text, {}, &notes);
  EXPECT_EQ(text.View(), std::string("Joan Q & Z\0\0\0\0\0" "10", 17));
  EXPECT_EQ(notes.Controls, 5u);
}

}  // namespace
}  // namespace rosk
