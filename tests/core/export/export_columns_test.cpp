/*
 * Checks which columns an export writes, what text each column gives for an item, and how that
 * text is made fit for CSV and HTML. An ExportOrder holds a position for each column id, with -1
 * for a column left out, and ColumnSequence turns it round into the ids by position. The quoting
 * and escaping tests go through RunExport to a real file and then cut the one cell of interest out
 * of it. They therefore depend on the fixed lines around that cell.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/lex_cbl.h"
#include "export/export_columns.h"
#include "export/export_writers.h"
#include "support/test_support.h"
#include "support/item_builder.h"

namespace rosk {
namespace {

struct SequenceCase {
  const char* name;
  ExportOrder order;
  std::vector<int> ids;
};

// GoogleTest finds this by argument lookup and prints the case name instead of the raw bytes of
// the struct.
void PrintTo(const SequenceCase& c, std::ostream* os) { *os << c.name; }

class Sequence : public ::testing::TestWithParam<SequenceCase> {};

TEST_P(Sequence, Ids) { EXPECT_EQ(ColumnSequence(GetParam().order), GetParam().ids); }

// Ids are taken from position 0 upwards until a position has no column. In GapEndsTheRow, id 2
// stands at position 3 and position 2 is empty, so the row is {0, 1}. In the shared case, ids 5
// and 11 both ask for position 1 and id 5 wins, after id 9 at position 0. Without a column at
// position 0 the row is empty.
const SequenceCase kSequenceCases[] = {
    {"Defaults", {0, -1, 1, 2, 3, 4, 5, -1, 6, -1, -1, -1, 7, -1, -1, -1}, {0, 2, 3, 4, 5, 6, 8, 12}},
    {"GapEndsTheRow", {0, 1, 3, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1}, {0, 1}},
    {"LowerIdWinsASharedPosition", {-1, -1, -1, -1, -1, 1, -1, -1, -1, 0, -1, 1, -1, -1, -1, -1}, {9, 5}},
    {"NoneAtZero", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, -1}, {}},
    {"AllExcluded", {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1}, {}},
    {"AllSixteenReversed",
     {15, 14, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0},
     {15, 14, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0}},
    {"PositionsBeyondSixteenNeverWritten", {0, 16, 17, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1}, {0}},
};

// The case names become part of the test names, so they must be unique and made of letters, digits
// or underscores.
INSTANTIATE_TEST_SUITE_P(Cases, Sequence, ::testing::ValuesIn(kSequenceCases),
                         [](const auto& tc) { return std::string(tc.param.name); });

class ColumnValues : public ::testing::Test {
 protected:
  CBLITEM& Add() { return *items.Append(); }
  ItemList items;
};

TEST_F(ColumnValues, ConditionalColumns) {
  CBLITEM& first = Add();
  first.Descriptor = test::KeepText("FIRST");
  CBLITEM& item = Add();
  item.Level = 7;
  item.OccursIndexed = test::KeepText("IX");
  item.Redefines = test::KeepText("FIRST");
  // Index 0 is the item called FIRST, appended above.
  item.RedefinedIndex = 0;
  item.OccursIndex = 4;
  // Outside any OCCURS and without REDEFINES, those columns stay empty
  // whatever the fields hold.
  EXPECT_EQ(ColumnValue(kColLevel, item, items), "07");
  EXPECT_EQ(ColumnValue(kColOccurs, item, items), "");
  EXPECT_EQ(ColumnValue(kColOccursIndexed, item, items), "");
  EXPECT_EQ(ColumnValue(kColRedefines, item, items), "");
  EXPECT_EQ(ColumnValue(kColRedefinesStruct, item, items), "");

  // A nonzero OccursGroup turns on the two OCCURS columns, and HasRedefines the two REDEFINES
  // ones. OccursIndex counts from 0 and is shown from 1, so 4 gives "5".
  item.OccursGroup = 2;
  item.HasRedefines = 1;
  EXPECT_EQ(ColumnValue(kColOccurs, item, items), "5");
  EXPECT_EQ(ColumnValue(kColOccursIndexed, item, items), "IX");
  EXPECT_EQ(ColumnValue(kColRedefines, item, items), "FIRST");
  EXPECT_EQ(ColumnValue(kColRedefinesStruct, item, items), "FIRST");

  // An index outside the list names nothing.
  for (int bad : {2, 1000, -1}) {
    // The list has two items, so 2 is the first index past its end.
    item.RedefinedIndex = bad;
    EXPECT_EQ(ColumnValue(kColRedefinesStruct, item, items), "") << bad;
  }
  // Levels are padded to two digits but not cut, so 7 gives "07" and 100 stays "100".
  item.Level = 100;
  item.PhyLine = 0xFFFFFFFFu;  // shown 1-based, wrapping like the field
  EXPECT_EQ(ColumnValue(kColLevel, item, items), "100");
  EXPECT_EQ(ColumnValue(kColPhyLine, item, items), "0");
  // Unlike the line and the occurrence, these two are shown as stored, with nothing added.
  item.StructLevel = -1;
  item.TypePos = 100;
  EXPECT_EQ(ColumnValue(kColStructLevel, item, items), "-1");
  EXPECT_EQ(ColumnValue(kColTypePos, item, items), "100Byte");
}

// One column at position 0 holding the item's value.
class Mends : public ::testing::Test {
 protected:
  // One short source gives the export a source line to list before the item.
  Mends() { lex.AddEditedCode("x", 1); }
  std::string Export(ExportFormat format, int column, const char* value) {
    items.clear();
    CBLITEM& item = *items.Append();
    // A column other than value and comment falls through to Descriptor, so a new column under
    // test needs its own branch here.
    StoredText& field = column == kColValue ? item.Value : column == kColComment ? item.Comment : item.Descriptor;
    field = test::KeepText(value);
    ExportOrder order;
    // The array starts without values, so each unused column must be set to -1 or it could land in
    // the row.
    std::fill(std::begin(order), std::end(order), -1);
    order[column] = 0;
    std::string path = dir.File("out");
    // EXPECT rather than ASSERT, since a fatal check cannot be used in a function that returns a
    // value.
    EXPECT_EQ(RunExport(format, {&lex, &items, 0}, order, test::NativePath(path), nullptr), 0);
    std::string all = test::ReadAll(path);
    return all;
  }
  std::string CsvRow(int column, const char* value) {
    std::string all = Export(ExportFormat::kCsv, column, value);
    // Finds the end of the header row: the search starts six characters after the start of
    // "Byte\r\n", just behind the total line.
    std::size_t header = all.find("\r\n", all.find("Byte\r\n") + 6);
    // Takes all between the header and the final line end: 2 characters are skipped in front and 2
    // dropped at the end, hence size - header - 4. Looking for the next line end would fail for
    // values that contain one.
    return all.substr(header + 2, all.size() - header - 4);
  }
  // The content of the item's only cell.
  std::string HtmlCell(int column, const char* value) {
    std::string all = Export(ExportFormat::kHtml, column, value);
    // The last break closes the item's row and the one before it closes the header row. The -1
    // keeps the second search from finding the last break again.
    std::size_t row = all.rfind("<BR><BR>\n", all.rfind("<BR><BR>\n") - 1);
    // Skips the three characters that end the span's opening tag.
    std::size_t start = all.find(";\">", row) + 3;
    return all.substr(start, all.find("</span>", start) - start);
  }

  test::TempDir dir;
  CLexCBL lex;
  ItemList items;
};

TEST_F(Mends, CsvQuotesOnlyFieldsThatWouldSplit) {
  struct Case {
    const char* value;
    const char* field;
  };
  // A comma, a quote, a CR or an LF causes quoting, and inner quotes are doubled. The \x5C inside
  // the double-byte character is not taken for a backslash.
  const Case cases[] = {
      {"plain", "plain"},
      {"", ""},
      {"a,b", "\"a,b\""},
      {"say \"hi\"", "\"say \"\"hi\"\"\""},
      {"two\r\nlines", "\"two\r\nlines\""},
      {"cr\ronly", "\"cr\ronly\""},
      {"lf\nonly", "\"lf\nonly\""},
      {"\x95\x5C,\x83\x41", "\"\x95\x5C,\x83\x41\""},  // 表,ア
      {"'single' quotes", "'single' quotes"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CsvRow(kColValue, c.value), c.field) << c.value;
    EXPECT_EQ(CsvRow(kColComment, c.value), c.field) << c.value;
  }
}

TEST_F(Mends, CsvQuotesASourceNameWithAComma) {
  CLexCBL withComma;
  std::string path = dir.Write("a,b.cpy", "x");
  withComma.AddFile(test::NativePath(path));
  ItemList none;
  ExportOrder order = {0, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
  std::string out = dir.File("out.csv");
  ASSERT_EQ(RunExport(ExportFormat::kCsv, {&withComma, &none, 0}, order, test::NativePath(out), nullptr), 0);
  // The list of sources needs the same quoting as the item rows, or this path would split into two
  // fields.
  EXPECT_NE(test::ReadAll(out).find("\r\nNo.01,\"" + path + "\"\r\n"), std::string::npos);
}

TEST_F(Mends, HtmlEscapesTextsFromSources) {
  struct Case {
    int column;
    const char* value;
    const char* cell;
  };
  // Text from a source is escaped even when it looks like an entity, so "&nbsp;" is shown
  // literally. An empty value is filled with a real &nbsp;, while an empty name stays empty.
  const Case cases[] = {
      {kColValue, "<script>alert(1)</script>", "&lt;script&gt;alert(1)&lt;/script&gt;"},
      {kColComment, "A & B \"quoted\"", "A &amp; B &quot;quoted&quot;"},
      {kColDescriptor, "<b>NAME</b>", "&lt;b&gt;NAME&lt;/b&gt;"},
      {kColComment, "&nbsp;", "&amp;nbsp;"},
      {kColComment, "\x95\x5C\x83\x41", "\x95\x5C\x83\x41"},  // 表ア, trail bytes untouched
      {kColValue, "", "&nbsp;"},
      {kColDescriptor, "", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(HtmlCell(c.column, c.value), c.cell) << c.value;
}

TEST_F(Mends, HtmlFixedTextsStayMarkup) {
  CBLITEM& group = *items.Append();
  group.IsGroup = 1;
  ExportOrder order = {-1, -1, -1, -1, 0, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
  std::string path = dir.File("out.html");
  ASSERT_EQ(RunExport(ExportFormat::kHtml, {&lex, &items, 0}, order, test::NativePath(path), nullptr), 0);
  std::string all = test::ReadAll(path);
  // The group text is already written as entities, and a second escaping would give "&amp;lt;".
  // The match runs on to the end of the page, so it is the last row.
  EXPECT_NE(all.find("background:#ADFEAD;\">&lt;struct&gt;</span>\n<BR><BR>\n</body>\n</html>\n"), std::string::npos);
  EXPECT_NE(all.find("<meta name=\"copyright\" content=\"Rosk64 Free\" />\n"), std::string::npos);
  EXPECT_NE(all.find("BODY { font-size:80%; }\n"), std::string::npos);
}

}  // namespace
}  // namespace rosk
