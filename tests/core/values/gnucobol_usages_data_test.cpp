// A data file that a GnuCOBOL program wrote with the usages that need no
// PICTURE, embedded signs, COMP-6, COMP-X, INDEX and a pointer decodes, item
// by item of the analysed copybook, to what the program displayed.
#include <gtest/gtest.h>

#include <string>

#include "datafile/data_file.h"
#include "engine/usage_words.h"
#include "values/field_value.h"
#include "support/analysis.h"
#include "support/displayed_values.h"

namespace rosk {
namespace {

test::ValueKind KindOf(const CBLITEM& item) {
  const UsageWord* usage = FindUsage(item.Compress);
  if (usage == nullptr) return test::ValueKind::kNumber;
  switch (usage->usage) {
    case UsageClass::kFloatShort: return test::ValueKind::kFloat;
    case UsageClass::kFloatLong: return test::ValueKind::kDouble;
    case UsageClass::kPointer: return test::ValueKind::kText;
    default: return test::ValueKind::kNumber;
  }
}

TEST(GnuCobolData, StandardUsagesAndEmbeddedSigns) {
  auto a = test::Analyse(test::ReadAll(test::SourcePath("tests/fixtures/gnucobol/usages.cpy")));
  ASSERT_TRUE(a->result.ok);
  EXPECT_TRUE(a->Findings().empty());
  CDataFile file;
  ASSERT_TRUE(file.OpenFile(test::NativePath(test::SourcePath("tests/fixtures/gnucobol/usages.dat")),
                            static_cast<std::uint32_t>(a->Totals().RecordSize)));
  EXPECT_EQ(file.Remainder(), 0u);
  const std::vector<test::Displayed> shown =
      test::ReadDisplayed(test::ReadAll(test::SourcePath("tests/fixtures/gnucobol/usages.txt")));
  ASSERT_EQ(shown.size(), 14u * file.RecordCount);

  for (const test::Displayed& s : shown) {
    ASSERT_TRUE(file.ReadRecord(static_cast<std::uint64_t>(s.record)));
    const CBLITEM& item = a->Named(s.name);
    TextBuffer text;
    ASSERT_EQ(RenderFieldValue(&item, file.RecordBuffer.data(), file.RecordLength, text, {0, kByteOrderByUsage}), 1);
    SCOPED_TRACE("record " + std::to_string(s.record + 1) + " " + s.name + " displayed " + s.value + " rendered " +
                 std::string(text.View()));
    EXPECT_TRUE(test::SameValue(KindOf(item), std::string(text.View()), s.value));
  }
}

}  // namespace
}  // namespace rosk
