// Data column names: subscripts for repeated items, qualification for names
// that groups share, numbers for what stays alike.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "export/data_columns.h"
#include "support/analysis.h"

namespace rosk {
namespace {

// Gives the names of the elementary items in item order. The parser's list holds each occurrence
// of a repeated item as an item of its own, so a table yields several columns. Groups are left out
// of the columns, yet their names still serve as qualifiers.
std::vector<std::string> ElementaryNames(const test::Analysis& a) {
  std::vector<int> columns;
  for (int i = 0; i < a.Parser().ItemCount(); ++i)
    if (!a.Parser().Item(i)->IsGroup) columns.push_back(i);
  return DataColumnNames(a.Parser(), columns);
}

TEST(DataColumns, RepeatedItemsCarryTheirSubscripts) {
  auto a = test::Analyse(test::Cobol({
      " 01  ORDER-RECORD.",
      "     05  ORD-NUMBER      PIC 9(4).",
      "     05  ORD-LINES OCCURS 2 TIMES.",
      "         10  LINE-ITEM   PIC X(4).",
      "         10  LINE-TAX OCCURS 2 TIMES.",
      "             15  TAX-CODE PIC XX.",
      "     05  ORD-FLAG OCCURS 2 TIMES PIC X.",
  }));
  ASSERT_TRUE(a->result.ok);
  // Nine columns come out: one, then two rounds of three for ORD-LINES, then two flags. Subscripts
  // run from the outermost OCCURS inwards, so TAX-CODE(2,1) is the first tax of the second line.
  // LINE-ITEM needs no qualifier, as its occurrences differ by subscript.
  EXPECT_EQ(ElementaryNames(*a), (std::vector<std::string>{
                                     "ORD-NUMBER",
                                     "LINE-ITEM(1)",
                                     "TAX-CODE(1,1)",
                                     "TAX-CODE(1,2)",
                                     "LINE-ITEM(2)",
                                     "TAX-CODE(2,1)",
                                     "TAX-CODE(2,2)",
                                     "ORD-FLAG(1)",
                                     "ORD-FLAG(2)",
                                 }));
}

TEST(DataColumns, SharedNamesAreQualifiedAndFillersNumbered) {
  auto a = test::Analyse(test::Cobol({
      " 01  PERSON.",
      "     05  HOME-ADDR.",
      "         10  CITY        PIC X(4).",
      "         10  FILLER      PIC X.",
      "         10  FILLER      PIC X.",
      "     05  WORK-ADDR.",
      "         10  CITY        PIC X(4).",
      "     05  HOME-ADDR-2 REDEFINES WORK-ADDR.",
      "         10  ZIP         PIC X(4).",
      "     05  FILLER          PIC X.",
  }));
  ASSERT_TRUE(a->result.ok);
  const std::vector<std::string> names = ElementaryNames(*a);
  // One group is enough to tell the two CITY items apart. The two fillers of HOME-ADDR stay alike
  // even with all their groups named, so the second gets #2 and the first stays unnumbered. ZIP is
  // unique and stays bare.
  EXPECT_EQ(names, (std::vector<std::string>{
                       "CITY OF HOME-ADDR",
                       "FILLER OF HOME-ADDR OF PERSON",
                       "FILLER OF HOME-ADDR OF PERSON #2",
                       "CITY OF WORK-ADDR",
                       "ZIP",
                       "FILLER OF PERSON",
                   }));
  // A set drops duplicates, so equal sizes mean that no two columns share a name.
  EXPECT_EQ(std::set<std::string>(names.begin(), names.end()).size(), names.size());
}

}  // namespace
}  // namespace rosk
