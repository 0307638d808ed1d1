/*
 * Checks the texts of two lists: the rows of the source list, built from a source and the stamp of
 * its file, and the rows of the search results, built from an item. The source rows run as a
 * parameterised test over a table of kinds and file states.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <ostream>
#include <string>

#include "shell/output_rows.h"
#include "support/item_builder.h"

namespace rosk {
namespace {

// strcpy checks no length, so path and label must fit the fields of CBLSRC. The fields not set
// here stay zero.
CBLSRC Source(int orderNo, std::uint64_t kind, const char* path, const char* label, std::uint32_t size) {
  CBLSRC s{};
  s.OrderNo = orderNo;
  s.SourceKind = kind;
  std::strcpy(s.Path, path);
  std::strcpy(s.Label, label);
  s.Size = size;
  return s;
}

// One row of the source list per kind of source and state of its file.
struct SourceRowCase {
  const char* name;
  CBLSRC source;
  // An empty FileStamp{} stands for a file that was not found or a source without one.
  FileStamp stamp;
  const char* number;
  const char* shownName;
  const char* size;
  const char* time;
  int image;
};

// gtest finds this by argument type and prints the case name instead of the raw bytes of the
// struct.
void PrintTo(const SourceRowCase& c, std::ostream* os) { *os << c.name; }

// The number is OrderNo plus one in two digits: 0 gives "01" and 11 gives "12". The first row
// holds 99 as text size and 1234 as file size and expects 1234, so a file's size comes from the
// stamp; typed code falls back to its text size, 48.
const SourceRowCase kSourceRowCases[] = {
    {"FileShowsPathSizeAndLocalTime", Source(0, kSourceFile, "C:\\src\\顧客.cpy", "", 99),
     FileStamp{1234, true, 2024, 3, 9, 7, 5}, "01", "C:\\src\\顧客.cpy", "1234 Byte", "2024/03/09 07:05", 0},
    {"FormShowsTheFormPathNotTheGeneratedFile", Source(11, kSourceForm, "C:\\tmp\\RK1.tmp", "C:\\forms\\a.smd", 0),
     FileStamp{560, true, 2025, 12, 31, 23, 59}, "12", "C:\\forms\\a.smd", "560 Byte", "2025/12/31 23:59", 1},
    {"TypedCodeShowsItsTextSizeAndNoTime", Source(2, kSourceEdited, "", "編集されたソースコード", 48), FileStamp{},
     "03", "編集されたソースコード", "48 Byte", "-", 2},
    {"VanishedFileShowsDashes", Source(0, kSourceFile, "C:\\gone.cpy", "", 10), FileStamp{}, "01", "C:\\gone.cpy",
     "-", "-", 0},
};

class SourceRows : public ::testing::TestWithParam<SourceRowCase> {};

TEST_P(SourceRows, Shows) {
  const SourceRowCase& c = GetParam();
  const SourceRow row = MakeSourceRow(c.source, c.stamp);
  EXPECT_EQ(row.Number, c.number);
  EXPECT_EQ(row.Name, c.shownName);
  EXPECT_EQ(row.Size, c.size);
  EXPECT_EQ(row.Time, c.time);
  EXPECT_EQ(row.Image, c.image);
  // The row keeps the zero-based OrderNo beside the number it shows.
  EXPECT_EQ(row.OrderNo, c.source.OrderNo);
}

INSTANTIATE_TEST_SUITE_P(Cases, SourceRows, ::testing::ValuesIn(kSourceRowCases),
                         [](const auto& tc) { return std::string(tc.param.name); });

TEST(SearchRows, LinesCountFromOneAndLevelHasTwoDigits) {
  CBLITEM item{};
  // Stored lines count from zero: 9 is shown as 10, padded to four places so that the column lines
  // up with 1234.
  item.PhyLine = 9;
  item.LogLine = 1233;
  item.Level = 5;
  item.Descriptor = test::KeepText("顧客-番号");
  item.TypePos = 15;
  SearchRow row = MakeSearchRow(item);
  EXPECT_EQ(row.PhyLine, "  10 行目");
  EXPECT_EQ(row.LogLine, "1234 行目");
  EXPECT_EQ(row.Level, "05");
  EXPECT_EQ(row.Name, "顧客-番号");
  EXPECT_EQ(row.Offset, "15 Byte");
  // An occurrence reads as the layout list names it.
  EXPECT_EQ(MakeSearchRow(item, "顧客-番号(3,2)").Name, "顧客-番号(3,2)");
}

}  // namespace
}  // namespace rosk
