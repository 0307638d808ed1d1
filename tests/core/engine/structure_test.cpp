// OCCURS copies, REDEFINES, groups, offsets and the source checks.
#include <gtest/gtest.h>

#include "support/analysis.h"

namespace rosk {
namespace {

using test::Analyse;
using test::Cobol;

// "name@offset+size" of every item, in list order.
std::string Layout(const test::Analysis& a) {
  std::string out;
  for (std::size_t i = 0; i < a.Count(); ++i) {
    if (!out.empty()) out += ' ';
    // TypePos is the offset from the start of the whole layout, not from the enclosing group, and
    // TypeSize of a repeated entry covers one occurrence.
    out += std::string(a[i].Descriptor) + "@" + std::to_string(a[i].TypePos) + "+" + std::to_string(a[i].TypeSize);
  }
  return out;
}

TEST(Occurs, CopiesFollowTheirBlock) {
  auto a = Analyse(Cobol({"01 R.", "05 T OCCURS 3.", "10 A PIC X(2).", "10 B PIC 9(3)."}));
  ASSERT_TRUE(a->result.ok);
  // One T is 2 + 3 = 5 bytes, so the copies start at 0, 5 and 10. A copy brings its subordinates
  // along, and the list stays in storage order.
  EXPECT_EQ(Layout(*a), "R@0+15 T@0+5 A@0+2 B@2+3 T@5+5 A@5+2 B@7+3 T@10+5 A@10+2 B@12+3");
  EXPECT_EQ(a->Totals().RecordSize, 15);
  // Counts entries that were expanded, not the copies made.
  EXPECT_EQ(a->Totals().OccursCount, 1);
  // The second argument of Named is a zero-based occurrence of the name. A copy knows its index
  // but no longer carries the OCCURS clause, so it cannot be taken for an entry still to be
  // expanded; the first T keeps the clause.
  const CBLITEM& third = a->Named("T", 2);
  EXPECT_EQ(third.OccursIndex, 2);
  EXPECT_EQ(third.HasOccurs, 0);
  EXPECT_EQ(third.OccursCount, 0);
  EXPECT_EQ(third.OccursGroup, 1u);
  EXPECT_EQ(a->Named("T").HasOccurs, 1);
  EXPECT_EQ(a->Named("T").OccursCount, 3);
  // The sequence runs through the whole expansion, subordinates included: nine items after R,
  // numbered 0 to 8.
  for (std::size_t i = 1; i < a->Count(); ++i) {
    EXPECT_EQ((*a)[i].OccursGroup, 1u);
    EXPECT_EQ((*a)[i].OccursSeq, static_cast<int>(i - 1));
  }
  EXPECT_EQ((*a)[0].OccursGroup, 0u);
}

TEST(Occurs, NestedOccursMultiply) {
  auto a = Analyse(Cobol({"01 R.", "05 M OCCURS 2.", "10 ID PIC X.", "10 S OCCURS 3.", "15 V PIC 99.", "05 Z PIC X."}));
  ASSERT_TRUE(a->result.ok);
  // M is 1 + 3 * 2 = 7 bytes, so its second occurrence starts at 7 and Z at 14.
  EXPECT_EQ(Layout(*a),
            "R@0+15 M@0+7 ID@0+1 S@1+2 V@1+2 S@3+2 V@3+2 S@5+2 V@5+2 "
            "M@7+7 ID@7+1 S@8+2 V@8+2 S@10+2 V@10+2 S@12+2 V@12+2 Z@14+1");
  EXPECT_EQ(a->Totals().OccursCount, 3) << "S is expanded in both occurrences of M";
  // The fourth S is the first one inside the second M; its repetitions form a group apart from
  // those in the first M.
  EXPECT_EQ(a->Named("S", 3).OccursGroup, 3u);
  EXPECT_EQ(a->Named("M").OccursSeq, 0);
  // The group of M holds M, ID, M, ID, which puts the second M at 2; the S and V items between
  // them belong to other groups.
  EXPECT_EQ(a->Named("M", 1).OccursSeq, 2) << "numbered over its own group, nested groups passed over";
}

// Counts past what the item store can hold are refused before a copy is
// made, with the count the expansion would need (1 + 99999 + 99999 * 99999
// here); products past 64 bits say so rather than wrap.
TEST(Occurs, HopelessExpansionsAreRefusedAtOnce) {
  struct Case {
    std::vector<std::string> lines;
    std::string count;
  };
  // The second case needs 1 + 2147483647 items, one more than a signed 32-bit count can hold. The
  // third multiplies 99999999 four times, far past 64 bits, so the message gives the largest
  // 64-bit value followed by "or more".
  const Case cases[] = {
      {{"01 R.", "05 A OCCURS 99999.", "10 B OCCURS 99999 PIC X."}, "9999900001"},
      {{"01 R.", "05 A OCCURS 2147483647 PIC X."}, "2147483648"},
      {{"01 R.", "05 A OCCURS 99999999.", "10 B OCCURS 99999999.", "15 C OCCURS 99999999.", "20 D OCCURS 99999999.",
        "25 E PIC X."},
       "18446744073709551615 以上"},
  };
  for (const Case& c : cases) {
    auto a = Analyse(Cobol(c.lines));
    EXPECT_FALSE(a->result.ok);
    // After the scan's start line at the same level.
    const std::vector<std::string> errors = a->sink.TextsAt(kLevelError);
    // Stops here on a wrong count, because the next lines index into the list.
    ASSERT_EQ(errors.size(), 3u) << c.count;
    // A search from the end limited to position 0 is a prefix test; the value of the upper limit
    // after it is left open.
    EXPECT_EQ(errors[1].rfind("繰り返し項目を展開すると " + c.count + " 項目になり、上限の ", 0), 0u) << errors[1];
    EXPECT_EQ(errors[2], "解析中にエラーが発生しました STAGE2");
    EXPECT_TRUE(a->sink.TextsAt(kLevelHeap).empty()) << "refused, not run out of memory";
    EXPECT_EQ(a->Count(), c.lines.size()) << "nothing was copied";
  }
}

// A search by name alone would confuse the outer FILLER with the inner one. Expected are 1 record,
// 2 outer and 2 * 2 inner items, 7 in all.
TEST(Occurs, NestedEntriesOfTheSameNameAreExpanded) {
  auto a = Analyse(Cobol({"01 R.", "05 FILLER OCCURS 2.", "10 FILLER OCCURS 2 PIC X."}));
  ASSERT_TRUE(a->result.ok);
  EXPECT_EQ(a->Count(), 7u);
  EXPECT_EQ(a->Totals().RecordSize, 4);
}

TEST(Redefines, OverARepeatedEntryAndInsideARepeatedBlock) {
  auto a = Analyse(Cobol({"01 R.", "05 A PIC X(12).", "05 B REDEFINES A OCCURS 3 PIC X(4).", "05 T OCCURS 2.",
                          "10 N PIC 9(4).", "10 NX REDEFINES N PIC X(4).", "10 C PIC X."}));
  ASSERT_TRUE(a->result.ok);
  // The three B share the 12 bytes of A and add nothing, so T starts at 12; two occurrences of 4 +
  // 1 bytes bring R to 22.
  EXPECT_EQ(Layout(*a), "R@0+22 A@0+12 B@0+4 B@4+4 B@8+4 T@12+5 N@12+4 NX@12+4 C@16+1 T@17+5 N@17+4 NX@17+4 C@21+1");
  EXPECT_EQ(a->Totals().RecordSize, 22);
  // A lies outside the repetition, so the copies of B keep pointing to the one A at index 1.
  EXPECT_EQ(a->Named("B").RedefinedIndex, 1);
  EXPECT_EQ(a->Named("B", 2).RedefinedIndex, 1);
  // N is repeated together with NX, so the index has to move with the copy: the second N stands at
  // 10 in the list, the first at 6.
  EXPECT_EQ(a->Named("NX", 1).RedefinedIndex, 10) << "the N of the same occurrence";
  // Copies count here: three B and two NX.
  EXPECT_EQ(a->Totals().RedefinesCount, 5);
  EXPECT_TRUE(a->Findings().empty());
}

TEST(Redefines, GroupsSequencesAndSizes) {
  auto a = Analyse(Cobol({"01 R.", "05 D PIC 9(8).", "05 P REDEFINES D.", "10 Y PIC 9(4).", "10 M PIC 99.",
                          "10 DD PIC 99.", "05 G.", "10 X1 PIC X.", "10 X2 REDEFINES X1 PIC X.", "10 X3 PIC X."}));
  ASSERT_TRUE(a->result.ok);
  EXPECT_EQ(Layout(*a), "R@0+10 D@0+8 P@0+8 Y@0+4 M@4+2 DD@6+2 G@8+2 X1@8+1 X2@8+1 X3@9+1");
  EXPECT_EQ(a->Named("P").RedefinesGroup, 1u);
  // Subordinates of a redefining group belong to its redefinition: P, Y, M and DD are numbered 0
  // to 3.
  EXPECT_EQ(a->Named("DD").RedefinesGroup, 1u);
  EXPECT_EQ(a->Named("DD").RedefinesSeq, 3);
  EXPECT_EQ(a->Named("X2").RedefinesGroup, 2u);
  EXPECT_EQ(a->Named("G").TypeSize, 2u) << "a redefining subordinate does not add to its group";
  EXPECT_EQ(a->Totals().RecordSize, 10);
}

TEST(Redefines, UnknownNameRedefinesTheFirstItemWithAFinding) {
  auto a = Analyse(Cobol({"01 R.", "05 A PIC X(4).", "05 B REDEFINES NOWHERE PIC X(2).",
                          "05 T OCCURS 2.", "10 C PIC X.", "10 D REDEFINES NOPE PIC X."}));
  ASSERT_TRUE(a->result.ok);
  // Index 0 is the record R itself, so B is laid at its start.
  EXPECT_EQ(a->Named("B").RedefinedIndex, 0);
  EXPECT_EQ(a->Named("B").TypePos, 0);
  EXPECT_EQ(a->Findings(), (std::vector<std::string>{"ソースコード確認 [B] 不明な再定義項目定義あり",
                                                     "ソースコード確認 [D] 不明な再定義項目定義あり"}))
      << "once for an entry, not again for its copies";

  // The proper target here also has index 0, the value used for an unknown name, so the index
  // alone must not decide whether there is a finding.
  auto first = Analyse(Cobol({"01 R PIC X(4).", "01 S REDEFINES R PIC X(2)."}));
  EXPECT_TRUE(first->Findings().empty()) << "the first item named is no unknown name";
}

TEST(Redefines, NamesCompareWithoutLetterCase) {
  // The names keep the letter case of the source in the items; only the comparison ignores it.
  auto a = Analyse(Cobol({"01 r.", "05 amount pic 9(4).", "05 amount-x redefines AMOUNT pic x(4)."}));
  ASSERT_TRUE(a->result.ok);
  EXPECT_EQ(a->Named("amount-x").RedefinedIndex, 1);
  EXPECT_TRUE(a->Findings().empty());
}

// A redefinition below level 01 larger than what it redefines makes the
// area as large as the largest redefinition; what follows moves with it, and
// so does every group around it. The finding stays. (GnuCOBOL -std=ibm.)
TEST(Redefines, LargerBelowLevel01ExtendsTheArea) {
  auto a = Analyse(Cobol({"01 CUST.", "05 KIND PIC X.", "05 COMPANY.", "10 CO-NAME PIC X(50).", "10 CO-ID PIC X(8).",
                          "05 PERSON REDEFINES COMPANY.", "10 P-NAME PIC X(40).", "10 P-FIRST PIC X(23).",
                          "05 SHORTER REDEFINES COMPANY PIC X(60).", "05 TAIL PIC X(4)."}));
  ASSERT_TRUE(a->result.ok);
  // PERSON is 40 + 23 = 63 bytes from offset 1, so the area ends at 64 and TAIL starts there.
  // COMPANY keeps its own size of 58, and CUST becomes 1 + 63 + 4 = 68. SHORTER, with 60 bytes, is
  // below the largest and changes nothing more.
  EXPECT_EQ(Layout(*a), "CUST@0+68 KIND@0+1 COMPANY@1+58 CO-NAME@1+50 CO-ID@51+8 PERSON@1+63 P-NAME@1+40 "
                        "P-FIRST@41+23 SHORTER@1+60 TAIL@64+4");
  EXPECT_EQ(a->Totals().RecordSize, 68);
  EXPECT_EQ(a->Findings().size(), 2u) << "PERSON and SHORTER are larger than COMPANY";

  // Inside a repeated group and inside a redefinition: each occurrence and
  // each enclosing group grows; a level-01 redefinition never does.
  auto nested = Analyse(Cobol({"01 R.", "05 T OCCURS 2.", "10 A PIC X(2).", "10 B REDEFINES A PIC X(5).",
                               "10 C PIC X.", "05 D PIC X(4).", "05 E REDEFINES D.", "10 F PIC X(2).",
                               "10 G PIC X(2).", "10 H REDEFINES G PIC X(6).", "05 Z PIC X.",
                               "01 BIGGER REDEFINES R PIC X(99).", "01 NEXT-ONE PIC X."}));
  ASSERT_TRUE(nested->result.ok);
  // B makes the area in T 5 bytes, so one T is 5 + 1 = 6. H reaches from 14 to 20, which stretches
  // E from 4 to 8 bytes and pushes Z to 20. BIGGER has 99 bytes at level 01, yet NEXT-ONE still
  // follows the 21 bytes of R.
  EXPECT_EQ(Layout(*nested), "R@0+21 T@0+6 A@0+2 B@0+5 C@5+1 T@6+6 A@6+2 B@6+5 C@11+1 D@12+4 E@12+8 F@12+2 "
                             "G@14+2 H@14+6 Z@20+1 BIGGER@0+99 NEXT-ONE@21+1");
  EXPECT_EQ(nested->Totals().RecordSize, 22) << "R and NEXT-ONE";
}

// SYNCHRONIZED binary, float, pointer and index items start on their
// boundary from the record's start, and an OCCURS group holding them is
// padded after its last item; the offsets are GnuCOBOL's.
TEST(Offsets, SynchronizedItemsAreAligned) {
  auto a = Analyse(Cobol({"01 R.", "05 A PIC X.", "05 T OCCURS 3.", "10 T1 PIC X.", "10 T2 PIC S9(9) COMP SYNC.",
                          "05 B PIC X.", "05 G.", "10 G1 PIC X.", "10 G2 PIC S9(18) COMP SYNCHRONIZED.",
                          "05 C PIC X.", "05 D PIC X(3) SYNC.", "05 E COMP-1 SYNC.", "05 F PIC S9(4) COMP SYNC.",
                          "05 H PIC S9(5) COMP-3 SYNC.", "05 I PIC X.", "05 J BINARY-SHORT SYNC.", "05 K PIC X.",
                          "05 P POINTER SYNC.", "05 Q PIC X.", "05 X INDEX SYNC.", "01 S.", "05 S1 PIC X.",
                          "05 S2 PIC 9(4) COMP-5 SYNC."}));
  ASSERT_TRUE(a->result.ok);
  // G1 ends at 27 and G2 moves up to 32, so G is 1 + 5 + 8 = 14 bytes with the gap counted. P
  // moves from 57 to 64 and X from 73 to 76. D and H also say SYNC but are text and packed
  // decimal, so they start right after the item before them.
  EXPECT_EQ(Layout(*a), "R@0+80 A@0+1 T@1+8 T1@1+1 T2@5+4 T@9+8 T1@9+1 T2@13+4 T@17+8 T1@17+1 T2@21+4 B@25+1 "
                        "G@26+14 G1@26+1 G2@32+8 C@40+1 D@41+3 E@44+4 F@48+2 H@50+3 I@53+1 J@54+2 K@56+1 P@64+8 "
                        "Q@72+1 X@76+4 S@80+4 S1@80+1 S2@82+2");
  EXPECT_TRUE(a->Findings().empty());
}

// Only a larger redefinition below level 01 is a finding; a smaller one,
// and records of level 01 of other sizes, are trace lines.
TEST(Redefines, SizeDifferences) {
  // The size of a repeated redefinition is that of its occurrences together: F takes 3 * 4 = 12
  // bytes, as many as E, and is no finding.
  auto a = Analyse(Cobol({"01 R.", "05 A PIC X(4).", "05 BIG REDEFINES A PIC X(6).", "05 C PIC X(4).",
                          "05 SMALL REDEFINES C PIC X(2).", "05 E PIC X(12).", "05 F REDEFINES E OCCURS 3 PIC X(4).",
                          "01 LONGER REDEFINES R PIC X(40).", "01 SHORTER REDEFINES R PIC X(2)."}));
  ASSERT_TRUE(a->result.ok);
  EXPECT_EQ(a->Findings(),
            (std::vector<std::string>{"ソースコード確認 [BIG] 再定義項目が再定義元項目より大きいサイズになっています"}));
  EXPECT_EQ(a->Totals().FindingCount, 1);
  // The count line is the last message at level 0 and counts findings, so the trace lines below do
  // not raise it.
  EXPECT_EQ(a->sink.TextsAt(0).back(), " 1 件の文法的誤りをｺｰﾄﾞから検出しました 確認して下さい");
  for (const char* trace : {"ソースコード確認 [SMALL] 再定義項目が再定義元項目よりサイズが小さい",
                            "ソースコード確認 [LONGER] 再定義項目が再定義元項目より大きいサイズになっています",
                            "ソースコード確認 [SHORTER] 再定義項目が再定義元項目よりサイズが小さい"})
    EXPECT_TRUE(a->sink.Has(trace)) << trace;
}

// Entries no compiler takes are findings, and keep today's sizes.
TEST(SourceChecks, InvalidEntries) {
  // Digits on both sides of the decimal point count: S9(17)V99 has 19 and is too long, while
  // S9(18) sits exactly on the limit.
  auto a = Analyse(Cobol({"01 R.", "05 LEAD PIC 9(3) SIGN LEADING SEPARATE.", "05 TRAIL PIC 9(3) SIGN TRAILING.",
                          "05 OK-SIGN PIC S9(3) SIGN LEADING SEPARATE.", "05 BIG-BIN PIC 9(19) BINARY.",
                          "05 BIG-NATIVE PIC S9(17)V99 COMP-5.", "05 OK-BIN PIC S9(18) COMP.",
                          "05 BIG-T OCCURS 2 PIC 9(20) COMP."}));
  ASSERT_TRUE(a->result.ok);
  // BIG-T occurs twice but is named once, so a finding belongs to the entry and not to its copies.
  EXPECT_EQ(a->Findings(), (std::vector<std::string>{
                               "ソースコード確認 [LEAD] SIGN句はPICTURE句にSのない項目には指定できません",
                               "ソースコード確認 [TRAIL] SIGN句はPICTURE句にSのない項目には指定できません",
                               "ソースコード確認 [BIG-BIN] 2進項目の桁数が18桁を超えています",
                               "ソースコード確認 [BIG-NATIVE] 2進項目の桁数が18桁を超えています",
                               "ソースコード確認 [BIG-T] 2進項目の桁数が18桁を超えています",
                           }));
  // OK-SIGN takes 3 digits and a separate sign byte, 4 in all. LEAD asks for the same sign without
  // an S and stays at 3. The binaries past the limit keep 8 bytes.
  EXPECT_EQ(Layout(*a), "R@0+50 LEAD@0+3 TRAIL@3+3 OK-SIGN@6+4 BIG-BIN@10+8 BIG-NATIVE@18+8 OK-BIN@26+8 BIG-T@34+8 "
                        "BIG-T@42+8");
}

TEST(Groups, NumbersAndEnclosingIndexes) {
  auto a = Analyse(Cobol({"01 R.", "05 G1.", "10 A PIC X.", "05 B PIC X.", "05 G2.", "10 G3.", "15 C PIC X.",
                          "10 D PIC X.", "01 S PIC X."}));
  ASSERT_TRUE(a->result.ok);
  // The expected values for one item: the number of its group and the list index of the group
  // directly around it.
  struct Want {
    const char* name;
    int groupNo;
    int structLevel;
  };
  // Groups are numbered from 1 in list order, and an elementary item takes the number of the group
  // around it. That is why D goes back to 3 after G3 has ended, and why S, in no group, has 0. The
  // second number is a list index, -1 at the top: C lies in G3 at index 5, D in G2 at index 4.
  const Want want[] = {{"R", 1, -1}, {"G1", 2, 0}, {"A", 2, 1}, {"B", 1, 0}, {"G2", 3, 0},
                       {"G3", 4, 4}, {"C", 4, 5},  {"D", 3, 4}, {"S", 0, -1}};
  for (const Want& w : want) {
    EXPECT_EQ(a->Named(w.name).GroupNo, w.groupNo) << w.name;
    EXPECT_EQ(a->Named(w.name).StructLevel, w.structLevel) << w.name;
  }
  EXPECT_EQ(a->Totals().GroupCount, 4);
  EXPECT_EQ(a->Named("R").TypeSize, 4u);
  EXPECT_EQ(a->Named("S").TypePos, 4) << "several 01 records follow each other";
  EXPECT_EQ(a->Totals().RecordSize, 5);
}

// Condition names hold no storage: size 0 at the offset of the entry they
// belong to, elementary or group, under which they stay; no finding.
TEST(NoStorage, ConditionNamesSitOnTheirEntry) {
  // The values of ODD go on in the next source line, and must be gathered up to the period.
  std::vector<std::string> lines = {"01 R.", "05 FLAG PIC X.", "88 FLAG-ON VALUE 'Y'.", "88 FLAG-OFF VALUES 'N' 'n'.",
                                    "05 G.", "88 G-EMPTY VALUE SPACES.", "10 A PIC 99.", "88 SMALL VALUE 1 THRU 10.",
                                    "88 ODD VALUE 1 3 5", "     7 9.", "10 B PIC X.", "88 B-CODES VALUE 'A' 'C' THRU 'F'."};
  // Fourteen more condition names after B-CODES, so that a long run of them is shown to stay with
  // B. The modulo keeps the value to one character.
  for (int k = 0; k < 14; ++k) lines.push_back("88 STATE-" + std::to_string(k) + " VALUE '" + std::to_string(k % 10) + "'.");
  auto a = Analyse(Cobol(lines));
  ASSERT_TRUE(a->result.ok);
  // The message part is evaluated only when the check fails, so index 0 is not read from an empty
  // list.
  EXPECT_TRUE(a->Findings().empty()) << a->Findings()[0];
  const std::string head =
      "R@0+4 FLAG@0+1 FLAG-ON@0+0 FLAG-OFF@0+0 G@1+3 G-EMPTY@1+0 A@1+2 SMALL@1+0 ODD@1+0 B@3+1 B-CODES@3+0";
  // Compares just the beginning, since the STATE items follow it in the layout.
  EXPECT_EQ(Layout(*a).substr(0, head.size()), head);
  EXPECT_EQ(a->Named("STATE-13").TypePos, 3);
  EXPECT_EQ(a->Totals().RecordSize, 4);
  EXPECT_EQ(a->Totals().GroupCount, 2);
  // The owner is a list index, and condition names take up places in the list: A has index 6
  // because four of them are before it.
  const struct {
    const char* name;
    int owner;
    const char* value;
  } want[] = {{"FLAG-ON", 1, "Y"},   {"FLAG-OFF", 1, "N, n"},    {"G-EMPTY", 4, ""},
              {"SMALL", 6, "1 THRU 10"}, {"ODD", 6, "1, 3, 5, 7, 9"}, {"B-CODES", 9, "A, C THRU F"}};
  // Separate values are joined by a comma and a space whatever separated them in the source,
  // ranges keep THRU, and SPACES appears as an empty text.
  for (const auto& w : want) {
    const CBLITEM& c = a->Named(w.name);
    EXPECT_EQ(c.IsGroup, 0) << w.name;
    EXPECT_EQ(c.StructLevel, w.owner) << w.name;
    EXPECT_STREQ(c.Value, w.value) << w.name;
  }
  EXPECT_EQ(a->Named("A").StructLevel, 4) << "a condition name under a group leaves the group's children alone";
}

TEST(NoStorage, ConditionNamesRepeatWithTheirEntry) {
  auto a = Analyse(Cobol({"01 R.", "05 T OCCURS 2 PIC X.", "88 T-ON VALUE 'Y'.", "05 Z PIC X."}));
  ASSERT_TRUE(a->result.ok);
  // The condition name is copied with each T and takes the offset of its own occurrence, 0 and 1,
  // without adding to the record.
  EXPECT_EQ(Layout(*a), "R@0+3 T@0+1 T-ON@0+0 T@1+1 T-ON@1+0 Z@2+1");
  EXPECT_TRUE(a->Findings().empty());
}

// A 66 renames from the first item it names on; it is part of its record,
// not of the last group or repeated entry before it.
TEST(NoStorage, RenamesLiesOnTheFirstRenamedItem) {
  auto a = Analyse(Cobol({"01 R.", "05 A PIC X(2).", "05 G.", "10 B PIC X(3).", "10 T OCCURS 2 PIC X(2).",
                          "66 B-T RENAMES B THROUGH T.", "66 JUST-A RENAMES a."}));
  ASSERT_TRUE(a->result.ok);
  // B-T takes the offset of B, 2, and has size 0 although it names a range up to T; R stays at 2 +
  // 3 + 2 * 2 = 9 bytes.
  EXPECT_EQ(Layout(*a), "R@0+9 A@0+2 G@2+7 B@2+3 T@5+2 T@7+2 B-T@2+0 JUST-A@0+0");
  // THROUGH is stored as THRU, while the name below keeps the lower case letter it was written
  // with.
  EXPECT_STREQ(a->Named("B-T").ValueEx, "RENAMES B THRU T");
  EXPECT_STREQ(a->Named("JUST-A").ValueEx, "RENAMES a");
  EXPECT_EQ(a->Named("B-T").StructLevel, 0);
  EXPECT_EQ(a->Named("B-T").OccursGroup, 0u);
  EXPECT_TRUE(a->Findings().empty());
}

// A 77 is a record of its own: never inside the group before it, and a
// copybook may start with one.
TEST(NoStorage, IndependentItemsStandBetweenRecords) {
  auto a = Analyse(Cobol({"77 FIRST-ONE PIC X.", "01 R.", "05 A PIC X(3).", "77 COUNTER PIC S9(4) COMP.",
                          "88 NO-COUNT VALUE 0.", "01 S COMP-3.", "05 B PIC 9(3).", "77 C PIC 9(3)."}));
  ASSERT_TRUE(a->result.ok);
  // The offsets run on through records and 77 items alike: 1 + 3 + 2 + 2 + 3 = 11. B takes COMP-3
  // from S, so 3 digits and a sign need 2 bytes, while C after it takes 3.
  EXPECT_EQ(Layout(*a), "FIRST-ONE@0+1 R@1+3 A@1+3 COUNTER@4+2 NO-COUNT@4+0 S@6+2 B@6+2 C@8+3");
  EXPECT_EQ(a->Named("COUNTER").StructLevel, -1);
  EXPECT_EQ(a->Named("C").UsageKind, kUsageDisplay) << "a group's usage stops at the 77 after it";
  EXPECT_EQ(a->Totals().LowestLevel, 1u);
  EXPECT_EQ(a->Totals().RecordSize, 11);
  EXPECT_TRUE(a->Findings().empty());
}

// A 78 constant holds no storage and stands on its own; its number may be
// an OCCURS count.
TEST(NoStorage, ConstantsCountOccurrences) {
  // The constant is found although the OCCURS clause writes its name in lower case.
  auto a = Analyse(Cobol({"78 MAX-ITEMS VALUE 3.", "01 R.", "05 A PIC X.", "05 T PIC 9 OCCURS max-items.",
                          "05 U OCCURS 1 TO MAX-ITEMS DEPENDING ON A PIC X.", "78 TITLE VALUE 'T'.", "01 S PIC X."}));
  ASSERT_TRUE(a->result.ok);
  // U is laid out for its upper bound of 3, not for the value of A. R is 1 + 3 + 3 = 7 bytes, and
  // S follows at 7 as if TITLE were not there.
  EXPECT_EQ(Layout(*a), "MAX-ITEMS@0+0 R@0+7 A@0+1 T@1+1 T@2+1 T@3+1 U@4+1 U@5+1 U@6+1 TITLE@0+0 S@7+1");
  EXPECT_EQ(a->Named("MAX-ITEMS").IsGroup, 0);
  EXPECT_EQ(a->Totals().RecordSize, 8);
  EXPECT_TRUE(a->Findings().empty());
}

TEST(Offsets, StartOffsetShiftsOffsetsNotTheRecordSize) {
  AnalysisOptions options;
  options.Comp1Byte = 100;
  auto a = Analyse(Cobol({"01 R.", "05 A PIC X(3).", "05 B PIC X."}), options);
  ASSERT_TRUE(a->result.ok);
  // The start offset is added once, at the record; sizes and the total stay free of it.
  EXPECT_EQ(Layout(*a), "R@100+4 A@100+3 B@103+1");
  EXPECT_EQ(a->Totals().RecordSize, 4);
  // A negative start offset counts as 0.
  options.Comp1Byte = -5;
  EXPECT_EQ(Analyse(Cobol({"01 R.", "05 A PIC X."}), options)->Named("A").TypePos, 0);
}

TEST(Offsets, RecordsBeyondTwoGigabytesAreRefused) {
  // 3 * 999999999 = 2999999997 bytes, past the signed 32-bit maximum of 2147483647. The expansion
  // has just four items, so it is the offset step that refuses it and not the item count.
  auto a = Analyse(Cobol({"01 R.", "05 A OCCURS 3 PIC X(999999999)."}));
  EXPECT_FALSE(a->result.ok);
  EXPECT_TRUE(a->sink.Has("変数オフセット算出中に予期しないエラーが発生しました レコードサイズが大きすぎます"));
  EXPECT_TRUE(a->sink.Has("意味解析失敗です"));
}

TEST(SourceChecks, EveryKindOfFinding) {
  // The condition name between A and UNDER-A must not hide that A is elementary. G is followed by
  // a 66, which holds no storage, so G stays at zero bytes.
  auto a = Analyse(Cobol({"05 TOP REDEFINES X PIC X.", "01 R.", "05 A PIC X.", "88 A-ON VALUE 'Y'.",
                          "10 UNDER-A PIC X.", "05 B PIC X", "05 C PIC X BOGUS.", "05 G.", "66 NONE RENAMES NOPE.",
                          "05 LAST-G."}));
  // Findings do not make the run fail; the analysis goes on to the end.
  ASSERT_TRUE(a->result.ok);
  // The findings come in list order, and one entry can have several: TOP and LAST-G have two each.
  EXPECT_EQ(a->Findings(), (std::vector<std::string>{
                               "ソースコード確認 [TOP] レベル階層におかしな所があります",
                               "ソースコード確認 [TOP] 不明な再定義項目定義あり",
                               "ソースコード確認 [UNDER-A] の上位レベル項目は集団項目でないといけません",
                               "ソースコード確認 [B] にピリオドがありません",
                               "ソースコード確認 [C] 以外に無効な変数名の定義あり",
                               "ソースコード確認 [G] 集団項目定義で０バイト項目があります",
                               "ソースコード確認 [NONE] RENAMES句の項目が見つかりません",
                               "ソースコード確認 [LAST-G] 集団項目定義で０バイト項目があります",
                               "ソースコード確認 [LAST-G] 最終項目に集団項目定義があります",
                           }));
  EXPECT_EQ(a->Totals().FindingCount, 9);
  EXPECT_EQ(a->Totals().RedefinesCount, 0) << "a REDEFINES on the first item redefines nothing";
  // The driver gives the same number as the totals.
  EXPECT_EQ(a->driver.FindingCount(), 9);
}

TEST(SourceChecks, FindingsCarryTheLineOfTheItem) {
  // The recording sink compares level and text without the line, so this one keeps the line
  // numbers of level 9, the findings.
  struct LineSink : IReportSink {
    std::vector<int> lines;
    int Report(const char*, int level, int line) override {
      if (level == 9) lines.push_back(line);
      return 0;
    }
  } sink;
  // Declared after the sink, so the driver is destroyed before the sink it reports to.
  CAnaCBL driver;
  driver.Init(&sink);
  std::string text = test::Cobol({"01 R.", "05 A PIC X.", "", "05 B PIC X BOGUS."});
  driver.Lex()->AddEditedCode(text.data(), static_cast<std::uint32_t>(text.size()));
  ASSERT_TRUE(driver.Run(AnalysisOptions{}).ok);
  // The entry for B has index 3 in the list of source strings, with the blank one before it
  // counted.
  EXPECT_EQ(sink.lines, (std::vector<int>{3}));
}

}  // namespace
}  // namespace rosk
