/*
 * Checks that analysed COBOL data items are written back as source text with the right columns,
 * clauses and literals, and that this text gives the same layout when analysed again. Source lines
 * go through test::Analyse, and the copier reads the resulting items by index through an accessor
 * and returns text, which is either compared line by line or handed back to the analysis. The
 * round trip holds only if both analyses use the same options and the copy is made for the same
 * sequence area width. The tests share no state: each builds its own analysis, which has to stay
 * alive while its accessor is in use.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <sstream>

#include "layout/cobol_copy.h"
#include "support/analysis.h"
#include "support/item_builder.h"
#include "support/test_support.h"

namespace rosk {
namespace {

// The lambda keeps a reference to the analysis, not a copy, so the result must not be used after
// the analysis is gone.
ItemAt ItemsOf(const test::Analysis& a) {
  return [&a](std::size_t i) -> const CBLITEM& { return a[i]; };
}

// Gives the first item of that name, so for a name inside an OCCURS it is the first occurrence. A
// missing name fails the test without stopping it, and the returned Count() is one past the last
// valid index.
std::size_t IndexOf(const test::Analysis& a, const std::string& name) {
  for (std::size_t i = 0; i < a.Count(); ++i)
    if (name == a[i].Descriptor) return i;
  ADD_FAILURE() << "no item " << name;
  return a.Count();
}

// Keeps just the text of the result. A test that needs the cut flag or the entry count has to call
// CopyAsCobolText itself.
std::string Copy(const test::Analysis& a, const std::string& name, int seqLength = 6) {
  return CopyAsCobolText(a.Count(), ItemsOf(a), IndexOf(a, name), seqLength, kCopyTextBytes).text;
}

// Splits at CR LF and leaves the terminators out. Text after the last CR LF is not returned but
// fails the check on the end position; empty text gives no lines and passes.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t at = 0;
  for (std::size_t end; (end = text.find("\r\n", at)) != std::string::npos; at = end + 2)
    lines.push_back(text.substr(at, end - at));
  EXPECT_EQ(at, text.size()) << "every line ends with CR LF";
  return lines;
}

// Every record of the analysis, copied one after the other.
std::string CopyEverything(const test::Analysis& a, int seqLength) {
  std::string text;
  // The end of one span is the start of the next, so items outside records, such as 77 and 78
  // entries, are copied too. The loop relies on CopySpanEnd returning more than i; otherwise it
  // would not finish.
  for (std::size_t i = 0; i < a.Count(); i = CopySpanEnd(a.Count(), ItemsOf(a), i))
    text += CopyAsCobolText(a.Count(), ItemsOf(a), i, seqLength, 0).text;
  return text;
}

// Pasted back as a source, the copy must give the same items.
void ExpectSameLayout(const test::Analysis& original, const std::string& copy, const AnalysisOptions& options) {
  // The options must be those of the original analysis, since they decide which columns of the
  // copy are read as code. A failed ASSERT here leaves just this helper, and the calling test goes
  // on.
  auto again = test::Analyse(copy, options);
  ASSERT_TRUE(again->result.ok) << copy;
  EXPECT_EQ(again->Totals().RecordSize, original.Totals().RecordSize);
  // Has to stop before the loop, which uses the same index in both analyses and would run past the
  // end of a shorter one.
  ASSERT_EQ(again->Count(), original.Count()) << copy;
  for (std::size_t i = 0; i < original.Count(); ++i) {
    const CBLITEM& a = original[i];
    const CBLITEM& b = (*again)[i];
    SCOPED_TRACE(std::string(a.Descriptor) + " at " + std::to_string(i));
    EXPECT_STREQ(b.Descriptor, a.Descriptor);
    EXPECT_EQ(b.Level, a.Level);
    EXPECT_EQ(b.TypeSize, a.TypeSize);
    EXPECT_EQ(b.TypePos, a.TypePos);
    EXPECT_EQ(b.TypeFlags, a.TypeFlags);
    EXPECT_EQ(b.IsGroup, a.IsGroup);
    EXPECT_EQ(b.StructLevel, a.StructLevel);
    EXPECT_EQ(b.OccursCount, a.OccursCount);
    EXPECT_EQ(b.OccursIndex, a.OccursIndex);
    EXPECT_EQ(b.RedefinesGroup, a.RedefinesGroup);
    EXPECT_STREQ(b.Compress, a.Compress);
    // Compares the characters, not the pointers. A null pointer and an empty string count as
    // different here, so a value that changes from one to the other is noticed.
    EXPECT_STREQ(b.Value, a.Value);
    EXPECT_STREQ(b.ValueEx, a.ValueEx);
    EXPECT_STREQ(b.OccursIndexed, a.OccursIndexed);
    EXPECT_STREQ(b.Comment, a.Comment);
  }
  // size() counts bytes, not columns, so a line with multibyte characters is held to a tighter
  // limit than 72 columns.
  for (const std::string& line : Lines(copy)) EXPECT_LE(line.size(), 72u) << line;
}

TEST(CobolCopy, AnElementaryItemIsOneLineAndARecordStopsAtTheNext) {
  auto a = test::Analyse(test::Cobol({"01 R.", "05 G.", "10 A PIC X(2).", "05 B PIC 9(5) COMP-3 VALUE 0. *> TOTAL",
                                      "01 S.", "05 C PIC X."}));
  // The indent is the sequence area, one indicator column and level minus one: 6 + 1 + 9 = 16 for
  // level 10, and 6 + 1 + 4 = 11 for level 05.
  EXPECT_EQ(Copy(*a, "A"), std::string(16, ' ') + "10 A PIC X(2).\r\n");
  EXPECT_EQ(Copy(*a, "B"), std::string(11, ' ') + "05 B PIC 9(5) COMP-3 VALUE 0. *> TOTAL\r\n")
      << "a numeric value stays a number";
  EXPECT_EQ(Lines(Copy(*a, "R")), (std::vector<std::string>{
                                      std::string(7, ' ') + "01 R.",
                                      std::string(11, ' ') + "05 G.",
                                      std::string(16, ' ') + "10 A PIC X(2).",
                                      std::string(11, ' ') + "05 B PIC 9(5) COMP-3 VALUE 0. *> TOTAL",
                                  }));
  // Without a sequence area the indicator column remains, so the indents become 1, 5 and 10.
  EXPECT_EQ(Copy(*a, "R", 0), " 01 R.\r\n     05 G.\r\n          10 A PIC X(2).\r\n     05 B PIC 9(5) COMP-3 VALUE 0. *> TOTAL\r\n");
}

TEST(CobolCopy, AnEntryWithoutANameIsWrittenWithoutOne) {
  auto a = test::Analyse(test::Cobol({"01 R.", "05 PIC X(3).", "05 FILLER PIC 9."}));
  ASSERT_TRUE(a->result.ok);
  EXPECT_EQ(Lines(Copy(*a, "R")), (std::vector<std::string>{std::string(7, ' ') + "01 R.", std::string(11, ' ') + "05 PIC X(3).",
                                                            std::string(11, ' ') + "05 FILLER PIC 9."}));
  // The comparison includes names, so the nameless entry must not come back as FILLER.
  ExpectSameLayout(*a, Copy(*a, "R"), {});
}

TEST(CobolCopy, IndentationFollowsTheLevelUpToSixtyThree) {
  CBLITEM item = test::MakeItem(test::Text("X", 1), 0, "F");
  item.Level = 49;
  // 6 + 1 + 48 = 55 spaces, still by the level alone.
  EXPECT_EQ(CobolEntry(item, 6), std::string(55, ' ') + "49 F PIC X.\r\n");
  item.Level = 88;
  // With the type cleared and the item marked as a group there is no PIC clause, which leaves just
  // the level and the name.
  item.TypeDef = {};
  item.IsGroup = 1;
  // By its level the entry would start after 6 + 1 + 87 = 94 spaces, past the end of the line, so
  // the indent stops at 63.
  EXPECT_EQ(CobolEntry(item, 6), std::string(63, ' ') + "88 F.\r\n");
  // An entry that would pass column 72 moves left to stay on one line.
  item.Value = test::KeepText("Y");
  // The entry is 15 characters long, and 72 - 15 = 57.
  EXPECT_EQ(CobolEntry(item, 6), std::string(57, ' ') + "88 F VALUE \"Y\".\r\n");
  item.Descriptor = test::KeepText("CUSTOMER-IS-A-VERY-IMPORTANT-PERSON-FROM-NOW-ON");
  // Level and name take 50 characters, so they start after 72 - 50 = 22 spaces. The continuation
  // goes four columns further in, at 26.
  EXPECT_EQ(CobolEntry(item, 6), std::string(22, ' ') + "88 CUSTOMER-IS-A-VERY-IMPORTANT-PERSON-FROM-NOW-ON\r\n" +
                                     std::string(26, ' ') + "VALUE \"Y\".\r\n")
      << "too long: the name moves only as far as it must, the value goes on below it";
}

TEST(CobolCopy, ConditionNamesGoUnderTheirItemWhenTheirLevelIsTooDeep) {
  // In a copy an 88 is placed by its item, not by its own level: four columns further in, here 11
  // + 4 = 15. CobolEntry, given the item alone, can only go by the level.
  auto a = test::Analyse(test::Cobol({"01 R.", "05 STATUS-CODE PIC X VALUE 'N'.", "88 STATUS-NEW VALUE 'N'.",
                                      "88 STATUS-CLOSED VALUE 'C'.", "77 W PIC 9 VALUE 0."}));
  EXPECT_EQ(Lines(Copy(*a, "R")), (std::vector<std::string>{std::string(7, ' ') + "01 R.",
                                                            std::string(11, ' ') + "05 STATUS-CODE PIC X VALUE \"N\".",
                                                            std::string(15, ' ') + "88 STATUS-NEW VALUE \"N\".",
                                                            std::string(15, ' ') + "88 STATUS-CLOSED VALUE \"C\"."}));
  // A 77 starts at the margin like an 01, not at the 83 spaces its level number would give.
  EXPECT_EQ(Copy(*a, "W"), std::string(7, ' ') + "77 W PIC 9 VALUE 0.\r\n");
}

TEST(CobolCopy, AnOccursEntryIsWrittenOnceWithItsClause) {
  auto a = test::Analyse(test::Cobol({"01 R.", "05 T OCCURS 3 INDEXED BY IX.", "10 A PIC X.", "05 Z PIC X."}));
  EXPECT_EQ(Lines(Copy(*a, "T")), (std::vector<std::string>{std::string(11, ' ') + "05 T OCCURS 3 TIMES INDEXED BY IX.",
                                                            std::string(16, ' ') + "10 A PIC X."}));
  EXPECT_EQ(Lines(Copy(*a, "R")).size(), 4u) << "R, T, A and Z: the further occurrences are the clause's";
  // A further occurrence on its own is one occurrence, without the clause.
  const std::size_t second = IndexOf(*a, "A") + 1;
  ASSERT_EQ((*a)[second].OccursIndex, 1);
  EXPECT_EQ(CopyAsCobolText(a->Count(), ItemsOf(*a), second, 6, 0).text,
            std::string(11, ' ') + "05 T.\r\n" + std::string(16, ' ') + "10 A PIC X.\r\n");
}

TEST(CobolCopy, LiteralsAreWrittenAsTheirKindNeeds) {
  struct Case {
    const char* entry;
    const char* literal;
  };
  // Double quotes are the default. A text that holds double quotes but no apostrophe gets
  // apostrophes around it instead, and one that holds both keeps the double quotes and doubles the
  // inner ones, so A'B"C becomes "A'B""C". Digits in a PIC X item and the word ZERO stay quoted,
  // because without quotes they would be read as a number and a figurative constant.
  const Case cases[] = {
      {"05 N PIC S9(5) VALUE -12.", "-12"},
      {"05 N PIC 9(5) VALUE +3.", "+3"},
      {"05 X PIC X(5) VALUE 'ABC'.", "\"ABC\""},
      {"05 X PIC X(5) VALUE \"123\".", "\"123\""},
      {"05 N PIC 9(3) VALUE \"12A\".", "\"12A\""},
      {"05 X PIC X(5) VALUE 'IT''S'.", "\"IT'S\""},
      {"05 X PIC X(5) VALUE \"IT''S\".", "\"IT''S\""},
      {"05 X PIC X(9) VALUE 'SAY \"HI\"'.", "'SAY \"HI\"'"},
      {"05 X PIC X(9) VALUE \"SAY \"\"HI\"\"\".", "'SAY \"HI\"'"},
      {"05 X PIC X(9) VALUE 'A''B\"C'.", "\"A'B\"\"C\""},
      {"05 X PIC X(4) VALUE 'ZERO'.", "\"ZERO\""},
      {"05 X PIC X(2) VALUE X'41C1'.", "X\"41C1\""},
      {"05 K PIC N(2) VALUE NC\"漢字\".", "NC\"漢字\""},
      {"05 X PIC X(4) VALUE SPACE.", ""},
  };
  for (const Case& c : cases) {
    auto a = test::Analyse(test::Cobol({"01 R.", c.entry}));
    ASSERT_TRUE(a->result.ok) << c.entry;
    // Item 0 is the record, so item 1 is the entry under test.
    EXPECT_EQ(CobolLiteral((*a)[1]), c.literal) << c.entry;
    ExpectSameLayout(*a, CopyEverything(*a, 6), {});
  }
}

TEST(CobolCopy, LinesStayWithinColumnSeventyTwo) {
  auto a = test::Analyse(test::Cobol({
      "01 R.", "05 G1.", "10 G2.", "15 G3.", "20 G4.", "25 G5.",
      "30 CUSTOMER-ADDRESS-LINE PIC X(30) VALUE 'TOKYO' LEADING SEPARATE. *> WHERE THE CUSTOMER LIVES",
      "30 CUSTOMER-ACCOUNT-BALANCE REDEFINES CUSTOMER-ADDRESS-LINE PIC S9(13)V99 COMP-3.",
      "88 CUSTOMER-IS-VERY-IMPORTANT VALUE 1.",
  }));
  ASSERT_TRUE(a->result.ok);
  const std::string copy = Copy(*a, "R");
  const std::vector<std::string> lines = Lines(copy);
  EXPECT_EQ(lines[6], std::string(36, ' ') + "30 CUSTOMER-ADDRESS-LINE PIC X(30)");
  EXPECT_EQ(lines[7], std::string(40, ' ') + "VALUE \"TOKYO\" LEADING SEPARATE.");
  EXPECT_EQ(lines[8], std::string(40, ' ') + "*> WHERE THE CUSTOMER LIVES");
  ExpectSameLayout(*a, copy, {});
}

TEST(CobolCopy, TheByteLimitKeepsWholeEntries) {
  std::vector<std::string> lines{"01 R."};
  // An entry takes at most 11 + 24 + 2 = 37 bytes with its indent and CR LF, and 3000 of them are
  // meant to exceed kCopyTextBytes.
  for (int i = 0; i < 3000; ++i) lines.push_back("05 FIELD-" + std::to_string(i) + " PIC X(10).");
  auto a = test::Analyse(test::Cobol(lines));
  const CobolCopy copy = CopyAsCobolText(a->Count(), ItemsOf(*a), 0, 6, kCopyTextBytes);
  EXPECT_TRUE(copy.cut);
  EXPECT_LE(copy.text.size(), kCopyTextBytes);
  // Copying stops when the next entry does not fit, so less than one entry of 37 bytes may be left
  // unused; 40 allows for that.
  EXPECT_GT(copy.text.size(), kCopyTextBytes - 40);
  EXPECT_EQ(copy.text.substr(copy.text.size() - 2), "\r\n") << "the last entry is whole";
  // Holds because no entry here is long enough to be continued on a second line. The 01 counts as
  // an entry as well.
  EXPECT_EQ(static_cast<std::size_t>(copy.entries), Lines(copy.text).size());
  EXPECT_FALSE(CopyAsCobolText(a->Count(), ItemsOf(*a), 0, 6, 0).cut) << "no limit";
}

TEST(CobolCopy, SpansLeaveOutIndependentItems) {
  // The items stand in this order, and CopySpanEnd gives the index just past the span. R therefore
  // ends at K, having taken in A and RA.
  auto a = test::Analyse(test::Cobol({"01 R.", "05 A PIC X.", "66 RA RENAMES A.", "78 K VALUE 3.", "77 W PIC 9.",
                                      "88 W-ON VALUE 1.", "01 S.", "05 B PIC X."}));
  const ItemAt at = ItemsOf(*a);
  EXPECT_EQ(CopySpanEnd(a->Count(), at, IndexOf(*a, "R")), IndexOf(*a, "K")) << "a 66 belongs to its record";
  EXPECT_EQ(CopySpanEnd(a->Count(), at, IndexOf(*a, "A")), IndexOf(*a, "RA"));
  EXPECT_EQ(CopySpanEnd(a->Count(), at, IndexOf(*a, "RA")), IndexOf(*a, "K"));
  EXPECT_EQ(CopySpanEnd(a->Count(), at, IndexOf(*a, "K")), IndexOf(*a, "W"));
  EXPECT_EQ(CopySpanEnd(a->Count(), at, IndexOf(*a, "W")), IndexOf(*a, "S")) << "a 77 with its condition names";
}

TEST(CobolCopy, ConditionValuesRenamesAndConstants) {
  // The source mixes spellings that the copy brings to one form: VALUES becomes VALUE, the comma
  // between values is dropped, and apostrophes around a literal become double quotes.
  auto a = test::Analyse(test::Cobol({"01 R.", "05 CODE-X PIC X.", "88 CODE-OK VALUE 'A' 'B' THRU 'D', 'IT''S'.",
                                      "05 CODE-N PIC 99.", "88 CODE-LOW VALUES 1 THRU 5 7.", "66 R-ALL RENAMES CODE-X THRU CODE-N.",
                                      "78 ROWS VALUE 4.", "78 TITLE VALUE '12'.", "77 W PIC X.", "88 W-ON VALUE 'Y'."}));
  ASSERT_TRUE(a->result.ok);
  const std::string pad(7, ' ');
  EXPECT_EQ(Lines(Copy(*a, "R")), (std::vector<std::string>{pad + "01 R.", pad + "    05 CODE-X PIC X.",
                                                            pad + "        88 CODE-OK VALUE \"A\" \"B\" THRU \"D\" \"IT'S\".",
                                                            pad + "    05 CODE-N PIC 99.",
                                                            pad + "        88 CODE-LOW VALUE 1 THRU 5 7.",
                                                            pad + "66 R-ALL RENAMES CODE-X THRU CODE-N."}));
  EXPECT_EQ(Copy(*a, "CODE-LOW"), pad + "        88 CODE-LOW VALUE 1 THRU 5 7.\r\n") << "its item's class from before it";
  EXPECT_EQ(Copy(*a, "ROWS"), pad + "78 ROWS VALUE 4.\r\n");
  EXPECT_EQ(Copy(*a, "TITLE"), pad + "78 TITLE VALUE 12.\r\n") << "the analysis takes a constant's digits as a number";
  EXPECT_EQ(Copy(*a, "W"), pad + "77 W PIC X.\r\n" + pad + "    88 W-ON VALUE \"Y\".\r\n");
  // The spans of R, ROWS, TITLE and W are joined, so the constants and the 77 are compared along
  // with the record.
  ExpectSameLayout(*a, CopyEverything(*a, 6), {});
}

// The copy of every record, analysed again, gives the same items: every
// example and every copybook whose layout is checked against GnuCOBOL.
TEST(CobolCopyRoundTrip, ExamplesAndLayoutFixtures) {
  AnalysisOptions options;
  options.LineMaxLength = 72;  // real copybooks carry text in columns 73-80
  int copybooks = 0;
  for (const char* folder : {"examples", "tests/fixtures/layout"}) {
    // Looks at the folder itself, not its subfolders, and throws if the folder does not exist.
    for (const auto& entry : std::filesystem::directory_iterator(test::SourcePath(folder))) {
      if (entry.path().extension() != ".cpy") continue;
      SCOPED_TRACE(entry.path().filename().string());
      auto a = test::Analyse(test::ReadAll(entry.path().string()), options);
      ASSERT_TRUE(a->result.ok);
      ExpectSameLayout(*a, CopyEverything(*a, 6), options);
      ++copybooks;
    }
  }
  // Without a minimum the test would pass even if the folders held no copybooks, as the loop would
  // check nothing.
  EXPECT_GE(copybooks, 5);
}

TEST(CobolCopyRoundTrip, NestedOccursRedefinesSignsDependingAndConditions) {
  // Further occurrences are items of their own in the analysis. If the copy wrote them out beside
  // the OCCURS clause, or lost the clause, the item counts in ExpectSameLayout would differ.
  const std::string source = test::Cobol({
      "01 ORDER-REC.",
      "05 ORD-KEY PIC X(10).",
      "05 ORD-KEY-PARTS REDEFINES ORD-KEY.",
      "10 ORD-BRANCH PIC X(3).",
      "10 ORD-SERIAL PIC 9(7).",
      "05 ORD-STATUS PIC X VALUE 'N'.",
      "88 ORD-NEW VALUE 'N'.",
      "88 ORD-CLOSED VALUE 'C'.",
      "05 ORD-LINE-COUNT PIC S9(4) COMP-5 VALUE 0.",
      "05 ORD-LINES OCCURS 2.",
      "10 LINE-QTY PIC S9(5) SIGN IS TRAILING SEPARATE.",
      "10 LINE-TAX OCCURS 3 INDEXED BY TX.",
      "15 TAX-CODE PIC XX.",
      "15 TAX-RATE PIC 9V999 COMP-3.",
      "10 LINE-NOTE PIC X(4) VALUE 'IT''S'.",
      "05 ORD-AMOUNT PIC S9(7)V99 LEADING SEPARATE.",
      "05 ORD-FLAGS.",
      "10 ORD-PTR USAGE POINTER SYNC.",
      "10 ORD-COUNT BINARY-LONG UNSIGNED SYNC.",
      "10 ORD-SMALL BINARY-CHAR.",
      "10 ORD-RATE FLOAT-LONG.",
      "10 ORD-RATE-S FLOAT-SHORT.",
      "10 ORD-PACKED PIC 9(5) COMP-6.",
      "10 ORD-LEAD PIC S9(5) SIGN LEADING.",
      "10 ORD-TRAIL PIC S9(5) SIGN IS TRAILING.",
      "88 ORD-TRAIL-ZERO VALUE 0.",
      "10 ORD-SHORT BINARY-SHORT SIGNED VALUE -1.",
      "10 ORD-DOUBLE BINARY-DOUBLE.",
      "05 ORD-ITEMS OCCURS 1 TO 4 DEPENDING ON ORD-LINE-COUNT.",
      "10 ITEM-CODE PIC X(3).",
      "10 ITEM-KANA PIC N(4) VALUE NC\"アイウエ\".",
  });
  for (int seqLength : {6, 8}) {
    SCOPED_TRACE(seqLength);
    AnalysisOptions options;
    options.SeqLength = seqLength;
    std::string shifted;  // the sequence area widened to seqLength columns
    std::istringstream in(source);
    // The source already has a six-column sequence area, so 8 adds two spaces and 6 adds none. A
    // width below 6 would turn the cast into a huge count. getline removes the newline, which is
    // put back here.
    for (std::string line; std::getline(in, line);) shifted += std::string(static_cast<std::size_t>(seqLength - 6), ' ') + line + "\n";
    auto a = test::Analyse(shifted, options);
    ASSERT_TRUE(a->result.ok);
    // The width must match options.SeqLength, or the second analysis would look for the code in
    // the wrong columns.
    ExpectSameLayout(*a, CopyEverything(*a, seqLength), options);
  }
}

}  // namespace
}  // namespace rosk
