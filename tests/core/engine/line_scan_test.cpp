/*
 * Runs the scanner by itself on small sources and checks the tokens, the report lines and the
 * findings it leaves. The fixture joins a scanner to a recording sink; a test registers one or
 * more sources, runs the scan and then reads both. Two tables hold most cases, one of sources with
 * the token stream they give and one of sources that are refused with their error lines. The
 * single tests cover what spans sources or runs: line counting, text past column 72, progress,
 * cancelling, cut texts and failing allocations. Sources stay registered after a run, so a test
 * can run them again with other options.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/lex_cbl.h"
#include "support/test_support.h"
#include "util/heap.h"

namespace rosk {
namespace {

// The defaults are a six-column sequence area, no line maximum (0), sizes not of the mhost kind,
// and "#" as a character allowed in names. Table rows fill the fields by position, so {6, 72, 0,
// "#"} changes just the line maximum.
struct ScanOptions {
  int seqLength = 6;
  int lineMax = 0;
  int mhost = 0;
  const char* skipSigns = "#";
};

class LineScan : public ::testing::Test {
 protected:
  LineScan() { lex.SetSink(&sink); }
  // The allocation failure is set outside the fixture and would outlast the test; -1 turns it off,
  // so that a test that ends early cannot make the next one run out of memory.
  ~LineScan() override { heap::FailAllocAfter(-1); }

  // Separate from Scan so that a test can register several sources first, or run the same ones
  // again with other options.
  StageResult Run(const ScanOptions& o = {}) { return lex.Run(o.seqLength, o.lineMax, o.mhost, o.skipSigns); }
  StageResult Scan(const std::string& text, const ScanOptions& o = {}) {
    lex.AddEditedCode(text.data(), static_cast<std::uint32_t>(text.size()));
    return Run(o);
  }

  // "kind:text" of every token but the end token.
  std::string Kinds() const {
    std::string out;
    const TokenList& t = lex.Tokens();
    // Written as i + 1 < size because size() - 1 would wrap round to a huge number on an empty
    // list.
    for (std::size_t i = 0; i + 1 < t.size(); ++i) {
      if (!out.empty()) out += ' ';
      out += std::to_string(t[i].Kind) + ":" + t[i].Text;
    }
    return out;
  }
  // The first token with this text.
  const CBLTOKEN& Token(const std::string& text) const {
    const TokenList& t = lex.Tokens();
    // The first match wins, so for a text that occurs more than once, such as PIC, the result is
    // the earliest token and its line.
    for (std::size_t i = 0; i < t.size(); ++i)
      if (text == t[i].Text) return t[i];
    ADD_FAILURE() << "no token " << text;
    // A reference has to be returned even when nothing matches; the failure is already recorded,
    // and the first token stands in. The list must hold at least one token for this.
    return t[0];
  }
  std::string LastReport() const { return sink.Lines().empty() ? "" : sink.Lines().back().text; }

  // Declared before lex, so it is destroyed after it: the scanner is given the address of the sink
  // and must not outlive it.
  test::RecordingSink sink;
  CLexCBL lex;
};

// Sources that scan, and the token stream they give.
struct TokenCase {
  // Becomes the last part of the test name, so it must be unique in the table and made of letters,
  // digits and underscores.
  const char* name;
  std::string text;
  std::string tokens;
  ScanOptions options{};
};

void PrintTo(const TokenCase& c, std::ostream* os) { *os << c.name; }

// Fills with blanks up to the width, so text appended to a line padded to 72 starts in column 73.
// A string longer than the width would be cut.
std::string Padded(std::string s, std::size_t width) {
  s.resize(width, ' ');
  return s;
}

class TokenStream : public LineScan, public ::testing::WithParamInterface<TokenCase> {};

// Kinds leaves out the end token, so it is checked here on its own; without these two checks a
// stream with no end token could lose its last real token unseen.
TEST_P(TokenStream, Produces) {
  const TokenCase& c = GetParam();
  ASSERT_TRUE(Scan(c.text, c.options).ok) << LastReport();
  EXPECT_EQ(Kinds(), c.tokens);
  EXPECT_EQ(lex.Tokens().back().Kind, kTokEnd);
  EXPECT_STREQ(lex.Tokens().back().Text, "[EOF]");
}

// A level number gives two tokens, kind 1 and kind 18, and a single digit is filled up to two, so
// "5 A" starts 1:05 18:05. After a missing period the scanner puts in kind 34 instead of 24, and
// the level that follows has kind 1 alone. After TIMES a number on the next line is taken as a
// number, so no period is completed there. In ContinuedLiteralUpToColumn72 the text AB ends in
// column 35, and the literal runs on to column 72, which gives the 37 blanks before CD.
const TokenCase kTokenCases[] = {
    {"SequenceNumbers", "000100 01 REC.\n", "1:01 18:01 2:REC 24:."},
    {"CommentLine", "000100*01 REC.\n000200/PAGE\n000300D 05 X.\n000400-  'CONT'.\n", ""},
    {"LowerCaseKeywords", "       05 a pic x(3) value 'ab'.\n", "1:05 18:05 2:a 3:pic 4:x(3) 8:value 19:ab 24:."},
    {"Redefines", "       05 B REDEFINES A PIC X.\n", "1:05 18:05 2:B 5:REDEFINES 2:A 3:PIC 4:X 24:."},
    {"OccursIndexed", "       05 T OCCURS 3 TIMES INDEXED BY IX.\n",
     "1:05 18:05 2:T 6:OCCURS 18:3 22:TIMES 7:INDEXED 22:BY 2:IX 24:."},
    {"TimesSwallowsTheNextLevel", "       05 T OCCURS 3 TIMES\n       10 A PIC X.\n",
     "1:05 18:05 2:T 6:OCCURS 18:3 22:TIMES 18:10 2:A 3:PIC 4:X 24:."},
    {"CompletedPeriod", "       05 A PIC X(2)\n       05 B PIC 9.\n",
     "1:05 18:05 2:A 3:PIC 4:X(2) 34:. 1:05 2:B 3:PIC 4:9 24:."},
    {"UsagesAndBit", "       05 A PIC S9(7)V99 COMP-3. 05 B PIC 9(4) BINARY. 05 C PIC 1(10) BIT.\n",
     "1:05 18:05 2:A 3:PIC 4:S9(7)V99 17:COMP-3 24:. 1:05 18:05 2:B 3:PIC 4:9(4) 16:BINARY 24:. "
     "1:05 18:05 2:C 3:PIC 4:1(10) 9:BIT 24:."},
    {"MHostSizeMakesBinaryPacked", "       05 A PIC 9(4) COMP-5.\n", "1:05 18:05 2:A 3:PIC 4:9(4) 17:COMP-5 24:.",
     {6, 0, 1, "#"}},
    {"PrintedDecimalPoint", "       05 A PIC ZZ,ZZ9.99.\n", "1:05 18:05 2:A 3:PIC 4:ZZ,ZZ9.99 24:."},
    {"PictureOnTheNextLine", "       05 A PIC\n           X(5).\n", "1:05 18:05 2:A 3:PIC 4:X(5) 24:."},
    {"PicIsTheOptionalWord", "       05 A PIC IS X(5).\n", "1:05 18:05 2:A 3:PIC 4:X(5) 24:."},
    {"StarsInAPicture", "       05 A PIC $***,**9.99. 05 B PIC *(5)9.\n",
     "1:05 18:05 2:A 3:PIC 4:$***,**9.99 24:. 1:05 18:05 2:B 3:PIC 4:*(5)9 24:."},
    {"FloatingComment", "       05 A PIC X. *> the comment\n", "1:05 18:05 2:A 3:PIC 4:X 24:. 33:the comment"},
    {"StarComment", "       05 A PIC X. * note\n", "1:05 18:05 2:A 3:PIC 4:X 24:. 33:note"},
    {"Literals", "       05 A VALUE X'41'. 05 B VALUE NC\"AB\". 05 C VALUE \"IT'S\".\n",
     "1:05 18:05 2:A 8:VALUE 20:41 24:. 1:05 18:05 2:B 8:VALUE 21:AB 24:. 1:05 18:05 2:C 8:VALUE 19:IT'S 24:."},
    {"LiteralEndsOnItsLine", "       05 A PIC X(3) VALUE 'ABC' JUSTIFIED RIGHT.\n       05 B PIC X.\n",
     "1:05 18:05 2:A 3:PIC 4:X(3) 8:VALUE 19:ABC 2:JUSTIFIED 2:RIGHT 24:. 1:05 18:05 2:B 3:PIC 4:X 24:."},
    {"UnclosedLiteralStopsAtTheLineEnd", "       05 A VALUE 'AB\n       05 B PIC X.\n",
     "1:05 18:05 2:A 8:VALUE 19:AB 34:. 1:05 2:B 3:PIC 4:X 24:."},
    {"GreaterThanInALiteral", "       05 A VALUE '>'.\n", "1:05 18:05 2:A 8:VALUE 19:> 24:."},
    {"DecimalValue", "       05 A PIC 9V9 VALUE 12.5.\n", "1:05 18:05 2:A 3:PIC 4:9V9 8:VALUE 18:12.5 24:."},
    {"DecimalValueWithoutInteger", "       05 A PIC V999 VALUE .125. 05 B PIC SV9 VALUE -.5.\n",
     "1:05 18:05 2:A 3:PIC 4:V999 8:VALUE 18:.125 24:. 1:05 18:05 2:B 3:PIC 4:SV9 8:VALUE 18:-.5 24:."},
    {"FloatingPointValues", "       05 A COMP-2 VALUE 1.5E10. 05 B COMP-2 VALUE -2.5e-3.\n",
     "1:05 18:05 2:A 16:COMP-2 8:VALUE 18:1.5E10 24:. 1:05 18:05 2:B 16:COMP-2 8:VALUE 18:-2.5e-3 24:."},
    {"PrintedPointBeforeFloatingSymbols", "       05 A PIC $$,$$$.$$. 05 B PIC ***.**. 05 C PIC X.*> note\n",
     "1:05 18:05 2:A 3:PIC 4:$$,$$$.$$ 24:. 1:05 18:05 2:B 3:PIC 4:***.** 24:. 1:05 18:05 2:C 3:PIC 4:X 24:. 33:note"},
    {"CommasSeparateValues", "       88 V VALUE 1, 2 THRU 5, 1,000.\n",
     "1:88 18:88 2:V 8:VALUE 18:1 18:2 2:THRU 18:5 18:1,000 24:."},
    {"SignedValue", "       05 A PIC S9 VALUE -5.\n", "1:05 18:05 2:A 3:PIC 4:S9 8:VALUE 18:-5 24:."},
    {"DataNameStartingWithDigits", "       05 1ST-NAME PIC X.\n", "1:05 18:05 2:1ST-NAME 3:PIC 4:X 24:."},
    {"SignSeparate", "       05 A PIC S9 SIGN IS LEADING SEPARATE CHARACTER.\n",
     "1:05 18:05 2:A 3:PIC 4:S9 25:SIGN IS LEADING SEPARATE 2:CHARACTER 24:."},
    {"SignWithoutSeparate", "       05 A PIC S9 SIGN TRAILING.\n", "1:05 18:05 2:A 3:PIC 4:S9 27:SIGN TRAILING 24:."},
    {"SignIsLeadingWithoutSeparate", "       05 A SIGN IS LEADING PIC S9(3).\n",
     "1:05 18:05 2:A 26:SIGN IS LEADING 3:PIC 4:S9(3) 24:."},
    {"LeadingAloneOverTwoLines", "       05 A PIC S9 SIGN\n           LEADING.\n", "1:05 18:05 2:A 3:PIC 4:S9 26:SIGN LEADING 24:."},
    {"SignOverTwoLines", "000100     05 A PIC S9 SIGN IS\n000200         TRAILING SEPARATE.\n",
     "1:05 18:05 2:A 3:PIC 4:S9 32:SIGN IS TRAILING SEPARATE 24:."},
    {"SignWithTabsAndAComment", "       05 A PIC S9 SIGN\tIS\n      * remark\n           LEADING\tSEPARATE.\n",
     "1:05 18:05 2:A 3:PIC 4:S9 25:SIGN IS LEADING SEPARATE 24:."},
    {"SkipSign", "       05 #FLD PIC X.\n", "1:05 18:05 2:#FLD 3:PIC 4:X 24:."},
    {"DoubleByteName", "       05 \x8C\xDA\x8B\x71 PIC N(2).\n", "1:05 18:05 2:\x8C\xDA\x8B\x71 3:PIC 4:N(2) 24:."},
    {"ColumnsPastTheLineMaximum",
     Padded("000100 01 REC.", 72) + "ABCDEFGH\n" + Padded("000200 05 A PIC X.", 72) + "IJKLMNOP\n",
     "1:01 18:01 2:REC 24:. 1:05 18:05 2:A 3:PIC 4:X 24:.", {6, 72, 0, "#"}},
    {"ShortBlankLineBeforeSequenceNumbers", "000100 01 REC.\n \n000300 05 A PIC X.\n",
     "1:01 18:01 2:REC 24:. 1:05 18:05 2:A 3:PIC 4:X 24:."},
    {"Directive", "       >>SOURCE FORMAT FIXED\n       01 REC.\n", "33:>SOURCE FORMAT FIXED 1:01 18:01 2:REC 24:."},
    {"OneColumnSequenceArea", "0 01 REC.\n1 05 A PIC X.\n", "1:01 18:01 2:REC 24:. 1:05 18:05 2:A 3:PIC 4:X 24:.",
     {1, 0, 0, "#"}},
    {"SingleDigitLevels", "       1 REC.\n         5 A PIC X. 5 B PIC X.\n",
     "1:01 18:01 2:REC 24:. 1:05 18:05 2:A 3:PIC 4:X 24:. 1:05 18:05 2:B 3:PIC 4:X 24:."},
    {"TabAfterALevelNumber", "       01\tREC.\n           05\tA\tPIC X.\n",
     "1:01 18:01 2:REC 24:. 1:05 18:05 2:A 3:PIC 4:X 24:."},
    {"TabsGoToTheirStops", "\t01  REC.\n\t    05 A PIC X.\n", "1:01 18:01 2:REC 24:. 1:05 18:05 2:A 3:PIC 4:X 24:."},
    {"LevelNumberAtTheLineEnd", "       01\n           REC.\n", "1:01 18:01 2:REC 24:."},
    {"OccursToDependingOn", "       05 T OCCURS 1 TO 10 TIMES DEPENDING ON N.\n",
     "1:05 18:05 2:T 6:OCCURS 18:1 2:TO 18:10 22:TIMES 2:DEPENDING 2:ON 2:N 24:."},
    {"OccursToOnTheNextLine", "       05 T OCCURS 1 TO\n           5 TIMES DEPENDING ON N.\n",
     "1:05 18:05 2:T 6:OCCURS 18:1 2:TO 18:5 22:TIMES 2:DEPENDING 2:ON 2:N 24:."},
    {"ValuesOverTwoLines", "       88 V VALUES 1 2 3\n                   10 20.\n",
     "1:88 18:88 2:V 8:VALUES 18:1 18:2 18:3 18:10 18:20 24:."},
    {"ValueThruOnTheNextLine", "       88 V VALUE 1\n                  5 THRU 9.\n",
     "1:88 18:88 2:V 8:VALUE 18:1 18:5 2:THRU 18:9 24:."},
    {"MissingPeriodBeforeAnEightyEight", "       05 A PIC X VALUE 'Y'\n           88 A-ON VALUE 'Y'.\n",
     "1:05 18:05 2:A 3:PIC 4:X 8:VALUE 19:Y 34:. 1:88 2:A-ON 8:VALUE 19:Y 24:."},
    {"SeveralLiterals", "       88 V VALUE 'A' 'B' THRU 'D'.\n", "1:88 18:88 2:V 8:VALUE 19:A 19:B 2:THRU 19:D 24:."},
    {"DoubledQuotes", "       05 A VALUE 'IT''S'. 05 B VALUE \"SAY \"\"HI\"\"\".\n",
     "1:05 18:05 2:A 8:VALUE 19:IT'S 24:. 1:05 18:05 2:B 8:VALUE 19:SAY \"HI\" 24:."},
    {"NationalAndDoubleByteLiterals", "       05 A VALUE N'AB'. 05 B VALUE G\"CD\".\n",
     "1:05 18:05 2:A 8:VALUE 21:AB 24:. 1:05 18:05 2:B 8:VALUE 21:CD 24:."},
    {"ContinuedLiteral",
     "       05 A PIC X(20) VALUE 'ABCDEFGHIJ\n      * a remark between\n      -    'KLMNO'.\n       05 B PIC X.\n",
     "1:05 18:05 2:A 3:PIC 4:X(20) 8:VALUE 19:ABCDEFGHIJKLMNO 24:. 1:05 18:05 2:B 3:PIC 4:X 24:."},
    {"ContinuedLiteralUpToColumn72",
     Padded("000100     05 A PIC X(70) VALUE 'AB", 72) + "SEQ00001\n" + Padded("000200-    'CD'.", 72) +
         "SEQ00002\n" + Padded("000300     05 B PIC X.", 72) + "SEQ00003\n",
     "1:05 18:05 2:A 3:PIC 4:X(70) 8:VALUE 19:AB" + std::string(37, ' ') + "CD 24:. 1:05 18:05 2:B 3:PIC 4:X 24:.",
     {6, 72, 0, "#"}},
    {"ListingStatements", "       01 REC.\n           EJECT\n       05 A PIC X.\n           SKIP1.\n       05 B PIC X.\n",
     "1:01 18:01 2:REC 24:. 1:05 18:05 2:A 3:PIC 4:X 24:. 1:05 18:05 2:B 3:PIC 4:X 24:."},
};

// Names each instance after its row instead of its index, so that adding a row does not rename the
// others.
INSTANTIATE_TEST_SUITE_P(Cases, TokenStream, ::testing::ValuesIn(kTokenCases),
                         [](const auto& tc) { return std::string(tc.param.name); });

// Sources the scan refuses, and the report lines it leaves (the stage line last).
struct ErrorCase {
  // The reports are given without the source name and without the closing stage line, which are
  // the same for each row; the test adds both. At least one report is needed, because the place
  // check looks up the first.
  const char* name;
  std::string text;
  std::vector<std::string> reports;
  const char* skipSigns = "#";
};

void PrintTo(const ErrorCase& c, std::ostream* os) { *os << c.name; }

class ScanError : public LineScan, public ::testing::WithParamInterface<ErrorCase> {};

TEST_P(ScanError, Reports) {
  const ErrorCase& c = GetParam();
  EXPECT_FALSE(Scan(c.text, {6, 0, 0, c.skipSigns}).ok);
  EXPECT_TRUE(lex.IsAborted());
  // Level 0 lines are progress and are left out. The line that announces a source has level 3, the
  // same as the stage line, so it cannot be told apart by level and is filtered by its text.
  std::vector<std::string> texts;
  for (const auto& l : sink.Lines())
    if (l.level != 0 && l.text.find("の構文解析を開始") == std::string::npos) texts.push_back(l.text);
  // Every error names the source it is about.
  std::vector<std::string> expected;
  for (const std::string& r : c.reports) expected.push_back(r + " [編集されたソースコード(No.01)]");
  expected.push_back("解析中にエラーが発生しました STAGE1");
  EXPECT_EQ(texts, expected);
  // A failed scan must go back to idle, as no later step will reset the stage.
  EXPECT_EQ(lex.StageNo(), kStageIdle);
  // Places count sources from 0, while the text of the report counts them from 1 as No.01.
  EXPECT_EQ(sink.PlaceOf(c.reports.front()).source, 0) << "and carries its place";
}

// The error's place is the source, the line and the byte the scan stopped
// at; the entries read whole before it are kept for the layout.
TEST_F(LineScan, AnErrorInTheTextKeepsTheWholeEntriesBeforeIt) {
  // The length is the byte count with the line feed and without the terminating zero: 19 here.
  lex.AddEditedCode("       01 A PIC X.\n", 19);
  const std::string bad = "       01 REC.\n           05 B PIC X.\n           05 C PIC X = 1.\n";
  lex.AddEditedCode(bad.data(), static_cast<std::uint32_t>(bad.size()));
  EXPECT_FALSE(Run().ok);
  EXPECT_EQ(sink.PlaceOf("3行目23バイト目"), (SourcePlace{1, 2, 22}));
  EXPECT_TRUE(sink.Has("3行目23バイト目に解析不能なエラーを発見 解析を中止しました [編集されたソースコード(No.02)]"));
  ASSERT_TRUE(lex.HasPartialTokens());
  // A, REC and B whole; C stops short, and an end token closes the stream.
  EXPECT_EQ(Kinds(), "1:01 18:01 2:A 3:PIC 4:X 24:. 1:01 18:01 2:REC 24:. 1:05 18:05 2:B 3:PIC 4:X 24:.");
  // Kinds drops the last token whatever it is, so the end token that closes the kept part needs
  // its own check.
  EXPECT_EQ(lex.Tokens()[lex.Tokens().size() - 1].Kind, kTokEnd);

  // Nothing read whole: nothing kept.
  CLexCBL other;
  // The scan stops inside the first entry. A level number has been read by then, but no period, so
  // there is no whole entry to keep.
  other.AddEditedCode("       01 = .\n", 14);
  EXPECT_FALSE(other.Run(6, 0, 0, "#").ok);
  EXPECT_FALSE(other.HasPartialTokens());
}

const ErrorCase kErrorCases[] = {
    {"UnknownCharacter", "       =\n", {"1行目8バイト目に解析不能なエラーを発見 解析を中止しました"}},
    {"UnknownCharacterLater", "       01 REC.\n\n       05 A PIC X = 1.\n",
     {"3行目19バイト目に解析不能なエラーを発見 解析を中止しました"}},
    {"LevelNumberOfThreeDigits", "       001 REC.\n", {"1行目8バイト目に解析不能なエラーを発見 解析を中止しました"}},
    {"SkipSignNotListed", "       05 #FLD PIC X.\n", {"1行目11バイト目に解析不能なエラーを発見 解析を中止しました"}, ""},
    {"NestedCopy", "       01 REC.\n       COPY ABC.\n",
     {"COPY句がネストされています 解析は不可能です", "2行目8バイト目に解析不能なエラーを発見 解析を中止しました"}},
    {"BadIndicator", "      X01 REC.\n", {"標識領域に不正な文字があります"}},
    {"OnlyLineFeeds", "\n\n\n\n\n\n\n\n", {"指定されたソースコードはCOBOLコードでは無い可能性があります"}},
    {"TooSmall", "01 A", {"指定されたソースコードが不正です サイズが小さすぎます",
                          "指定されたソースコードが不正です ソースコードの解析が開始できません"}},
    {"EmptyLiteral", "       05 A VALUE ''.\n", {"1行目19バイト目に解析不能なエラーを発見 解析を中止しました"}},
};

INSTANTIATE_TEST_SUITE_P(Cases, ScanError, ::testing::ValuesIn(kErrorCases),
                         [](const auto& tc) { return std::string(tc.param.name); });

// With nothing registered there is no source to name, so these lines carry no name in brackets,
// unlike the errors in the table above.
TEST_F(LineScan, NoSourceRegistered) {
  EXPECT_FALSE(Run().ok);
  EXPECT_TRUE(lex.IsAborted());
  EXPECT_EQ(sink.Lines(), (std::vector<test::Line>{{0, "構文解析開始..."},
                                                   {2, "解析するソースコードの指定がありません"},
                                                   {3, "解析中にエラーが発生しました STAGE1"}}));
}

// The file is refused before its scan is announced, so no line says that its scan starts. Both
// refusals name the file by its path.
TEST_F(LineScan, EmptyFileIsRefused) {
  test::TempDir dir;
  const std::string empty = dir.Write("empty.cpy", "");
  lex.AddFile(test::NativePath(empty));
  EXPECT_FALSE(Run().ok);
  const std::string named = " [" + dir.File("empty.cpy") + "]";
  EXPECT_EQ(sink.Texts(), (std::vector<std::string>{"構文解析開始...", "指定されたソースコードが不正です サイズが0Byteです" + named,
                                                    "指定されたソースコードが不正です ソースコードの解析が開始できません" + named,
                                                    "解析中にエラーが発生しました STAGE1"}));
}

// One file is registered twice, the second time with a display name that takes the place of its
// path in the report. The number of the edited source counts all sources, so it is No.02 although
// it is the first edited one.
TEST_F(LineScan, ReportsOfASuccessfulRun) {
  test::TempDir dir;
  std::string path = dir.Write("rec.cpy", "       01 REC.\n");
  lex.AddFile(test::NativePath(path));
  lex.AddEditedCode("       05 A PIC X.\n", 19);
  lex.AddFile(test::NativePath(path), "screen.smd", kSourceForm);
  EXPECT_TRUE(Run().ok);
  EXPECT_FALSE(lex.IsAborted());
  EXPECT_EQ(sink.Lines(), (std::vector<test::Line>{{0, "構文解析開始..."},
                                                   {3, "[" + path + "]の構文解析を開始"},
                                                   {3, "[編集されたソースコード(No.02)]の構文解析を開始"},
                                                   {3, "[screen.smd]の構文解析を開始"},
                                                   {0, "構文解析完了"}}));
}

// With no line maximum, text in columns 73-80 is one counted finding for the
// whole run, naming the first such line; a maximum set turns it off.
TEST_F(LineScan, TextPastColumn72IsOneFinding) {
  // Padding to 72 puts ABC00010 in columns 73 to 80, where identification text usually stands.
  const std::string lines = Padded("000100 01 REC.", 72) + "ABC00010\n" + Padded("000200 05 F PIC X.", 72) + "ABC00020\n";
  // The first source has nothing past column 72. The two after it hold four such lines between
  // them, yet one finding is counted, with the line number 1 taken within its own source.
  lex.AddEditedCode("       01 FIRST.\n", 17);
  lex.AddEditedCode(lines.data(), static_cast<std::uint32_t>(lines.size()));
  lex.AddEditedCode(lines.data(), static_cast<std::uint32_t>(lines.size()));
  ASSERT_TRUE(Run().ok);
  EXPECT_EQ(lex.FindingCount(), 1);
  EXPECT_EQ(sink.TextsAt(9), (std::vector<std::string>{"ソースコード確認 [編集されたソースコード] 1行目の73桁目以降に"
                                                         "文字があります ソースコードの有効桁数を72桁にしてください"}));

  // The sources are still registered, so the same text is scanned again, and the count must start
  // from 0 instead of keeping the 1 of the run before.
  sink.Clear();
  ASSERT_TRUE(Run({6, 72, 0, "#"}).ok);
  EXPECT_EQ(lex.FindingCount(), 0);
  EXPECT_TRUE(sink.TextsAt(9).empty());
  // The maximum does not have to be 72: with 80 the columns 73 to 80 lie within the line, and
  // there is still no finding.
  ASSERT_TRUE(Run({6, 80, 0, "#"}).ok);
  EXPECT_EQ(lex.FindingCount(), 0);
}

TEST_F(LineScan, TextPastColumn72CountsWhenTheScanFails) {
  // The equals sign lands in column 73 and stops the scan. The finding must survive this failure,
  // since it tells the user the likely cause.
  EXPECT_FALSE(Scan(Padded("       01 REC.", 72) + "=2345678\n").ok);
  EXPECT_EQ(lex.FindingCount(), 1);
  EXPECT_TRUE(lex.TextPastColumn72());
}

// The test works on bytes, with a double-byte character as two columns: 70 columns and 2 bytes end
// exactly at 72. In the second scan two single-byte kana start at 73, so they do count.
TEST_F(LineScan, BlanksAndKanaPastColumn72) {
  // Blanks, a carriage return and a double-byte character that ends in column 72 are no text past it.
  EXPECT_TRUE(Scan(Padded("       01 REC.", 70) + "\x82\xa0" + "   \r\n").ok);
  EXPECT_EQ(lex.FindingCount(), 0);
  // Takes out the first source; otherwise the next scan would read both.
  lex.RemoveAll();
  EXPECT_FALSE(Scan(Padded("       01 REC.", 72) + "\xb1\xb2\n").ok);  // half-width kana in 73-74 stop the scan
  EXPECT_EQ(lex.FindingCount(), 1);
}

// The first source ends without a period after PIC X. A level number in a new source does not
// complete it, unlike one on a new line of the same source, so no kind 34 token appears.
TEST_F(LineScan, LinesRestartPerSourceAndAnOpenEntryRunsOn) {
  lex.AddEditedCode("       01 REC.\n       05 A PIC X\n", 33);
  lex.AddEditedCode("\n       05 B PIC X.\n", 20);
  ASSERT_TRUE(Run().ok);
  // The new source starts after a period: no completed period, the entries run together.
  EXPECT_EQ(Kinds(), "1:01 18:01 2:REC 24:. 1:05 18:05 2:A 3:PIC 4:X 1:05 18:05 2:B 3:PIC 4:X 24:.");
  const CBLTOKEN& b = Token("B");
  EXPECT_EQ(b.SourceNo, 1);
  // Each source counts its own lines from 0. The blank line before B raises the physical line to 1
  // but not the logical one.
  EXPECT_EQ(b.PhyLine, 1u);
  EXPECT_EQ(b.LogLine, 0u);
  const CBLTOKEN& end = lex.Tokens().back();
  // The end token belongs to no source, hence -1. Its lines are those reached after the last line
  // feed of the last source.
  EXPECT_EQ(end.SourceNo, -1);
  EXPECT_EQ(end.PhyLine, 2u);
  EXPECT_EQ(end.LogLine, 1u);
}

TEST_F(LineScan, PhysicalAndLogicalLinesWithCrLf) {
  ASSERT_TRUE(Scan("       01 REC.\r\n\r\n\r\n       05 A PIC X.\r\n       05 B\r\n         PIC X.\r\n").ok);
  EXPECT_EQ(Token("A").PhyLine, 3u);
  EXPECT_EQ(Token("A").LogLine, 1u);
  EXPECT_EQ(Token("B").PhyLine, 4u);
  EXPECT_EQ(Token("PIC").PhyLine, 3u);
  EXPECT_EQ(lex.Tokens().back().PhyLine, 6u);
}

TEST_F(LineScan, SignPhraseOverLinesKeepsTheLineCount) {
  ASSERT_TRUE(Scan("000100     05 A PIC S9 SIGN IS\n000200         LEADING SEPARATE.\n000300     05 B PIC X.\n").ok);
  EXPECT_EQ(Token("SIGN IS LEADING SEPARATE").PhyLine, 0u);
  EXPECT_EQ(Token("B").PhyLine, 2u);
  EXPECT_EQ(Token("B").LogLine, 1u);
}

TEST_F(LineScan, LevelAfterCompletedPeriodCarriesTheNewLogicalLine) {
  ASSERT_TRUE(Scan("       01 REC.\n       05 A PIC X(2)\n       05 B PIC 9.\n").ok);
  const TokenList& t = lex.Tokens();
  // The search has no other end than the token it looks for, so the source must hold an entry
  // without its period, here A.
  std::size_t completed = 0;
  while (t[completed].Kind != kTokCompletedPeriod) ++completed;
  EXPECT_EQ(t[completed].LogLine, 1u);
  EXPECT_EQ(t[completed + 1].Kind, kTokLevel);
  EXPECT_EQ(t[completed + 1].LogLine, 2u);
}

// Reports come at whole hundreds, so 250 entries give two and the last fifty give none.
TEST_F(LineScan, ProgressEveryHundredStatements) {
  std::string text;
  for (int i = 0; i < 250; ++i) text += "       05 A PIC X.\n";
  ASSERT_TRUE(Scan(text).ok);
  std::vector<std::string> progress;
  for (const auto& l : sink.Lines())
    if (l.text.find("行目を完了") != std::string::npos) progress.push_back(l.text);
  EXPECT_EQ(progress, (std::vector<std::string>{"構文解析 100行目を完了", "構文解析 200行目を完了"}));
}

TEST_F(LineScan, LongTextsAreCutToTheTokenSize) {
  std::string word(140, 'W');
  // One x and 127 c fill the 128 bytes a token text can hold, so the double-byte character starts
  // just past the limit and must be left out whole, with no half of it in the text.
  std::string comment = "x" + std::string(127, 'c') + "\x82\xA0" + "tail";  // a double-byte character at 128
  ASSERT_TRUE(Scan("       05 " + word + " PIC X. *>" + comment + "\n").ok);
  // Index 2 is the name, after the two tokens of the level number; its 140 letters are cut to 128.
  EXPECT_EQ(lex.Tokens()[2].Length, 128);
  EXPECT_EQ(std::string(lex.Tokens()[2].Text), std::string(128, 'W'));
  // The comment is the last token before the end token.
  const CBLTOKEN& c = lex.Tokens()[lex.Tokens().size() - 2];
  EXPECT_EQ(c.Kind, kTokComment);
  EXPECT_EQ(c.Length, 128);
  EXPECT_EQ(std::string(c.Text), "x" + std::string(127, 'c'));
}

// The list ends at the blank, so "$@ #" allows $ and @ but not the # behind the blank.
TEST_F(LineScan, SkipSignsStopAtTheFirstBlank) {
  ASSERT_TRUE(Scan("       05 @A PIC X.\n", {6, 0, 0, "$@ #"}).ok);
  EXPECT_STREQ(lex.SkipSigns(), "$@");
}

TEST_F(LineScan, AbortFromAReportStopsTheScan) {
  // A sink that raises the flag, as a cancel from the other thread would.
  struct CancellingSink : IReportSink {
    CLexCBL* lex = nullptr;
    int Report(const char* text, int, int) override {
      // The flag is raised from inside a report, while the scan is still running, so the scanner
      // has to look at it between statements and not just at the start.
      if (std::string(text).find("100行目") != std::string::npos) lex->RaiseAbort();
      return 0;
    }
  } cancel;
  cancel.lex = &lex;
  // Replaces the recording sink of the fixture for this test, so nothing is recorded here.
  lex.SetSink(&cancel);
  std::string text;
  for (int i = 0; i < 300; ++i) text += "       05 A PIC X.\n";
  EXPECT_FALSE(Scan(text).ok);
  EXPECT_LT(lex.Tokens().size(), 700u);
}

TEST_F(LineScan, OutOfMemory) {
  lex.AddEditedCode("       01 REC.\n", 15);
  // The number is how many allocations still succeed, so with 0 the very first one fails and the
  // source cannot be opened for scanning.
  heap::FailAllocAfter(0);
  EXPECT_FALSE(Run().ok);
  // Index 0 is the line that announces the scan, so the errors start at index 1, the cause before
  // the general refusal.
  EXPECT_EQ(sink.Texts()[1], "メモリ不足が発生しています");
  EXPECT_EQ(sink.Texts()[2], "指定されたソースコードが不正です ソースコードの解析が開始できません [編集されたソースコード(No.01)]");

  // The source is still registered, so the second run needs just a cleared sink and a new failure
  // point. This failure comes during the scan itself, and the run must still end with the stage
  // line.
  sink.Clear();
  heap::FailAllocAfter(1);  // the working text succeeds, the first token block fails
  EXPECT_FALSE(Run().ok);
  EXPECT_TRUE(sink.Has("メモリ不足が発生しています"));
  EXPECT_EQ(sink.Lines().back(), (test::Line{3, "解析中にエラーが発生しました STAGE1"}));
}

}  // namespace
}  // namespace rosk
