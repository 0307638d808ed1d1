// A data file written by a GnuCOBOL program (tests/fixtures/gnucobol) decodes
// to the values the program displayed for every field of every record.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "datafile/data_file.h"
#include "layout/field_value.h"
#include "support/displayed_values.h"
#include "support/item_builder.h"
#include "support/test_support.h"

namespace rosk {
namespace {

using test::Binary;
using test::Display;
using test::kPoint;
using test::kSignedNum;
using test::kUnsignedNum;
using test::Packed;
using test::Text;

// fields.cpy as the analysis lays it out.
std::vector<CBLITEM> FieldsLayout() {
  // Offsets come from adding up the sizes in this order, so a wrong size or a moved entry shifts
  // every field after it. The misreading test below also picks entries by index. Packed sizes
  // count one half-byte per digit plus one for the sign: S9(7)V99 needs 10 halves, 5 bytes, and
  // 9(4) needs 5 halves, rounded up to 3 bytes. A separate sign adds a byte, so S9(3)V9 takes 5.
  const struct {
    const char* name;
    test::ItemShape shape;
  } fields[] = {
      {"F-TEXT", Text("X(12)", 12)},
      {"F-ZONED", Display("S9(5)V99", kSignedNum | kPoint, 7, 5, 2)},
      {"F-ZONED-U", Display("9(4)", kUnsignedNum, 4, 4, 0)},
      {"F-LEAD", Display("S9(3)V9", kSignedNum | kPoint | kFlagSignLeadingSeparate, 5, 3, 1)},
      {"F-TRAIL", Display("S9(3)V9", kSignedNum | kPoint | kFlagSignTrailingSeparate, 5, 3, 1)},
      {"F-PACKED", Packed("S9(7)V99", kSignedNum | kPoint, 5, 7, 2)},
      {"F-PACKED-EVEN", Packed("9(4)", kUnsignedNum, 3, 4, 0)},
      {"F-PACKED-DEC", Packed("SV9(3)", kSignedNum | kPoint, 2, 0, 3)},
      {"F-BIN-2", Binary("S9(4)", "BINARY", kSignedNum, 2, 4, 0)},
      {"F-BIN-4", Binary("9(9)", "COMP", kUnsignedNum, 4, 9, 0)},
      {"F-BIN-8", Binary("S9(15)V99", "COMP-4", kSignedNum | kPoint, 8, 15, 2)},
      {"F-BIN-DEC", Binary("S9(3)V99", "COMPUTATIONAL", kSignedNum | kPoint, 4, 3, 2)},
      {"F-NATIVE-2", Binary("9(4)", "COMP-5", kUnsignedNum, 2, 4, 0)},
      {"F-NATIVE-4", Binary("S9(9)", "COMP-5", kSignedNum, 4, 9, 0)},
      {"F-NATIVE-8", Binary("S9(18)", "COMP-5", kSignedNum, 8, 18, 0)},
      {"F-FLOAT", Binary("", "COMP-1", 0, 4, 0, 0)},
      {"F-DOUBLE", Binary("", "COMP-2", 0, 8, 0, 0)},
      {"F-KANJI", Text("X(10)", 10)},
  };
  std::vector<CBLITEM> items;
  std::int32_t pos = 0;
  for (const auto& f : fields) {
    items.push_back(test::MakeItem(f.shape, pos, f.name));
    pos += static_cast<std::int32_t>(f.shape.size);
  }
  return items;
}

// Needs a non-empty list whose last item ends the record; here F-KANJI starts at 87 and takes 10
// bytes, which gives 97.
std::uint32_t RecordLength(const std::vector<CBLITEM>& items) {
  return static_cast<std::uint32_t>(items.back().TypePos) + items.back().TypeSize;
}

TEST(GnuCobolData, DecodesWhatTheProgramDisplayed) {
  const std::vector<CBLITEM> items = FieldsLayout();
  CDataFile file;
  ASSERT_TRUE(file.OpenFile(test::SourcePath("tests/fixtures/gnucobol/fields.dat").c_str(), RecordLength(items)));
  // A remainder would mean that the file is not a whole number of records of this length.
  EXPECT_EQ(file.Remainder(), 0u);
  const std::vector<test::Displayed> shown =
      test::ReadDisplayed(test::ReadAll(test::SourcePath("tests/fixtures/gnucobol/fields.txt")));
  // Every field must have been displayed once per record; without this count, a short or empty
  // listing would let the loop below pass while checking little or nothing.
  ASSERT_EQ(shown.size(), items.size() * file.RecordCount);

  for (const test::Displayed& s : shown) {
    // Record numbers count from 0 here; the trace message adds 1 for the reader.
    ASSERT_TRUE(file.ReadRecord(static_cast<std::uint64_t>(s.record)));
    const CBLITEM* item = nullptr;
    for (const CBLITEM& i : items)
      if (s.name == i.Descriptor) item = &i;
    // Stops on a displayed name that the layout lacks, before the null pointer is used.
    ASSERT_NE(item, nullptr) << s.name;

    char text[kValueTextSize];
    // The byte order follows each item's usage, because one record mixes big-endian BINARY and
    // COMP items with native COMP-5 ones.
    ASSERT_EQ(RenderFieldValue(item, file.RecordBuffer.data(), file.RecordLength, text, {0, kByteOrderByUsage}), 1);
    SCOPED_TRACE("record " + std::to_string(s.record + 1) + " " + s.name + " displayed " + s.value + " rendered " +
                 text);
    // The kind selects how the rendered and the displayed text are compared. The character flag is
    // tested first, then the two floating-point usages by name; zoned, packed and binary items all
    // fall through to the number comparison.
    const test::ValueKind kind = (item->TypeFlags & kFlagCharacter)           ? test::ValueKind::kText
                                 : std::string(item->Compress) == "COMP-1" ? test::ValueKind::kFloat
                                 : std::string(item->Compress) == "COMP-2" ? test::ValueKind::kDouble
                                                                           : test::ValueKind::kNumber;
    EXPECT_TRUE(test::SameValue(kind, text, s.value));
  }
}

// Byte order 0 (the default) reads every binary item little-endian: GnuCOBOL's
// big-endian BINARY/COMP items come out wrong, its COMP-5 items right.
TEST(GnuCobolData, LittleEndianReadingMisreadsBigEndianItems) {
  const std::vector<CBLITEM> items = FieldsLayout();
  CDataFile file;
  ASSERT_TRUE(file.OpenFile(test::SourcePath("tests/fixtures/gnucobol/fields.dat").c_str(), RecordLength(items)));
  ASSERT_TRUE(file.ReadRecord(0));
  char text[kValueTextSize];
  // Entry 9 is F-BIN-4, stored big-endian as 07 5B CD 15; read from the other end that is
  // 0x15CD5B07, or 365779719.
  const CBLITEM& bin4 = items[9];
  RenderFieldValue(&bin4, file.RecordBuffer.data(), file.RecordLength, text, {0, kByteOrderLittle});
  EXPECT_STREQ(text, "365779719");  // 123456789 with its bytes reversed
  // Entry 13 is F-NATIVE-4, a COMP-5 item already stored low byte first, so the same setting reads
  // it correctly.
  const CBLITEM& native4 = items[13];
  RenderFieldValue(&native4, file.RecordBuffer.data(), file.RecordLength, text, {0, kByteOrderLittle});
  EXPECT_STREQ(text, "-5");
}

}  // namespace
}  // namespace rosk
