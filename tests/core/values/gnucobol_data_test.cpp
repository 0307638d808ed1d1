// A data file written by a GnuCOBOL program (tests/fixtures/gnucobol) decodes
// to the values the program displayed for every field of every record.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "datafile/data_file.h"
#include "values/field_value.h"
#include "support/analysis.h"
#include "support/displayed_values.h"
#include "support/test_support.h"

namespace rosk {
namespace {

// fields.cpy as the analysis lays it out.
std::unique_ptr<test::Analysis> FieldsLayout() {
  auto a = test::Analyse(test::ReadAll(test::SourcePath("tests/fixtures/gnucobol/fields.cpy")));
  EXPECT_TRUE(a->result.ok);
  EXPECT_TRUE(a->Findings().empty());
  return a;
}

// The item that GnuCOBOL displayed under this name, or null.
const CBLITEM* ItemNamed(const test::Analysis& a, const std::string& name) {
  for (std::size_t i = 0; i < a.Count(); ++i)
    if (name == a[i].Descriptor) return &a[i];
  return nullptr;
}

TEST(GnuCobolData, DecodesWhatTheProgramDisplayed) {
  const auto layout = FieldsLayout();
  CDataFile file;
  ASSERT_TRUE(file.OpenFile(test::NativePath(test::SourcePath("tests/fixtures/gnucobol/fields.dat")),
                            layout->Totals().RecordSize));
  EXPECT_EQ(file.Remainder(), 0u);
  const std::vector<test::Displayed> shown =
      test::ReadDisplayed(test::ReadAll(test::SourcePath("tests/fixtures/gnucobol/fields.txt")));
  ASSERT_EQ(shown.size(), (layout->Count() - 1) * file.RecordCount) << "every elementary item of every record";

  for (const test::Displayed& s : shown) {
    ASSERT_TRUE(file.ReadRecord(static_cast<std::uint64_t>(s.record)));
    const CBLITEM* item = ItemNamed(*layout, s.name);
    ASSERT_NE(item, nullptr) << s.name;

    TextBuffer text;
    ASSERT_EQ(RenderFieldValue(item, file.RecordBuffer.data(), file.RecordLength, text, {0, kByteOrderByUsage}), 1);
    SCOPED_TRACE("record " + std::to_string(s.record + 1) + " " + s.name + " displayed " + s.value + " rendered " +
                 std::string(text.View()));
    const test::ValueKind kind = (item->TypeFlags & kFlagCharacter)           ? test::ValueKind::kText
                                 : std::string(item->Compress) == "COMP-1" ? test::ValueKind::kFloat
                                 : std::string(item->Compress) == "COMP-2" ? test::ValueKind::kDouble
                                                                           : test::ValueKind::kNumber;
    EXPECT_TRUE(test::SameValue(kind, std::string(text.View()), s.value));
  }
}

// Byte order 0 (the default) reads every binary item little-endian: GnuCOBOL's
// big-endian BINARY/COMP items come out wrong, its COMP-5 items right.
TEST(GnuCobolData, LittleEndianReadingMisreadsBigEndianItems) {
  const auto layout = FieldsLayout();
  CDataFile file;
  ASSERT_TRUE(file.OpenFile(test::NativePath(test::SourcePath("tests/fixtures/gnucobol/fields.dat")),
                            layout->Totals().RecordSize));
  ASSERT_TRUE(file.ReadRecord(0));
  TextBuffer text;
  RenderFieldValue(&layout->Named("F-BIN-4"), file.RecordBuffer.data(), file.RecordLength, text,
                   {0, kByteOrderLittle});
  EXPECT_EQ(text.View(), "365779719");  // 123456789 with its bytes reversed
  RenderFieldValue(&layout->Named("F-NATIVE-4"), file.RecordBuffer.data(), file.RecordLength, text,
                   {0, kByteOrderLittle});
  EXPECT_EQ(text.View(), "-5");
}

}  // namespace
}  // namespace rosk
