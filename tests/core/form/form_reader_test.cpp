/*
 * Tests the reader that turns a FORM image into a list of fields, mostly from bytes in memory and
 * in a few cases from disk. A builder makes a valid file, a test may patch or cut it, and the
 * fixture reads it and compares fields, state and reported lines. A refused file must end with its
 * own error line and then exactly one stage line. Further tests cut files at each length, make
 * allocation or freeing fail, and cancel the read from inside a report. Since the stage lines are
 * counted, the sink has to be cleared between reads.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "form/ana_form.h"
#include "support/form_builder.h"
#include "support/test_support.h"
#include "util/heap.h"

namespace rosk {
namespace {

using test::FormBuilder;
using test::FormFile;
using test::Line;

const Line kStageLine{3, "解析中にエラーが発生しました STAGE3"};

// Shared by the plain and the parameterised tests. A test can read several times with the same
// form, which also checks that each read starts afresh.
class FormRead : public ::testing::Test {
 protected:
  FormRead() { form.SetSink(&sink); }
  // The heap switches are global and would carry over into later tests. This body runs before the
  // members are destroyed, so the form releases its memory with normal freeing.
  ~FormRead() override {
    heap::FailAllocAfter(-1);
    heap::RefuseFrees(false);
  }

  // Reads straight from memory; the name serves only as the reported path.
  StageResult Read(const FormFile& f) { return form.ReadFormImage("T.smd", f.bytes.data(), f.bytes.size()); }

  // "level/indent/name/length/attribute/occurs" of every field read.
  std::vector<std::string> Fields() const {
    std::vector<std::string> out;
    // Names come out as stored, padded with blanks: six characters from the item table, eight from
    // record definitions.
    for (const FORMFIELD* f : form.Fields())
      out.push_back(std::to_string(f->LevelNo) + "/" + std::to_string(f->Indent) + "/" + f->Name + "/" +
                    std::to_string(f->Length) + "/" + std::to_string(f->Attribute) + "/" + std::to_string(f->Occurs));
    return out;
  }
  // Counts over the whole sink, so a stage line left from an earlier read would be included.
  int StageLines() const {
    int n = 0;
    for (const Line& l : sink.Lines()) n += l == kStageLine ? 1 : 0;
    return n;
  }
  // The error line and the stage line a refused file ends with.
  void ExpectRefused(const Line& error) {
    EXPECT_TRUE(form.IsAborted());
    EXPECT_FALSE(form.IsComplete());
    EXPECT_EQ(form.StageNo(), kStageIdle);
    EXPECT_EQ(StageLines(), 1);
    // Keeps the index below from wrapping round when fewer than two lines were reported.
    ASSERT_GE(sink.Lines().size(), 2u);
    EXPECT_EQ(sink.Lines()[sink.Lines().size() - 2], error);
    EXPECT_EQ(sink.Lines().back(), kStageLine);
  }

  test::RecordingSink sink;
  CAnaForm form;
};

TEST_F(FormRead, ItemTableGivesOneLevel01FieldPerItemInTableOrder) {
  FormFile f = FormBuilder().Item("CODE", '"', 5).Item("NAME", '!', 20).Item("KANA", '#', 10).Item("RAW", '$', 3).Build();
  EXPECT_TRUE(Read(f).ok);
  EXPECT_FALSE(form.IsAborted());
  EXPECT_TRUE(form.IsComplete());
  // The item codes '!', '"' and '#' become attributes 0, 1 and 2. An unknown code is kept as its
  // own byte value, so '$' shows as 36, and the read still succeeds.
  EXPECT_EQ(Fields(), (std::vector<std::string>{"1/1/CODE  /5/1/0", "1/1/NAME  /20/0/0", "1/1/KANA  /10/2/0",
                                                "1/1/RAW   /3/36/0"}));
  EXPECT_EQ(sink.Texts(), (std::vector<std::string>{"FORM解析開始...", "ﾌｧｲﾙ読込み完了", "ﾍｯﾀﾞ部取得", "ﾍｯﾀﾞﾁｪｯｸ",
                                                    "レコード定義情報無し", "FORM解析完了"}));
  for (const Line& l : sink.Lines()) EXPECT_EQ(l.level, 0) << l.text;
  EXPECT_EQ(form.FileSize(), f.bytes.size());
  EXPECT_STREQ(form.FormPath(), "T.smd");
}

TEST_F(FormRead, RecordDefinitionsGiveLevelsIndentsAndOccurs) {
  FormFile f = FormBuilder()
                   .Item("IGNORE", '!', 9)  // the item table is not read when record definitions exist
                   .Record(1, "CUSTREC", 16, 0)
                   .Record(5, "NAME", 0, 20)
                   .Record(5, "LINES", 16, 0, 3)
                   .Record(10, "QTY", 1, 5)
                   .Record(0, "ZERO", 2, 4)
                   .Record(255, "DEEP", 0, 1)
                   .Build();
  EXPECT_TRUE(Read(f).ok);
  EXPECT_TRUE(form.IsComplete());
  // Record attributes are taken over unchanged. The indent is the level plus 3 except at levels 0
  // and 1, and level 255 gives 258, which no longer fits in one byte.
  EXPECT_EQ(Fields(), (std::vector<std::string>{"1/1/CUSTREC /0/16/0", "5/8/NAME    /20/0/0", "5/8/LINES   /0/16/3",
                                                "10/13/QTY     /5/1/0", "0/0/ZERO    /4/2/0", "255/258/DEEP    /1/0/0"}));
  EXPECT_TRUE(sink.Has("レコード定義情報解析"));
}

TEST_F(FormRead, RecordTableEndsAtAnEntryNotMarked24OrAtTheEndOfTheFile) {
  FormFile unmarked = FormBuilder().Record(1, "REC", 16, 0).Record(5, "A", 0, 2).Build();
  // Without the mark 24 the table ends at its first entry. That is a complete read with no fields,
  // whereas an item table without items is refused.
  unmarked.PutByte(unmarked.recordTable, 23);
  EXPECT_TRUE(Read(unmarked).ok);
  EXPECT_TRUE(form.IsComplete());
  EXPECT_TRUE(form.Fields().empty());

  FormFile second = FormBuilder().Record(1, "REC", 16, 0).Record(5, "A", 0, 2).Build();
  // Clears the mark of the second entry only, so the first one is kept.
  second.PutByte(second.recordTable + FormBuilder::kRecordEntrySize, 0);
  EXPECT_TRUE(Read(second).ok);
  EXPECT_EQ(Fields(), (std::vector<std::string>{"1/1/REC     /0/16/0"}));

  // Here no end entry follows: the last record finishes exactly at the end of the file, which ends
  // the table just as well.
  FormFile atEnd = FormBuilder().Record(1, "REC", 16, 0).Record(5, "A", 0, 2).NoRecordTableEnd().Build();
  EXPECT_TRUE(Read(atEnd).ok);
  EXPECT_EQ(form.Fields().size(), 2u);
}

// The first byte of an item name decides whether the entry is an item.
struct NameCase {
  const char* name;
  unsigned char first;
  bool accepted;
};

void PrintTo(const NameCase& c, std::ostream* os) { *os << c.name; }

// FormRead is already a test class, so only the parameter interface is added, not a second test
// base.
class ItemNameStart : public FormRead, public ::testing::WithParamInterface<NameCase> {};

TEST_P(ItemNameStart, IsCheckedOnTheFirstByte) {
  FormFile f = FormBuilder().Item("AB", '!', 2).Build();
  // Replaces just the first byte of the name and leaves the rest of the file valid, so the result
  // depends on this byte alone.
  f.PutByte(f.itemTable, GetParam().first);
  if (GetParam().accepted) {
    EXPECT_TRUE(Read(f).ok);
    EXPECT_TRUE(form.IsComplete());
  } else {
    EXPECT_FALSE(Read(f).ok);
    ExpectRefused({3, "項目データ名称不明"});
  }
}

// The values sit on both sides of each border: 0x19 is accepted and 0x1A refused, '9' accepted and
// ':' refused, 'Z' accepted and '[' refused. Lead bytes and kana must pass, or Japanese names
// would be lost.
const NameCase kNameCases[] = {
    {"Control01", 0x01, true},  {"Control19", 0x19, true},  {"Digit0", '0', true},    {"Digit9", '9', true},
    {"UpperA", 'A', true},      {"UpperZ", 'Z', true},      {"LowerA", 'a', true},    {"LowerZ", 'z', true},
    {"Delete", 0x7F, true},     {"LeadByte", 0x82, true},   {"Kana", 0xB1, true},     {"FF", 0xFF, true},
    {"Zero", 0x00, false},      {"Control1A", 0x1A, false}, {"Control1F", 0x1F, false}, {"Blank", ' ', false},
    {"Colon", ':', false},      {"Bracket", '[', false},    {"Hyphen", '-', false},   {"At", '@', false},
    {"Backquote", '`', false},  {"Brace", '{', false},      {"Tilde", '~', false},
};

INSTANTIATE_TEST_SUITE_P(Cases, ItemNameStart, ::testing::ValuesIn(kNameCases),
                         [](const auto& tc) { return std::string(tc.param.name); });

// Files the reader refuses: each ends with its error line and one stage line.
struct MalformedCase {
  const char* name;
  // Called inside the test, so each case gets a fresh file.
  std::function<FormFile()> make;
  Line error;
  std::size_t fieldsKept = 0;  // fields made before the bad entry
};

void PrintTo(const MalformedCase& c, std::ostream* os) { *os << c.name; }

class Malformed : public FormRead, public ::testing::WithParamInterface<MalformedCase> {};

TEST_P(Malformed, IsRefusedCleanly) {
  const MalformedCase& c = GetParam();
  EXPECT_FALSE(Read(c.make()).ok);
  ExpectRefused(c.error);
  // Entries are handled one after another, so the fields made before the bad one stay in the list.
  EXPECT_EQ(form.Fields().size(), c.fieldsKept);
}

// Builds the same bytes on each call, so offsets taken from one copy also hold for another, as in
// Cut(TwoItems().itemTable + 12).
FormFile TwoItems() { return FormBuilder().Item("A", '!', 1).Item("B", '"', 2).Build(); }
FormFile TwoItemsAttributesLast() { return FormBuilder().Item("A", '!', 1).Item("B", '"', 2).AttributesLast().Build(); }
// Has no end entry, so taking off the last byte cuts into the second record.
FormFile TwoRecords() { return FormBuilder().Record(1, "R", 16, 0).Record(2, "A", 0, 1).NoRecordTableEnd().Build(); }

// Works on its own copy, so the caller can still use the offsets and size of the file it passed
// in.
FormFile WithWord(FormFile f, std::uint32_t offset, std::uint16_t value) {
  f.PutWord(offset, value);
  return f;
}

// A new refusal message needs a constant here and a place in the list of known lines in the
// EveryCut test.
const Line kNoHeader{2, "FORMﾍｯﾀﾞ部取得不可"};
const Line kBadHeader{2, "FORMﾍｯﾀﾞ部情報異常"};
const Line kNoData{3, "FORMデータ無し"};
const Line kNoItems{3, "項目データ無し"};
const Line kBadName{3, "項目データ名称不明"};
const Line kBadAttribute{3, "項目データ属性不明"};
const Line kBadGlobal{3, "項目データ大域属性不明"};

// The header takes 212 bytes, so 211 is too short, while 212 passes that check and fails on an
// offset. An offset may equal the file size but not exceed it: at size + 1 the header is refused,
// at size the item table is merely empty. An item entry is 8 bytes with its reference at byte 6. A
// reference of 0 counts as a bad name; one without the top bit, or pointing past the end, counts
// as a bad attribute.
const MalformedCase kMalformedCases[] = {
    {"OneByte", [] { return TwoItems().Cut(1); }, kNoHeader},
    {"HeaderLessOneByte", [] { return TwoItems().Cut(211); }, kNoHeader},
    {"HeaderOnly", [] { return TwoItems().Cut(212); }, kBadHeader},  // the item table lies beyond
    {"NonAsciiFirstByte",
     [] {
       FormFile f = TwoItems();
       // The smallest value that is not 7-bit ASCII, placed in the first byte of the file.
       f.PutByte(0, 0x80);
       return f;
     },
     kBadHeader},
    {"NonAsciiEighthByte",
     [] {
       FormFile f = TwoItems();
       // Index 7 is the eighth byte, so the ASCII check has to reach at least this far.
       f.PutByte(7, 0xFF);
       return f;
     },
     kBadHeader},
    {"OffsetA2PastEnd", [] { FormFile f = TwoItems(); return WithWord(f, 0xA2, static_cast<std::uint16_t>(f.bytes.size() + 1)); }, kBadHeader},
    {"OffsetA6PastEnd", [] { FormFile f = TwoItems(); return WithWord(f, 0xA6, static_cast<std::uint16_t>(f.bytes.size() + 1)); }, kBadHeader},
    {"OffsetAEPastEnd", [] { FormFile f = TwoItems(); return WithWord(f, 0xAE, 0xFFFF); }, kBadHeader},
    {"OffsetB2PastEnd", [] { FormFile f = TwoItems(); return WithWord(f, 0xB2, 0xFFFF); }, kBadHeader},
    {"OffsetBEPastEnd", [] { FormFile f = TwoItems(); return WithWord(f, 0xBE, 0xFFFF); }, kBadHeader},
    {"OffsetD2PastEnd", [] { FormFile f = TwoRecords(); return WithWord(f, 0xD2, static_cast<std::uint16_t>(f.bytes.size() + 1)); }, kBadHeader},
    {"NoItems", [] { return FormBuilder().Build(); }, kNoItems},
    {"ItemTableAtTheEndOfTheFile",
     [] { FormFile f = TwoItems(); return WithWord(f, 0xA6, static_cast<std::uint16_t>(f.bytes.size())); }, kNoData},
    {"TerminatorCut", [] { return TwoItems().Cut(TwoItems().terminator + 1); }, kNoData},
    {"TerminatorMissing", [] { FormFile f = TwoItems(); return WithWord(f, f.terminator, 0xFFFE); }, kNoData},
    {"EntryCut", [] { return TwoItems().Cut(TwoItems().itemTable + 12); }, kNoData},
    {"ReferenceZero", [] { FormFile f = TwoItems(); return WithWord(f, f.itemTable + 6, 0); }, kBadName},
    {"ReferenceTopBitClear",
     [] { FormFile f = TwoItems(); return WithWord(f, f.itemTable + 6, static_cast<std::uint16_t>(f.attributeOf[0])); },
     kBadAttribute},
    {"ReferencePastEnd", [] { FormFile f = TwoItems(); return WithWord(f, f.itemTable + 6, 0xFFFF); }, kBadAttribute},
    {"AttributeRecordRunsPastEnd",
     [] {
       FormFile f = TwoItems();
       // An attribute record needs 16 bytes and only 15 are left from this offset. The 0x8000 bit
       // marks a valid reference, and 8 + 6 is the reference of the second entry.
       return WithWord(f, f.itemTable + 8 + 6, static_cast<std::uint16_t>(0x8000 | (f.bytes.size() - 15)));
     },
     kBadAttribute, 1},
    {"GlobalRecordPastEnd", [] { FormFile f = TwoItems(); return WithWord(f, f.attributeOf[1], 0xFFFF); }, kBadGlobal, 1},
    {"GlobalAttributeByteIsTheEnd",
     [] { FormFile f = TwoItems(); return WithWord(f, f.attributeOf[0], static_cast<std::uint16_t>(f.bytes.size() - 2)); },
     kBadGlobal},
    {"SecondNameBad",
     [] {
       FormFile f = TwoItems();
       // The second entry starts 8 bytes after the first. Its bad name is found only once the
       // first item has become a field.
       f.PutByte(f.itemTable + 8, ':');
       return f;
     },
     kBadName, 1},
    {"RecordEntryCut", [] { return TwoRecords().Cut(TwoRecords().bytes.size() - 1); }, kNoData, 1},
    {"RecordEntryOneByte", [] { return TwoRecords().Cut(TwoRecords().recordTable + 1); }, kNoData},
};

INSTANTIATE_TEST_SUITE_P(Cases, Malformed, ::testing::ValuesIn(kMalformedCases),
                         [](const auto& tc) { return std::string(tc.param.name); });

// Bytes just inside the file are read: the boundaries above are exact.
TEST_F(FormRead, RecordsEndingExactlyAtTheEndOfTheFileAreRead) {
  FormFile f = TwoItems();
  // Appended: an attribute record for the second item, then a global record
  // for the first whose attribute byte is the last byte of the file.
  const auto attribute = static_cast<std::uint32_t>(f.bytes.size());
  // Room for a 16-byte attribute record and the 3 bytes a global record needs. The offset above is
  // taken first, because append changes the size.
  f.bytes.append(16 + 3, '\0');
  // The first word of an attribute record points to its global record. This one is shared with the
  // first item's original, so B gets attribute 0 instead of its own 1.
  f.PutWord(attribute, static_cast<std::uint16_t>(f.globals));
  // The item length is the word at byte 10 of the attribute record; 77 shows that the new record
  // is the one being used.
  f.PutWord(attribute + 10, 77);
  f.PutWord(f.itemTable + 8 + 6, static_cast<std::uint16_t>(0x8000 | attribute));
  // Turns the first item to the new global record. This offset is stored plain, without the top
  // bit that item references carry.
  f.PutWord(f.attributeOf[0], static_cast<std::uint16_t>(attribute + 16));
  // The attribute is byte 2 of the global record and here the last byte of the file. '#' gives A
  // the attribute 2.
  f.PutByte(attribute + 16 + 2, '#');
  EXPECT_TRUE(Read(f).ok);
  EXPECT_TRUE(form.IsComplete());
  EXPECT_EQ(Fields(), (std::vector<std::string>{"1/1/A     /1/2/0", "1/1/B     /77/0/0"}));
}

// Every prefix of a valid file: a clean success or a clean refusal, never a
// read outside the file.
struct Sweep {
  const char* name;
  // A plain function pointer is enough, since the lambdas in the table capture nothing.
  FormFile (*make)();
};

void PrintTo(const Sweep& s, std::ostream* os) { *os << s.name; }

class EveryCut : public FormRead, public ::testing::WithParamInterface<Sweep> {};

TEST_P(EveryCut, IsRefusedOrReadCleanly) {
  const FormFile full = GetParam().make();
  const std::vector<Line> known = {kNoHeader, kBadHeader, kNoData, kNoItems, kBadName, kBadAttribute, kBadGlobal};
  // Starts at one byte and includes the full size, so the last round reads the uncut file.
  for (std::size_t size = 1; size <= full.bytes.size(); ++size) {
    SCOPED_TRACE("cut at " + std::to_string(size));
    // The checks look at the last lines and count the stage lines, so lines from the previous
    // length must go.
    sink.Clear();
    const FormFile cut = full.Cut(size);
    Read(cut);
    if (form.IsAborted()) {
      ASSERT_GE(sink.Lines().size(), 2u);
      // A cut may give any of the known errors; which one belongs to which length is not checked
      // here.
      EXPECT_NE(std::find(known.begin(), known.end(), sink.Lines()[sink.Lines().size() - 2]), known.end());
      EXPECT_EQ(StageLines(), 1);
    } else {
      EXPECT_TRUE(form.IsComplete());
      EXPECT_EQ(StageLines(), 0);
    }
  }
  // Refers to the last round of the loop. It would catch a reader that simply refuses each length.
  EXPECT_TRUE(form.IsComplete()) << "the whole file reads";
}

// The two item files differ in where the attribute records lie, so the same cut removes different
// parts first.
const Sweep kSweeps[] = {
    {"ItemsAttributesFirst", [] { return FormBuilder().Item("A", '!', 1).Item("B", '"', 2).Item("C", '#', 4).Build(); }},
    {"ItemsAttributesLast",
     [] { return FormBuilder().Item("A", '!', 1).Item("B", '"', 2).Item("C", '#', 4).AttributesLast().Build(); }},
    {"Records", [] { return FormBuilder().Record(1, "R", 16, 0).Record(2, "A", 0, 1).Record(2, "B", 1, 3).Build(); }},
};

INSTANTIATE_TEST_SUITE_P(Files, EveryCut, ::testing::ValuesIn(kSweeps),
                         [](const auto& tc) { return std::string(tc.param.name); });

// Where each cut of a file with its attribute records last is refused.
TEST_F(FormRead, CutsAtTableBoundariesGetTheMessageOfTheMissingPart) {
  const FormFile full = TwoItemsAttributesLast();
  const std::uint32_t globals = full.globals;
  struct Expect {
    std::size_t size;
    Line error;  // level -1: read
  };
  // Here the item table starts right after the header, so a cut at 212 already passes the header
  // check. Attribute records take 16 bytes, so 15 is one short. A global record needs its byte 2,
  // hence 3 bytes, and the next one follows 8 bytes on. Each item is resolved completely before
  // the next: at attributeOf[1] + 15 the error is still the first item's missing global record,
  // not the second item's cut attribute record.
  const Expect expects[] = {
      {211, kNoHeader},
      {212, kNoData},
      {full.itemTable + 8, kNoData},
      {full.terminator + 1, kNoData},
      {full.terminator + 2, kBadAttribute},
      {full.attributeOf[0] + 15, kBadAttribute},
      {full.attributeOf[0] + 16, kBadGlobal},  // the first item's global record is gone
      {full.attributeOf[1] + 15, kBadGlobal},
      {globals + 2, kBadGlobal},
      {globals + 3, kBadGlobal},  // the second item's global record is the next one
      {globals + 8 + 2, kBadGlobal},
      {globals + 8 + 3, {-1, ""}},
  };
  for (const Expect& e : expects) {
    // Names the length in a failure, as all cases run in one test.
    SCOPED_TRACE("cut at " + std::to_string(e.size));
    sink.Clear();
    Read(full.Cut(e.size));
    if (e.error.level < 0) {
      EXPECT_TRUE(form.IsComplete());
    } else {
      ExpectRefused(e.error);
    }
  }
}

TEST_F(FormRead, FileErrorsAreReportedWithTheStageLine) {
  test::TempDir dir;
  struct Case {
    std::string path;
    Line error;
  };
  // A folder counts as a file that can't be opened. An empty file does open and gets its own
  // message.
  const Case cases[] = {
      {dir.File("missing.smd"), {2, "指定されたﾌｧｲﾙが開けません"}},
      {dir.Path().string(), {2, "指定されたﾌｧｲﾙが開けません"}},
      {dir.Write("empty.smd", ""), {2, "ﾌｧｲﾙｻｲｽﾞは0Byteです"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    sink.Clear();
    EXPECT_FALSE(form.ReadForm(test::NativePath(c.path)).ok);
    ExpectRefused(c.error);
    // None of these cases may leave the form marked as holding a file.
    EXPECT_FALSE(form.FileLoaded());
  }
}

TEST_F(FormRead, FileIsReadFromDisk) {
  test::TempDir dir;
  std::string path = dir.Write("A.SMD", FormBuilder().Item("X", '!', 3).Build().bytes);
  EXPECT_TRUE(form.ReadForm(test::NativePath(path)).ok);
  EXPECT_TRUE(form.IsComplete());
  EXPECT_TRUE(form.FileLoaded());
  EXPECT_EQ(form.FormPath(), path);
  EXPECT_EQ(Fields(), (std::vector<std::string>{"1/1/X     /3/0/0"}));
}

TEST_F(FormRead, FailedReadKeepsItsFieldsButIsNotComplete) {
  ASSERT_TRUE(Read(TwoItems()).ok);
  ASSERT_TRUE(form.IsComplete());
  FormFile f = TwoItems();
  // A blank can't start a name, so the read fails at its second entry.
  f.PutByte(f.itemTable + 8, ' ');
  EXPECT_FALSE(Read(f).ok);
  EXPECT_FALSE(form.IsComplete());
  // The two fields of the good read are gone. The one left was made before the bad name, and
  // IsComplete is what tells a caller not to use it.
  EXPECT_EQ(Fields(), (std::vector<std::string>{"1/1/A     /1/0/0"}));
}

TEST_F(FormRead, OutOfMemoryIsReportedAtLevel1) {
  // 0 makes the very next allocation fail.
  heap::FailAllocAfter(0);  // the file image
  EXPECT_FALSE(Read(TwoItems()).ok);
  ExpectRefused({1, "メモリ不足が発生しています"});

  sink.Clear();
  // Lets two allocations pass, the file image and the first field, so the third one fails. An
  // extra allocation in the reader would shift this count.
  heap::FailAllocAfter(2);  // the second field
  EXPECT_FALSE(Read(TwoItems()).ok);
  ExpectRefused({1, "メモリ不足が発生しています"});
  EXPECT_EQ(form.Fields().size(), 1u);
}

TEST_F(FormRead, RefusedFreeIsReportedAndTheReadGoesOn) {
  // Leaves memory behind that the next read has to free; without it there would be nothing to
  // refuse.
  ASSERT_TRUE(Read(TwoItems()).ok);
  sink.Clear();
  heap::RefuseFrees(true);
  EXPECT_TRUE(Read(TwoItems()).ok);
  // Switched off before the checks, so the form can release its memory normally at the end.
  heap::RefuseFrees(false);
  EXPECT_TRUE(form.IsComplete());
  // The old memory is released before anything else is reported, so this line comes first.
  EXPECT_EQ(sink.Lines()[0], (Line{1, "メモリ開放に失敗"}));
  EXPECT_EQ(form.Fields().size(), 2u);
}

// Raises the abort flag when a given line is reported, as a cancel from the
// other thread would; with `finish` it also finishes the stage as the
// driver's cancel does.
class CancellingSink : public test::RecordingSink {
 public:
  // Keeps a reference to the form, which must therefore outlive this sink.
  CancellingSink(CAnaForm& form, std::string at, bool finish) : form_(form), at_(std::move(at)), finish_(finish) {}
  int Report(const char* text, int level, int line) override {
    RecordingSink::Report(text, level, line);
    if (at_ == text) {
      // Cleared first, so the abort is raised once, and lines that Finish reports through this
      // sink can't trigger it again.
      at_.clear();
      form_.RaiseAbort();
      if (finish_) form_.Finish();
    }
    return 0;
  }

 private:
  CAnaForm& form_;
  std::string at_;
  bool finish_;
};

TEST_F(FormRead, CancelStopsTheReadWithOneStageLine) {
  // The lines mark successive points of a read without record definitions, the last one just
  // before the items are read. With and without finish this makes eight reads.
  for (const char* at : {"ﾌｧｲﾙ読込み完了", "ﾍｯﾀﾞ部取得", "ﾍｯﾀﾞﾁｪｯｸ", "レコード定義情報無し"}) {
    for (bool finish : {false, true}) {
      SCOPED_TRACE(std::string(at) + (finish ? " finished" : ""));
      CancellingSink cancelling(form, at, finish);
      form.SetSink(&cancelling);
      EXPECT_FALSE(Read(TwoItems()).ok);
      EXPECT_FALSE(form.IsComplete());
      EXPECT_EQ(form.StageNo(), kStageIdle);
      int stageLines = 0;
      for (const Line& l : cancelling.Lines()) stageLines += l == kStageLine ? 1 : 0;
      // With finish the stage has already been ended from inside the report, so the read must not
      // add a second stage line on its way out.
      EXPECT_EQ(stageLines, 1);
      EXPECT_FALSE(cancelling.Has("FORM解析完了"));
    }
  }
  // The last cancelling sink no longer exists here, so the form has to point to the fixture's sink
  // again before it can report anything more.
  form.SetSink(&sink);
}

}  // namespace
}  // namespace rosk
