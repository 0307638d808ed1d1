/*
 * Tests the step that turns the fields of a FORM read into COBOL record definitions, from a single
 * formatted line up to the written file. The table tests pass hand-made fields straight to
 * FormatCobolLine and compare the columns. The fixture tests build a FORM image, read it from disk
 * and only then call WriteCobol, because writing is refused without a complete read. The last
 * tests hand the written file to the lexer and compare its tokens. A recording sink collects the
 * reported lines, so the tests can check messages as well as results.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/lex_cbl.h"
#include "form/ana_form.h"
#include "support/form_builder.h"
#include "support/test_support.h"

namespace rosk {
namespace {

using test::FormBuilder;
using test::Line;

// An occurs of 0 stands for an item that does not repeat; its line then carries no OCCURS clause.
FORMFIELD Field(std::uint8_t level, const char* name, std::uint16_t attribute, std::uint16_t length,
                std::uint16_t occurs = 0) {
  FORMFIELD f{};
  f.LevelNo = level;
  // Same indents as the reader makes: 0 for level 0, 1 for level 1, otherwise the level plus 3, so
  // level 5 gets 8 and level 100 gets 103.
  f.Indent = level == 1 ? 1 : (level == 0 ? 0 : level + 3);
  // The struct starts zeroed and the last byte is held back, so a name that fills the array is
  // still terminated.
  std::strncpy(f.Name, name, sizeof f.Name - 1);
  f.Attribute = attribute;
  f.Length = length;
  f.Occurs = occurs;
  return f;
}

// `head` padded with blanks so that what follows starts in column 40.
std::string At40(std::string head) {
  // resize also cuts a longer head, so the cases whose name runs past column 38 spell their blanks
  // out by hand.
  head.resize(39, ' ');
  return head;
}

struct LineCase {
  const char* name;
  FORMFIELD field;
  std::string line;  // without ".\r\n"
  // Set where the attribute has no picture: the line is still made, with %ERROR% in the picture's
  // place.
  bool reportsUnknownAttribute = false;
};

// GoogleTest picks this up for failure messages, which then show the case name instead of the raw
// bytes of the struct.
void PrintTo(const LineCase& c, std::ostream* os) { *os << c.name; }

class CobolLine : public ::testing::TestWithParam<LineCase> {};

TEST_P(CobolLine, IsLaidOutInColumns) {
  const LineCase& c = GetParam();
  test::RecordingSink sink;
  CAnaForm form;
  form.SetSink(&sink);
  char line[kCobolLineSize];
  // Filled with a visible letter, so a position the formatter leaves unset shows up in the
  // comparison.
  std::memset(line, 'Z', sizeof line);
  ASSERT_EQ(form.FormatCobolLine(c.field, line), 1);
  EXPECT_EQ(std::string(line), c.line + ".\r\n");
  if (c.reportsUnknownAttribute)
    EXPECT_EQ(sink.Lines(), (std::vector<Line>{{3, "項目種別判別不能ｴﾗｰ"}}));
  else
    EXPECT_TRUE(sink.Lines().empty());
}

// The clause starts in column 40 if at least one blank fits before it, otherwise four blanks
// follow the name. At level 17 the head is 6 + 20 + 2 + 2 + 8 = 38 characters, so one blank is
// enough; at level 18 it is 39 and the four blanks apply. The level and its blanks take four
// places, which leaves one blank after 100. A national length counts bytes, two per character: 10
// gives N(05) and 9 gives N(04).
const LineCase kLineCases[] = {
    {"Level01Group", Field(1, "CUSTREC", kFormGroup, 0), "000000 01  CUSTREC"},
    {"Alphanumeric", Field(2, "NAME", kFormAlphanumeric, 20), At40("000000     02  NAME") + "PIC X(20)"},
    {"NumericTwoDigits", Field(2, "QTY", kFormNumeric, 5), At40("000000     02  QTY") + "PIC 9(05)"},
    {"NumericThreeDigits", Field(1, "BIG", kFormNumeric, 120), At40("000000 01  BIG") + "PIC 9(120)"},
    {"NationalHalvesItsLength", Field(3, "KANJI", kFormNational, 10), At40("000000      03  KANJI") + "PIC N(05)"},
    {"NationalOddLengthRoundsDown", Field(3, "KANJI", kFormNational, 9), At40("000000      03  KANJI") + "PIC N(04)"},
    {"GroupWithOccurs", Field(5, "LINES", kFormGroup, 0, 3), At40("000000        05  LINES") + "OCCURS 3 TIMES"},
    {"ItemWithOccurs", Field(10, "CELL", kFormAlphanumeric, 3, 12),
     At40("000000             10  CELL") + "PIC X(03)  OCCURS 12 TIMES"},
    {"NameReachingColumn40", Field(19, "ABCDEFGH", kFormAlphanumeric, 1),
     "000000" + std::string(22, ' ') + "19  ABCDEFGH    PIC X(01)"},
    {"NameEndingInColumn39", Field(18, "ABCDEFGH", kFormAlphanumeric, 1),
     "000000" + std::string(21, ' ') + "18  ABCDEFGH    PIC X(01)"},
    {"NameEndingInColumn38", Field(17, "ABCDEFGH", kFormAlphanumeric, 1),
     "000000" + std::string(20, ' ') + "17  ABCDEFGH PIC X(01)"},
    {"NameCutAtItsFirstBlank", Field(2, "AB CD", kFormAlphanumeric, 4), At40("000000     02  AB") + "PIC X(04)"},
    {"PaddedNameFromTheFile", Field(1, "NAME    ", kFormAlphanumeric, 4), At40("000000 01  NAME") + "PIC X(04)"},
    {"DoubleByteName", Field(1, "\x8C\xDA\x8B\x71", kFormNational, 4), At40("000000 01  \x8C\xDA\x8B\x71") + "PIC N(02)"},
    {"EmptyName", Field(1, "", kFormGroup, 0), "000000 01  "},
    {"ThreeDigitLevel", Field(100, "X", kFormAlphanumeric, 1), "000000" + std::string(103, ' ') + "100 X    PIC X(01)"},
    {"LevelZeroHasNoIndent", Field(0, "X", kFormAlphanumeric, 1), At40("00000000  X") + "PIC X(01)"},
    {"UnknownAttribute", Field(1, "X", 7, 1), At40("000000 01  X") + "%ERROR%", true},
    {"UnknownAttributeWithOccurs", Field(1, "X", 7, 1, 2), At40("000000 01  X") + "%ERROR%  OCCURS 2 TIMES", true},
};

INSTANTIATE_TEST_SUITE_P(Cases, CobolLine, ::testing::ValuesIn(kLineCases),
                         [](const auto& tc) { return std::string(tc.param.name); });

TEST(CobolLineLimit, ALineMustLeaveRoomForItsTerminator) {
  CAnaForm form;
  char line[kCobolLineSize];
  // "000000", the indentation, "01", two blanks and "A" make 11 + indent characters.
  FORMFIELD f = Field(1, "A", kFormGroup, 0);
  // The line is then 1020 characters, and the period, CR and LF bring it to 1023, which leaves one
  // byte of the buffer for the terminating zero.
  f.Indent = 1020 - 11;
  ASSERT_EQ(form.FormatCobolLine(f, line), 1);
  EXPECT_EQ(std::strlen(line), kCobolLineSize - 1);
  // The level starts after 6 + 1009 = 1015 characters.
  EXPECT_EQ(std::string(line).substr(1015), "01  A.\r\n");
  // One more blank would push the terminating zero out of the buffer, so the call must return 0
  // rather than a shortened line.
  f.Indent += 1;
  EXPECT_EQ(form.FormatCobolLine(f, line), 0);

  FORMFIELD item = Field(1, "A", kFormAlphanumeric, 1, 9);
  // The head alone fits with 1011 characters, but four blanks and "PIC X(01)" make 1024, so the
  // limit has to be checked for the clauses too.
  item.Indent = 1000;
  EXPECT_EQ(form.FormatCobolLine(item, line), 0);
}

// Holds one form object and the files it reads and writes. A test calls ReadFile first and Write
// afterwards.
class WriteCobol : public ::testing::Test {
 protected:
  WriteCobol() { form.SetSink(&sink); }

  // The assertions end only this helper, not the calling test. The sink is cleared at the end so
  // that a test sees just the lines of the write.
  void ReadFile(const test::FormFile& f) {
    path = dir.Write("T.smd", f.bytes);
    ASSERT_TRUE(form.ReadForm(test::NativePath(path)).ok);
    ASSERT_TRUE(form.IsComplete());
    sink.Clear();
  }
  // Returns a value, so it can only use EXPECT: after a failed write the test still goes on. The
  // path stays in `out` for later checks.
  std::string Write(const std::string& name = "out.cbl") {
    out = dir.File(name);
    EXPECT_TRUE(form.WriteCobol(test::NativePath(out)).ok);
    return test::ReadAll(out);
  }

  test::TempDir dir;
  // Declared before the form that points to it, so it is destroyed after the form.
  test::RecordingSink sink;
  CAnaForm form;
  std::string path;
  std::string out;
};

TEST_F(WriteCobol, WritesOneLinePerFieldEndedByPeriodCrLf) {
  ReadFile(FormBuilder().Record(1, "CUSTREC", 16, 0).Record(2, "NAME", 0, 20).Record(2, "QTY", 1, 5).Build());
  EXPECT_EQ(Write(), "000000 01  CUSTREC.\r\n" + At40("000000     02  NAME") + "PIC X(20).\r\n" +
                         At40("000000     02  QTY") + "PIC 9(05).\r\n");
  EXPECT_FALSE(form.IsAborted());
  // The exact list also proves that a good run reports nothing besides its start and end lines.
  EXPECT_EQ(sink.Lines(), (std::vector<Line>{{0, "FORMからCOBOLソースコード生成開始..."},
                                             {0, "FORMからCOBOLソースコード生成完了"}}));
  EXPECT_EQ(form.OutputPath(), out);
  EXPECT_EQ(form.StageNo(), kStageIdle);
}

TEST_F(WriteCobol, RunsAgainFromTheSameReadAndReplacesTheFile) {
  ReadFile(FormBuilder().Item("A", '!', 2).Build());
  test::TempDir other;
  // Much longer than the new text, so leftovers would show if the file were overwritten without
  // being cut to its new length.
  other.Write("again.cbl", std::string(5000, 'x'));
  out = other.File("again.cbl");
  // There is no read between the runs: the first write must leave the fields and the completed
  // state as they were.
  for (int run = 0; run < 2; ++run) {
    EXPECT_TRUE(form.WriteCobol(test::NativePath(out)).ok);
    EXPECT_FALSE(form.IsAborted());
  }
  EXPECT_EQ(test::ReadAll(out), At40("000000 01  A") + "PIC X(02).\r\n");
}

TEST_F(WriteCobol, EmptyRecordTableGivesAnEmptyFile) {
  test::FormFile f = FormBuilder().Record(1, "R", 16, 0).Build();
  // Clears the mark of the first record entry, so the table ends before it. The read still
  // completes, with no fields.
  f.PutByte(f.recordTable, 0);
  ReadFile(f);
  EXPECT_EQ(Write(), "");
  EXPECT_TRUE(std::filesystem::exists(out));
  EXPECT_FALSE(form.IsAborted());
}

TEST_F(WriteCobol, IsRefusedAfterAFailedRead) {
  ReadFile(FormBuilder().Item("A", '!', 2).Build());
  // One byte is too short for a header. This failed read must also cancel the permission to write
  // that the good read before it gave.
  form.ReadFormImage("bad.smd", "x", 1);
  // Drops the lines of the failed read, so the list below holds only those of the refused write.
  sink.Clear();
  EXPECT_FALSE(form.WriteCobol(test::NativePath(dir.File("never.cbl"))).ok);
  EXPECT_TRUE(form.IsAborted());
  // The refusal has to come before the output is opened, or an empty file would be left behind.
  EXPECT_FALSE(std::filesystem::exists(dir.File("never.cbl")));
  EXPECT_EQ(sink.Lines(), (std::vector<Line>{{3, "FORMの解析が完了していません"}, {3, "解析中にエラーが発生しました STAGE4"}}));
}

TEST_F(WriteCobol, OnAFreshStageIsRefused) {
  EXPECT_FALSE(form.WriteCobol(test::NativePath(dir.File("never.cbl"))).ok);
  EXPECT_TRUE(sink.Has("FORMの解析が完了していません"));
}

TEST_F(WriteCobol, OutputThatCannotBeCreatedIsReported) {
  ReadFile(FormBuilder().Item("A", '!', 2).Build());
  EXPECT_FALSE(form.WriteCobol(test::NativePath(dir.File("no-such-folder/out.cbl"))).ok);
  EXPECT_TRUE(form.IsAborted());
  // The output path is set only for a file that could be opened, so a caller can't take a failed
  // one for a result.
  EXPECT_STREQ(form.OutputPath(), "");
  EXPECT_EQ(sink.Lines().back(), (Line{3, "解析中にエラーが発生しました STAGE4"}));
  EXPECT_EQ(sink.Lines()[sink.Lines().size() - 2], (Line{2, "出力ﾌｧｲﾙｵｰﾌﾟﾝｴﾗｰ"}));
}

TEST_F(WriteCobol, FailedWriteIsReported) {
#ifdef _WIN32
  GTEST_SKIP() << "needs a device that refuses writes";
#else
  if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
  ReadFile(FormBuilder().Item("A", '!', 2).Build());
  // Opening this device works and writing to it fails for lack of space, which reaches the write
  // error rather than the open error.
  EXPECT_FALSE(form.WriteCobol(test::NativePath("/dev/full")).ok);
  EXPECT_TRUE(form.IsAborted());
  EXPECT_EQ(sink.Lines()[sink.Lines().size() - 2], (Line{2, "ﾌｧｲﾙ出力ｴﾗｰ"}));
#endif
}

TEST_F(WriteCobol, UnknownAttributeIsReportedAndGenerationGoesOn) {
  // The code '$' has no picture. The item after it shows that the loop goes on to the next field.
  ReadFile(FormBuilder().Item("A", '$', 2).Item("B", '!', 1).Build());
  std::string text = Write();
  EXPECT_FALSE(form.IsAborted());
  EXPECT_EQ(text, At40("000000 01  A") + "%ERROR%.\r\n" + At40("000000 01  B") + "PIC X(01).\r\n");
  EXPECT_TRUE(sink.Has("項目種別判別不能ｴﾗｰ"));
}

// The generated text goes through the syntax stage like any registered source.
std::string TokensOf(const std::string& cobolPath, const std::string& label) {
  test::RecordingSink sink;
  CLexCBL lex;
  lex.SetSink(&sink);
  EXPECT_EQ(lex.AddFile(test::NativePath(cobolPath), label.c_str(), kSourceForm), 0);
  // The message is guarded because back() must not be called on an empty list.
  EXPECT_TRUE(lex.Run(6, 0, 0, "#").ok) << (sink.Lines().empty() ? "" : sink.Lines().back().text);
  EXPECT_EQ(lex.Source(0)->SourceKind, kSourceForm);
  EXPECT_EQ(lex.Source(0)->Label, label);
  std::string kinds;
  const TokenList& t = lex.Tokens();
  // Leaves out the last token of the list. Adding to i instead of subtracting from size() keeps an
  // empty list from wrapping round.
  for (std::size_t i = 0; i + 1 < t.size(); ++i) {
    if (!kinds.empty()) kinds += ' ';
    kinds += std::to_string(t[i].Kind) + ":" + t[i].Text;
  }
  return kinds;
}

TEST_F(WriteCobol, RecordDefinitionsScanAsCobolEntries) {
  ReadFile(FormBuilder()
               .Record(1, "CUSTREC", 16, 0)
               .Record(5, "NAME", 0, 20)
               .Record(5, "LINES", 16, 0, 3)
               .Record(10, "QTY", 1, 5)
               .Record(10, "MEMO", 2, 10, 2)
               .Build());
  Write();
  // Each entry opens with its level twice, as kind 1 and again as kind 18. MEMO has 10 bytes and
  // so scans as N(05).
  EXPECT_EQ(TokensOf(out, path),
            "1:01 18:01 2:CUSTREC 24:. "
            "1:05 18:05 2:NAME 3:PIC 4:X(20) 24:. "
            "1:05 18:05 2:LINES 6:OCCURS 18:3 22:TIMES 24:. "
            "1:10 18:10 2:QTY 3:PIC 4:9(05) 24:. "
            "1:10 18:10 2:MEMO 3:PIC 4:N(05) 6:OCCURS 18:2 22:TIMES 24:.");
}

TEST_F(WriteCobol, ItemTableScansAsLevel01Entries) {
  // The second name is double-byte and ends in 0x71, the code of an ASCII letter; it must still
  // come out as one word.
  ReadFile(FormBuilder().Item("CODE", '"', 6).Item("\x8C\xDA\x8B\x71", '#', 20).Item("NOTE", '!', 30).Build());
  Write();
  EXPECT_EQ(TokensOf(out, path),
            "1:01 18:01 2:CODE 3:PIC 4:9(06) 24:. "
            "1:01 18:01 2:\x8C\xDA\x8B\x71 3:PIC 4:N(10) 24:. "
            "1:01 18:01 2:NOTE 3:PIC 4:X(30) 24:.");
}

}  // namespace
}  // namespace rosk
