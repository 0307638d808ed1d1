// From tokens to items: names, clauses, values, comments, completions.
#include <gtest/gtest.h>

#include "support/analysis.h"

namespace rosk {
namespace {

using test::Analyse;
using test::Cobol;

// The stored value is display text, not the literal as written: the quotes go, an NC literal gets
// its prefix put behind it, and a hex literal gets its decimal reading, so X'41' becomes "41
// (65)".
TEST(Entries, ValueForms) {
  auto a = Analyse(Cobol({"01 R.", "05 A PIC X(10) VALUE \"ABCDEFGHIJ\".", "05 B PIC X VALUE SPACE.",
                          "05 C PIC X VALUE X'41'.", "05 D PIC N(2) VALUE NC\"AB\".", "05 E PIC S9 VALUE -5.",
                          "05 F PIC X VALUE IS 'Q'.", "05 G PIC 9V9 VALUES ARE 1.5.", "05 H PIC X(4) VALUE X'FFFFFFFF'."}));
  ASSERT_TRUE(a->result.ok);
  EXPECT_STREQ(a->Named("A").Value, "ABCDEFGHIJ");
  EXPECT_STREQ(a->Named("B").Value, "");
  EXPECT_EQ(a->Named("B").Completion, 0) << "a figurative constant is the value, not a stray word";
  EXPECT_STREQ(a->Named("C").Value, "41 (65)");
  EXPECT_STREQ(a->Named("D").Value, "AB (NC)");
  EXPECT_STREQ(a->Named("E").Value, "-5");
  EXPECT_STREQ(a->Named("F").Value, "Q");
  EXPECT_STREQ(a->Named("G").Value, "1.5");
  // Four hex bytes are read as a signed 32-bit number, so with every bit set the reading is -1 and
  // not 4294967295.
  EXPECT_STREQ(a->Named("H").Value, "FFFFFFFF (-1)");
  for (const char* n : {"A", "B", "C", "D", "E", "F", "G", "H"}) EXPECT_EQ(a->Named(n).Completion, 0) << n;
}

// A to D use words that belong to clauses, optional ones such as IS and WHEN included. E holds a
// word that no clause takes, so it is the one entry marked and the one finding.
TEST(Entries, StrayWordsMarkTheEntryButClauseWordsDoNot) {
  auto a = Analyse(Cobol({"01 R.", "05 A PIC S9(5) USAGE IS COMP-3.", "05 B PIC X(3) JUSTIFIED RIGHT.",
                          "05 C PIC 9 BLANK WHEN ZERO.", "05 D PIC X SYNC.", "05 E PIC X GLOBAL BOGUS.",
                          "05 CNT PIC 9.", "05 T OCCURS 2 TO 5 TIMES DEPENDING ON CNT ASCENDING KEY IS K",
                          "   INDEXED BY IX JX.", "10 K PIC X."}));
  ASSERT_TRUE(a->result.ok);
  EXPECT_EQ(a->Named("A").Completion, 0);
  // Five digits and a sign take six half bytes, packed into 3 bytes.
  EXPECT_EQ(a->Named("A").TypeSize, 3u);
  EXPECT_EQ(a->Named("A").UsageKind, kUsagePacked);
  EXPECT_EQ(a->Named("B").Completion, 0);
  EXPECT_EQ(a->Named("C").Completion, 0);
  EXPECT_EQ(a->Named("D").Completion, 0);
  EXPECT_EQ(a->Named("E").Completion, kCompletionDropped);
  const CBLITEM& t = a->Named("T");
  EXPECT_EQ(t.Completion, 0);
  EXPECT_EQ(t.OccursCount, 5) << "the layout holds the most occurrences";
  // Of the two index names IX and JX, the item keeps the first.
  EXPECT_STREQ(t.OccursIndexed, "IX");
  EXPECT_EQ(a->Findings(), (std::vector<std::string>{"ソースコード確認 [E] 以外に無効な変数名の定義あり"}));
}

TEST(Entries, NamesRedefinesAndLevels) {
  auto a = Analyse(Cobol({"01 R.", "05 PIC X.", "05 A PIC X(2).", "05 B REDEFINES A PIC XX.", "05 PIC 9."}));
  ASSERT_TRUE(a->result.ok);
  // An entry without a name still becomes an item in source order, so the two nameless ones sit at
  // index 1 and 4.
  ASSERT_EQ(a->Count(), 5u);
  EXPECT_STREQ(a->Parser().Items()[1].Descriptor, "[No Definition]");
  EXPECT_STREQ(a->Parser().Items()[4].Descriptor, "[No Definition]");
  int reports = 0;
  for (const auto& l : a->sink.Lines())
    reports += l.text == "変数名の定義がされていない変数があります[No Definition]として続行します" && l.level == 0;
  EXPECT_EQ(reports, 2);
  const CBLITEM& b = a->Named("B");
  EXPECT_EQ(b.HasRedefines, 1);
  EXPECT_STREQ(b.Redefines, "A");
  EXPECT_EQ(b.Level, 5u);
  // Lines count from 0, so B on the fourth line has 3.
  EXPECT_EQ(b.PhyLine, 3u);
  EXPECT_EQ(b.LogLine, 3u);
  // Highest and lowest go by the number itself: 01 is the lowest, although it is the outermost
  // level.
  EXPECT_EQ(a->Totals().HighestLevel, 5u);
  EXPECT_EQ(a->Totals().LowestLevel, 1u);
}

TEST(Entries, CommentsBelongToThePrecedingEntry) {
  auto a = Analyse("       01 R.\n"
                   "       05 A PIC X.  *> after the period\n"
                   "      * a comment line is never a comment token\n"
                   "       05 B PIC X.\n"
                   "           *> on a line of its own\n"
                   "       05 C PIC X.\n");
  ASSERT_TRUE(a->result.ok);
  EXPECT_STREQ(a->Named("A").Comment, "after the period");
  // This comment stands after B's period and before C, so it goes back to B and leaves C without
  // one.
  EXPECT_STREQ(a->Named("B").Comment, "on a line of its own");
  EXPECT_STREQ(a->Named("C").Comment, "");
}

TEST(Entries, MissingPeriods) {
  auto a = Analyse(Cobol({"01 R.", "05 A PIC X(2)", "05 B PIC 9.", "05 LAST PIC X"}));
  ASSERT_TRUE(a->result.ok);
  EXPECT_EQ(a->Named("A").Completion, kCompletionPeriod);
  // The period missing before B does not shift its line: it is on the third, which is 2 counted
  // from 0.
  EXPECT_EQ(a->Named("B").LogLine, 2u);
  ASSERT_EQ(a->Count(), 4u) << "an entry without its period at the very end is kept";
  EXPECT_EQ(a->Named("LAST").TypeSize, 1u);
  EXPECT_EQ(a->Findings(), (std::vector<std::string>{"ソースコード確認 [A] にピリオドがありません",
                                                     "ソースコード確認 [LAST] にピリオドがありません"}));
}

TEST(Entries, SourceNumberIsWhereTheEntryEnded) {
  auto a = Analyse(std::vector<std::string>{Cobol({"01 R.", "05 A PIC X."}), Cobol({"05 B PIC X."})});
  ASSERT_TRUE(a->result.ok);
  EXPECT_EQ(a->Named("A").SourceNo, 0);
  EXPECT_EQ(a->Named("B").SourceNo, 1);
  // Offsets run on from one source to the next: A fills byte 0 of the record, so B, still under
  // the same 01, starts at byte 1.
  EXPECT_EQ(a->Named("B").TypePos, 1);
}

}  // namespace
}  // namespace rosk
