/*
 * Checks how many bytes an item takes, and which flags, digit counts and usage it gets, from its
 * PICTURE, USAGE and SIGN clauses. A table drives the main test: each row is placed as entry A
 * under a 01 record, the whole analysis runs on it, and the finished item is compared with the
 * row. The tests after the table cover what one row cannot show: the pointer size option and its
 * effect on later offsets, repeat factors that cannot be read, and a usage passed down from a
 * group.
 */
#include <gtest/gtest.h>

#include "engine/item_sizes.h"
#include "support/analysis.h"

namespace rosk {
namespace {

// The fields are filled by position in the table, so their order must match the rows; mhost comes
// last with a default so that a row names it just where it matters.
struct SizeCase {
  const char* clauses;  // what follows "05 A " in one entry
  std::uint32_t size;
  std::uint32_t flags;
  int intDigits;
  int decDigits;
  int usage;
  bool mhost = false;
};

// GoogleTest finds this by argument lookup and prints the clauses for a failing row instead of the
// raw bytes of the struct.
void PrintTo(const SizeCase& c, std::ostream* os) { *os << c.clauses; }

class ItemSize : public ::testing::TestWithParam<SizeCase> {};

TEST_P(ItemSize, FromPictureUsageAndSign) {
  const SizeCase& c = GetParam();
  AnalysisOptions options;
  options.MHostSize = c.mhost ? 1 : 0;
  auto a = test::Analyse(test::Cobol({"01 R.", std::string("05 A ") + c.clauses + "."}), options);
  ASSERT_TRUE(a->result.ok);
  const CBLITEM& item = a->Named("A");
  EXPECT_EQ(item.TypeSize, c.size);
  // The flags are a bit set, so a failure prints the found value in hex as well, where single bits
  // can be told apart.
  EXPECT_EQ(item.TypeFlags, c.flags) << std::hex << item.TypeFlags;
  EXPECT_EQ(item.IntDigits, c.intDigits);
  EXPECT_EQ(item.DecDigits, c.decDigits);
  EXPECT_EQ(item.UsageKind, c.usage);
  // A size of 0 would stand for a group. Every row in the table has a size, so each item must come
  // out elementary.
  EXPECT_EQ(item.IsGroup, c.size == 0 ? 1 : 0);
}

// A number carries either the signed or the unsigned flag beside the numeric one; the rows add the
// compressed, decimal point and sign flags to these two bases.
constexpr std::uint32_t kNum = kFlagNumeric | kFlagUnsigned;
constexpr std::uint32_t kSNum = kFlagNumeric | kFlagSigned;
constexpr std::uint32_t kComp = kFlagCompressed;
constexpr std::uint32_t kDec = kFlagDecimalPoint;

// Packed sizes are digits / 2 + 1, as S9(7)V99 has 9 digits and takes 5 bytes; COMP-6 has no sign
// half byte, so 6 digits fit in 3. COMP-X takes the fewest bytes that hold the largest value:
// 9(10) needs 34 bits, so 5 bytes. The digit counts are positions, not just digits: ZZ,ZZ9.99 has
// 6 before the point and 3 from the point on, and N(10) counts 20 bytes. Under MHostSize a COMP-1
// without a picture has 0 digits and so 1 byte.
const SizeCase kSizeCases[] = {
    {"PIC X(10)", 10, kFlagCharacter, 10, 0, 0},
    {"PIC 9(5)", 5, kNum, 5, 0, 0},
    {"PIC S9(7)V99 COMP-3", 5, kSNum | kDec | kComp, 7, 2, 2},
    {"PIC S9(4) BINARY", 2, kSNum | kComp, 4, 0, 1},
    {"PIC S9(9) COMP-5", 4, kSNum | kComp, 9, 0, 1},
    {"PIC N(10)", 20, kFlagCharacter | kFlagDoubleByte, 20, 0, 0},
    {"PIC ZZ,ZZ9.99", 9, kNum | kDec, 6, 3, 0},
    {"PIC Z(5)9", 6, kNum, 6, 0, 0},
    {"PIC XX(3)", 4, kFlagCharacter, 4, 0, 0},
    {"PIC S9(5) SIGN LEADING SEPARATE", 6, kSNum | kFlagSignLeadingSeparate, 5, 0, 0},
    {"SIGN IS TRAILING SEPARATE PIC S9(3)V9", 5, kSNum | kDec | kFlagSignTrailingSeparate, 3, 1, 0},
    {"PIC 1(10) BIT", 2, kNum, 10, 0, 3},
    // The sign in the first or last digit: no position of its own.
    {"PIC S9(3) SIGN IS LEADING", 3, kSNum | kFlagSignLeading, 3, 0, 0},
    {"SIGN TRAILING PIC S9(3)V9", 4, kSNum | kDec | kFlagSignTrailing, 3, 1, 0},
    {"PIC S9(3) LEADING SIGN TRAILING SEPARATE CHARACTER", 4, kSNum | kFlagSignTrailingSeparate, 3, 0, 0},
    // Sizes a compiler gives: binary by digits, floats, every counted symbol.
    {"PIC S9(4) COMP", 2, kSNum | kComp, 4, 0, 1},
    {"PIC 9(5) COMP-4", 4, kNum | kComp, 5, 0, 1},
    {"PIC 9(18) BINARY", 8, kNum | kComp, 18, 0, 1},
    {"PIC S9(10) COMPUTATIONAL", 8, kSNum | kComp, 10, 0, 1},
    {"COMP-1", 4, kSNum | kComp, 0, 0, 1},
    {"COMP-2", 8, kSNum | kComp, 0, 0, 1},
    {"COMPUTATIONAL-2", 8, kSNum | kComp, 0, 0, 1},
    {"PIC AAA", 3, kFlagCharacter, 3, 0, 0},
    {"PIC +9(8)", 9, kSNum, 9, 0, 0},
    {"PIC $***,**9.99", 11, kNum | kDec, 8, 3, 0},
    {"PIC 9(5)CR", 7, kNum, 7, 0, 0},
    {"PIC 99/99/99", 8, kNum, 8, 0, 0},
    {"PIC 9(3)PP", 3, kNum, 3, 0, 0},
    {"PIC V99", 2, kNum | kDec, 0, 2, 0},
    {"PIC G(3)", 6, kFlagCharacter | kFlagDoubleByte, 6, 0, 0},
    // Usages that need no picture are numbers of their own size, as GnuCOBOL
    // sizes them (pointers 8 bytes by default, INDEX 4).
    {"USAGE BINARY-CHAR", 1, kSNum | kComp, 0, 0, 1},
    {"BINARY-CHAR UNSIGNED", 1, kNum | kComp, 0, 0, 1},
    {"BINARY-SHORT SIGNED", 2, kSNum | kComp, 0, 0, 1},
    {"binary-long unsigned", 4, kNum | kComp, 0, 0, 1},
    {"BINARY-DOUBLE", 8, kSNum | kComp, 0, 0, 1},
    {"BINARY-C-LONG", 8, kSNum | kComp, 0, 0, 1},
    {"FLOAT-SHORT", 4, kSNum | kComp, 0, 0, 1},
    {"USAGE IS FLOAT-LONG", 8, kSNum | kComp, 0, 0, 1},
    {"USAGE POINTER", 8, kNum | kComp, 0, 0, 1},
    {"USAGE IS PROCEDURE-POINTER", 8, kNum | kComp, 0, 0, 1},
    {"FUNCTION-POINTER", 8, kNum | kComp, 0, 0, 1},
    {"PROGRAM-POINTER", 8, kNum | kComp, 0, 0, 1},
    {"INDEX", 4, kSNum | kComp, 0, 0, 1},
    {"PIC 9(5) COMP-6", 3, kNum | kComp, 5, 0, 2},
    {"PIC 9(4)V99 COMPUTATIONAL-6", 3, kNum | kDec | kComp, 4, 2, 2},
    {"PIC X(3) COMP-X", 3, kFlagCharacter | kComp, 3, 0, 1},
    {"PIC 9(3) COMP-X", 2, kNum | kComp, 3, 0, 1},
    {"PIC 9(10) COMP-X", 5, kNum | kComp, 10, 0, 1},
    // A machine binary of one or two digits is one byte, as GnuCOBOL makes it.
    {"PIC S99 COMP-5", 1, kSNum | kComp, 2, 0, 1},
    {"PIC 9 COMP-5", 1, kNum | kComp, 1, 0, 1},
    {"PIC S99 COMP", 2, kSNum | kComp, 2, 0, 1},
    // The usage may come first.
    {"COMP PIC S9(4)", 2, kSNum | kComp, 4, 0, 1},
    {"COMP-3 PIC S9(5)", 3, kSNum | kComp, 5, 0, 2},
    {"BINARY PIC 9(12)", 8, kNum | kComp, 12, 0, 1},
    // Everything compressed is packed decimal under MHostSize.
    {"PIC S9(4) COMP-5", 3, kSNum | kComp, 4, 0, 2, true},
    {"COMP-1", 1, kSNum | kComp, 0, 0, 2, true},
    {"PIC 9(4) COMP-1", 3, kNum | kComp, 4, 0, 2, true},
    {"PIC S9(9) COMP", 5, kSNum | kComp, 9, 0, 2, true},
    // ... but the usages after the first standard keep their sizes.
    {"BINARY-LONG", 4, kSNum | kComp, 0, 0, 1, true},
    {"POINTER", 8, kNum | kComp, 0, 0, 1, true},
    {"PIC 9(5) COMP-6", 3, kNum | kComp, 5, 0, 2, true},
};

INSTANTIATE_TEST_SUITE_P(Cases, ItemSize, ::testing::ValuesIn(kSizeCases));

TEST(ItemSizePointers, PointerSizeOption) {
  AnalysisOptions options;
  options.PointerSize = 4;
  auto a = test::Analyse(test::Cobol({"01 R.", "05 P POINTER.", "05 Q PROCEDURE-POINTER.", "05 I INDEX.",
                                      "05 L BINARY-C-LONG.", "05 Z PIC X."}),
                         options);
  ASSERT_TRUE(a->result.ok);
  EXPECT_EQ(a->Named("P").TypeSize, 4u);
  EXPECT_EQ(a->Named("Q").TypeSize, 4u);
  EXPECT_EQ(a->Named("I").TypeSize, 4u) << "INDEX is an int whatever the pointer size";
  EXPECT_EQ(a->Named("L").TypeSize, 4u);
  // Four items of 4 bytes stand before Z, so the option moves later offsets as well as changing
  // sizes.
  EXPECT_EQ(a->Named("Z").TypePos, 16);
  EXPECT_TRUE(a->Findings().empty());
  options.PointerSize = 5;
  EXPECT_EQ(test::Analyse(test::Cobol({"01 R.", "05 P POINTER."}), options)->Named("P").TypeSize, 8u)
      << "a size other than 4 or 8 counts as 8";
}

// The four factors fail in different ways: zero, too many digits, a letter among the digits, and
// no closing parenthesis. The analysis still succeeds; the item is reported, and the total must
// agree with the lines sent to the sink.
TEST(ItemSizeRepeat, UnreadableFactorsAreFindings) {
  for (const char* pic : {"X(0)", "X(1234567890)", "X(3A)", "X(4"}) {
    auto a = test::Analyse(test::Cobol({"01 R.", std::string("05 A PIC ") + pic + ".", "05 B PIC X."}));
    ASSERT_TRUE(a->result.ok) << pic;
    EXPECT_EQ(a->Findings().front(), "ソースコード確認 [A] PICTURE句の繰返し数が読み取れません") << pic;
    EXPECT_EQ(a->Totals().FindingCount, static_cast<int>(a->Findings().size())) << pic;
  }
}

// The second argument is the length of the picture text, 12 for one factor and 24 for two.
// 999999999 is below 1073741824 and passes; twice that is above it, so the result is 0 and bad is
// set.
TEST(ItemSizeRepeat, PositionCountReadsLongFactors) {
  bool bad = false;
  EXPECT_EQ(PositionCount("X(999999999)", 12, bad), 999999999u);
  EXPECT_FALSE(bad);
  EXPECT_EQ(PositionCount("X(999999999)X(999999999)", 24, bad), 0u) << "over a gigabyte is refused";
  EXPECT_TRUE(bad);
}

// COMP-5 on the group reaches A and B, not the alphanumeric C, nor D with its own COMP-3. The
// sizes 2 + 4 + 2 + 2 make the 10 bytes of G. F is followed by an entry of its own level, so it
// has no subordinates and its usage makes it a 4-byte float.
TEST(GroupUsage, HoldsForNumericSubordinates) {
  auto a = test::Analyse(test::Cobol({"01 R.", "05 G COMP-5.", "10 A PIC S9(4).", "10 B PIC 9(9).", "10 C PIC X(2).",
                                      "10 D PIC 9(3) COMP-3.", "05 F COMP-1.", "05 H PIC X."}));
  ASSERT_TRUE(a->result.ok);
  EXPECT_EQ(a->Named("G").IsGroup, 1);
  EXPECT_EQ(a->Named("G").TypeSize, 10u);
  EXPECT_EQ(a->Named("A").TypeSize, 2u);
  EXPECT_STREQ(a->Named("A").Compress, "COMP-5");
  EXPECT_EQ(a->Named("B").TypeSize, 4u);
  EXPECT_EQ(a->Named("C").UsageKind, kUsageDisplay);
  EXPECT_EQ(a->Named("D").TypeSize, 2u) << "its own usage stays";
  EXPECT_EQ(a->Named("F").TypeSize, 4u) << "a float without subordinates is elementary";
  EXPECT_EQ(a->Named("F").IsGroup, 0);
}

}  // namespace
}  // namespace rosk
