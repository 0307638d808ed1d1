/*
 * Checks the texts that describe a source file and a layout item: file size, type description,
 * source location and the coloured detail rows. Some items are built by hand to isolate one
 * combination of flags; others come from analysing a few lines of COBOL, so those tests also
 * depend on what the analysis records. Expected strings are compared exactly, including spacing
 * and half-width katakana.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "layout/item_properties.h"
#include "support/analysis.h"
#include "support/item_builder.h"

namespace rosk {
namespace {

// Exactly 1024 bytes is still shown in bytes only; the KB form starts at 1025. Tenths are cut off,
// not rounded: 2047 / 1024 is 1.999 and shows as 1.9.
TEST(ItemProperties, SizeTextGivesTenthsOfAKilobyte) {
  const std::pair<std::uint64_t, const char*> cases[] = {
      {0, "0 ﾊﾞｲﾄ"},
      {1024, "1024 ﾊﾞｲﾄ"},
      {1025, "1.0 KB (1025 ﾊﾞｲﾄ)"},
      {1536, "1.5 KB (1536 ﾊﾞｲﾄ)"},
      {2047, "1.9 KB (2047 ﾊﾞｲﾄ)"},
      {104857600, "102400.0 KB (104857600 ﾊﾞｲﾄ)"},
  };
  for (const auto& [bytes, text] : cases) EXPECT_EQ(SourceSizeText(bytes), text) << bytes;
}

// The picture comes first, then a comma and the texts for the flags, where the additions in
// brackets bring their own leading space. With no picture, the usage takes its place, and an item
// with no type text therefore shows two spaces after the comma.
TEST(ItemProperties, TypeDescriptionRunsTheFlagTextsTogether) {
  struct Case {
    test::ItemShape shape;
    const char* text;
  };
  const Case cases[] = {
      {test::Display("9(5)V99", test::kUnsignedNum | test::kPoint, 7, 5, 2), "9(5)V99, 符号無し整数型 (小数点有)"},
      {test::Packed("S9(7)V99", test::kSignedNum | test::kPoint, 5, 7, 2), "S9(7)V99, 符号付き整数型 (小数点有) (圧縮)"},
      {test::Text("X(10)", 10), "X(10), 文字型"},
      {test::Text("N(5)", 10, true), "N(5), 文字型 (2ﾊﾞｲﾄ文字専用)"},
      {test::Binary("", "COMP-2", 0, 4, 0, 0), "COMP-2,  (圧縮)"},
  };
  for (const Case& c : cases) EXPECT_EQ(TypeDescription(test::MakeItem(c.shape)), c.text);
  EXPECT_EQ(TypeDescription(test::MakeGroup("G", 10)), "構造体(集団項目)");
  auto a = test::Analyse(test::Cobol({"01 R.", "05 A PIC X.", "88 A-ON VALUE 'Y'.", "66 RA RENAMES A.", "78 K VALUE 3."}));
  ASSERT_TRUE(a->result.ok);
  // One text per source line above, in the same order; entries such as 88, 66 and 78 get a fixed
  // text in place of a picture.
  const char* expected[] = {"構造体(集団項目)", "X, 文字型", "条件名", "別名 (RENAMES)", "定数"};
  // Must stop the test on a mismatch, since the loop indexes both lists by the same counter.
  ASSERT_EQ(a->Count(), std::size(expected));
  for (std::size_t i = 0; i < a->Count(); ++i) EXPECT_EQ(TypeDescription((*a)[i]), expected[i]) << (*a)[i].Descriptor;
}

// An ordinary file is located by its path. A form is located by its label, the place the user
// knows, while its path points to a temporary file. Edited source has no folder and gets a fixed
// text that differs from its label. Folders keep their trailing separator.
TEST(ItemProperties, SourcePlaceByKind) {
  CBLSRC file{};
  std::strcpy(file.Path, "C:\\cobol\\copy\\顧客.cpy");
  file.SourceKind = kSourceFile;
  CBLSRC form{};
  std::strcpy(form.Path, "C:\\tmp\\RoskTmp.1\\f1.cbl");
  std::strcpy(form.Label, "D:\\forms\\screen.smd");
  form.SourceKind = kSourceForm;
  CBLSRC typed{};
  std::strcpy(typed.Label, "編集されたソースコード");
  typed.SourceKind = kSourceEdited;
#ifdef _WIN32
  EXPECT_EQ(SourceLocationOf(file).file, "顧客.cpy");
  EXPECT_EQ(SourceLocationOf(file).folder, "C:\\cobol\\copy\\");
  EXPECT_EQ(SourceLocationOf(form).file, "screen.smd");
  EXPECT_EQ(SourceLocationOf(form).folder, "D:\\forms\\");
#endif
  // Forward slashes are checked on every platform, whereas the backslash paths above are split
  // only on Windows.
  std::strcpy(file.Path, "/home/u/copy/顧客.cpy");
  EXPECT_EQ(SourceLocationOf(file).file, "顧客.cpy");
  EXPECT_EQ(SourceLocationOf(file).folder, "/home/u/copy/");
  EXPECT_EQ(SourceLocationOf(typed).file, "(編集されたｿｰｽｺｰﾄﾞ)");
  EXPECT_EQ(SourceLocationOf(typed).folder, "");
}

// A comparable copy of a detail row that owns its strings; the friend PrintTo makes a failed
// vector comparison readable.
struct Row {
  std::string label;
  std::string content;
  std::uint32_t colour;
  bool operator==(const Row&) const = default;
  friend void PrintTo(const Row& r, std::ostream* out) { *out << r.label << '|' << r.content << '|' << r.colour; }
};

std::vector<Row> RowsOf(const CBLITEM& item, const LayoutColours& colours) {
  std::vector<Row> rows;
  for (const DetailRow& r : DetailRows(item, colours)) rows.push_back({r.label, r.content, r.colour});
  return rows;
}

// Each item shows only the rows that apply to it, in a fixed order, and D shows none. C lacks its
// period, so its row reports that the analysis supplied one.
TEST(ItemProperties, DetailRowsOfAnalysedItems) {
  auto a = test::Analyse(test::Cobol({
      "01 R.",
      "05 T OCCURS 3 INDEXED BY IX.",
      "10 A PIC S9(5) COMP-3 VALUE 12 TRAILING SEPARATE. *> AMOUNT",
      "05 B REDEFINES T PIC X(6).",
      "05 C PIC X",
      "05 D PIC X.",
  }));
  ASSERT_TRUE(a->result.ok);
  LayoutColours colours;
  // Colours are read from the same object that is passed in, so changed defaults do not break the
  // test.
  const std::uint32_t fore = colours.ForeColor;
  const std::uint32_t occurs = colours.OccursColor;
  EXPECT_EQ(RowsOf(a->Named("T"), colours), (std::vector<Row>{{"繰返し回数", "3 回", occurs},
                                                              {"繰返し指数", "1 番目", occurs},
                                                              {"繰返し指数用変数定義", "IX", occurs}}));
  // The occurrence argument counts from 0, so 2 means the third A.
  EXPECT_EQ(RowsOf(a->Named("A", 2), colours),
            (std::vector<Row>{{"繰返し指数", "3 番目", occurs},
                              {"圧縮形式", "COMP-3", colours.BinaryColor},
                              {"初期値", "12", fore},
                              {"追加形式", "TRAILING SEPARATE", fore},
                              {"コメント", "AMOUNT", fore}}))
      << "the third occurrence of a subordinate: no count row, and the index name is the entry's";
  EXPECT_EQ(RowsOf(a->Named("B"), colours), (std::vector<Row>{{"再定義項目", "T", colours.RedefinesColor}}));
  EXPECT_EQ(RowsOf(a->Named("C"), colours),
            (std::vector<Row>{{"補完項目", "ピリオド補完", colours.SupplementationColor}}));
  EXPECT_TRUE(RowsOf(a->Named("D"), colours).empty());
}

// P positions scale the value without being stored. With digits 12345, SPPP9(5) stands for
// 0.00012345 and has scale -3, while 9(5)P(3) stands for 12345000 and has scale +3. The V in SV99
// gives decimals but no scale, so that item has no scale row.
TEST(ItemProperties, TheScaleOfAPictureWithP) {
  auto a = test::Analyse(test::Cobol({"01 R.", "05 L PIC SPPP9(5) COMP.", "05 G PIC 9(5)P(3).", "05 V PIC SV99."}));
  ASSERT_TRUE(a->result.ok);
  LayoutColours colours;
  EXPECT_EQ(a->Named("L").Scale, -3);
  EXPECT_EQ(a->Named("G").Scale, 3);
  EXPECT_EQ(a->Named("V").Scale, 0);
  EXPECT_EQ(RowsOf(a->Named("L"), colours),
            (std::vector<Row>{{"圧縮形式", "COMP", colours.BinaryColor},
                              {"スケール (P)", "-3 (小数点の直後に 0 が 3 桁)", colours.ForeColor}}));
  EXPECT_EQ(RowsOf(a->Named("G"), colours),
            (std::vector<Row>{{"スケール (P)", "+3 (末尾に 0 が 3 桁)", colours.ForeColor}}));
  EXPECT_TRUE(RowsOf(a->Named("V"), colours).empty());
}

}  // namespace
}  // namespace rosk
