#include <gtest/gtest.h>

#include <cstring>

#include "shell/output_rows.h"

namespace rosk {
namespace {

CBLSRC Source(int orderNo, std::uint64_t kind, const char* path, const char* label, std::uint32_t size) {
  CBLSRC s{};
  s.OrderNo = orderNo;
  s.SourceKind = kind;
  std::strcpy(s.Path, path);
  std::strcpy(s.Label, label);
  s.Size = size;
  return s;
}

TEST(SourceRows, FileSourceShowsPathSizeAndLocalTime) {
  FileStamp stamp{1234, true, 2024, 3, 9, 7, 5};
  SourceRow row = MakeSourceRow(Source(0, kSourceFile, "C:\\src\\顧客.cpy", "", 99), stamp);
  EXPECT_EQ(row.Number, "01");
  EXPECT_EQ(row.Name, "C:\\src\\顧客.cpy");
  EXPECT_EQ(row.Size, "1234 Byte");
  EXPECT_EQ(row.Time, "2024/03/09 07:05");
  EXPECT_EQ(row.Image, 0);
  EXPECT_EQ(row.OrderNo, 0);
}

TEST(SourceRows, FormSourceShowsTheFormPathAndTheGeneratedFile) {
  FileStamp stamp{560, true, 2025, 12, 31, 23, 59};
  SourceRow row = MakeSourceRow(Source(11, kSourceForm, "C:\\tmp\\RK1.tmp", "C:\\forms\\a.smd", 0), stamp);
  EXPECT_EQ(row.Number, "12");
  EXPECT_EQ(row.Name, "C:\\forms\\a.smd");
  EXPECT_EQ(row.Size, "560 Byte");
  EXPECT_EQ(row.Image, 1);
}

TEST(SourceRows, TypedCodeShowsItsTextSizeAndNoTime) {
  FileStamp none{};
  SourceRow row = MakeSourceRow(Source(2, kSourceEdited, "", "編集されたソースコード", 48), none);
  EXPECT_EQ(row.Name, "編集されたソースコード");
  EXPECT_EQ(row.Size, "48 Byte");
  EXPECT_EQ(row.Time, "-");
  EXPECT_EQ(row.Image, 2);
}

TEST(SourceRows, VanishedFileShowsDashes) {
  SourceRow row = MakeSourceRow(Source(0, kSourceFile, "C:\\gone.cpy", "", 10), FileStamp{});
  EXPECT_EQ(row.Size, "-");
  EXPECT_EQ(row.Time, "-");
}

TEST(SearchRows, LinesCountFromOneAndLevelHasTwoDigits) {
  CBLITEM item{};
  item.PhyLine = 9;
  item.LogLine = 1233;
  item.Level = 5;
  std::strcpy(item.Descriptor, "顧客-番号");
  SearchRow row = MakeSearchRow(item);
  EXPECT_EQ(row.PhyLine, "  10 行目");
  EXPECT_EQ(row.LogLine, "1234 行目");
  EXPECT_EQ(row.Level, "05");
  EXPECT_EQ(row.Name, "顧客-番号");
}

}  // namespace
}  // namespace rosk
