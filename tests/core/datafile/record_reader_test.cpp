// Records cut from files of every format, good and damaged: what a pass in
// order finds, and the same records read one by one through the index.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "datafile/record_index.h"
#include "datafile/record_messages.h"
#include "datafile/record_reader.h"
#include "support/test_support.h"

namespace rosk {
namespace {

// The length as two bytes, high byte first unless big is false: 7 gives 00 07 or 07 00. Bits above
// the sixteenth are lost.
std::string Word2(std::size_t n, bool big = true) {
  const char hi = static_cast<char>(n >> 8), lo = static_cast<char>(n & 0xFF);
  // Braces list the two characters; parentheses would read them as a count and a fill character.
  return big ? std::string{hi, lo} : std::string{lo, hi};
}
std::string Word4(std::size_t n, bool big = true) {
  std::string s;
  // Shifts by 24, 16, 8 and 0 bits, so the high byte goes in first; the little-endian form is the
  // same string reversed.
  for (int i = 3; i >= 0; --i) s.push_back(static_cast<char>(n >> (8 * i)));
  return big ? s : std::string(s.rbegin(), s.rend());
}
// IBM RDW: the length counts the four bytes of the RDW.
std::string Rdw(const std::string& data) { return Word2(data.size() + 4) + std::string(2, '\0') + data; }
std::string RdwLe(const std::string& data) { return Word2(data.size() + 4, false) + std::string(2, '\0') + data; }
// A length other than 0 replaces the true one, to build blocks whose length is wrong. 0 means the
// true length, so the case with a block length of 0 writes four zero bytes itself.
std::string Bdw(const std::string& records, std::size_t length = 0) {
  return Word2(length != 0 ? length : records.size() + 4) + std::string(2, '\0') + records;
}

struct Expected {
  std::string data;  // the bytes shown
  // The data length before the layout or the end of the file cuts it; padding does not count, so
  // "AB" padded to three bytes has 2.
  std::uint64_t fullLength;
  std::uint8_t flags;
};

struct Case {
  const char* name;
  RecordFormat format;
  std::uint32_t layout;
  std::string bytes;
  std::vector<Expected> records;
  // Why the pass ended. kNone also covers a last record that runs past the end of the file: that
  // is flagged on the record.
  RecordStopKind stop = RecordStopKind::kNone;
  std::uint64_t badBlocks = 0;
};

// Damage is met in two ways. Where the next record cannot be found, the pass stops: an RDW length
// of 0 outside a block, or a block length of 0. Inside a block with a usable length it drops the
// rest of the block and resumes at the next, so after an RDW of 0 the XYZ is lost and FGH is read.
// In the block of 13, 4 + 7 bytes are used and 2 are left, too few for an RDW.
std::vector<Case> Cases() {
  const std::string longLine((std::size_t{3} << 19) + 5, 'x');  // 1.5 MiB and a bit, longer than one read
  // A length of 40 less the RDW means 36 bytes of data where the file has 4: short of the layout
  // of 8 as shown, long as stated, and cut. In the block of 9, 5 bytes are left for an RDW that
  // says 7, so one data byte, A, comes out. The extended length 00 00 00 0B is 11: 4 for the
  // block's own header and 7 for the record. The varseq lengths count the data alone. 0E 0E is
  // 3598, less 4 is 3594.
  return {
      {"fixed with a remainder", RecordFormat::kFixed, 3, "ABCDEFGH", {{"ABC", 3, 0}, {"DEF", 3, 0}},
       RecordStopKind::kRemainder},
      {"lines padded, cut and unterminated", RecordFormat::kLine, 3, "AB\nCDEF\r\n\nG",
       {{"AB ", 2, 0}, {"CDE", 4, kRecordLong}, {"   ", 0, 0}, {"G  ", 1, 0}}},
      {"a CR alone stays data", RecordFormat::kLine, 4, "A\rB\r\n", {{"A\rB ", 3, 0}}},
      {"a line longer than a read", RecordFormat::kLine, 4, longLine + "\r\nOK\n",
       {{"xxxx", longLine.size(), kRecordLong}, {"OK  ", 2, 0}}},
      {"rdw short and long", RecordFormat::kRdw, 5, Rdw("ABC") + Rdw("HELLO WORLD") + Rdw("12345"),
       {{"ABC", 3, kRecordShort}, {"HELLO", 11, kRecordLong}, {"12345", 5, 0}}},
      {"rdw-le", RecordFormat::kRdwLe, 3, RdwLe("AB") + RdwLe("XYZ"), {{"AB", 2, kRecordShort}, {"XYZ", 3, 0}}},
      {"rdw cut in its RDW", RecordFormat::kRdw, 3, Rdw("ABC") + std::string(1, '\0'), {{"ABC", 3, 0}},
       RecordStopKind::kCutHeader},
      {"rdw length 0", RecordFormat::kRdw, 3, Rdw("ABC") + std::string(4, '\0') + Rdw("DEF"), {{"ABC", 3, 0}},
       RecordStopKind::kBadLength},
      {"rdw length beyond the file", RecordFormat::kRdw, 8, Rdw("ABC") + Word2(40) + std::string(2, '\0') + "DEFG",
       {{"ABC", 3, kRecordShort}, {"DEFG", 36, kRecordShort | kRecordLong | kRecordCut}}},
      {"rdw segment", RecordFormat::kRdw, 2, Word2(6) + std::string{'\x01', '\0'} + "AB", {{"AB", 2, kRecordSegment}}},
      {"bdw blocks", RecordFormat::kBdw, 3, Bdw(Rdw("ABC") + Rdw("DE")) + Bdw(Rdw("FGH")),
       {{"ABC", 3, 0}, {"DE", 2, kRecordShort}, {"FGH", 3, 0}}},
      {"bdw longer than its records", RecordFormat::kBdw, 3, Bdw(Rdw("ABC") + std::string(2, '\0'), 13) + Bdw(Rdw("FGH")),
       {{"ABC", 3, 0}, {"FGH", 3, 0}}, RecordStopKind::kNone, 1},
      {"bdw shorter than its records", RecordFormat::kBdw, 3, Bdw(Rdw("ABC").substr(0, 5), 9) + Bdw(Rdw("FGH")),
       {{"A", 3, kRecordShort | kRecordBadBlock}, {"FGH", 3, 0}}, RecordStopKind::kNone, 1},
      {"bdw with an RDW of 0", RecordFormat::kBdw, 3, Bdw(std::string(4, '\0') + Rdw("XYZ")) + Bdw(Rdw("FGH")),
       {{"FGH", 3, 0}}, RecordStopKind::kNone, 1},
      {"bdw length 0", RecordFormat::kBdw, 3, Bdw(Rdw("ABC")) + std::string(4, '\0') + Bdw(Rdw("FGH")),
       {{"ABC", 3, 0}}, RecordStopKind::kBadBlockLength},
      {"bdw longer than the file", RecordFormat::kBdw, 3, Bdw(Rdw("ABC") + Rdw("DEF"), 40), {{"ABC", 3, 0}, {"DEF", 3, 0}},
       RecordStopKind::kNone, 1},
      {"extended bdw", RecordFormat::kBdw, 3, std::string{'\x80', '\0', '\0', '\x0B'} + Rdw("ABC"), {{"ABC", 3, 0}}},
      // GnuCOBOL's variable sequential forms, as its runtime wrote "ABC" and "HELLO WORLD"
      {"varseq0", RecordFormat::kVarseq0, 5, Word2(3) + std::string(2, '\0') + "ABC" + Word2(11) + std::string(2, '\0') + "HELLO WORLD",
       {{"ABC", 3, kRecordShort}, {"HELLO", 11, kRecordLong}}},
      {"varseq1", RecordFormat::kVarseq1, 5, Word4(3) + "ABC" + Word4(0) + Word4(11) + "HELLO WORLD",
       {{"ABC", 3, kRecordShort}, {"", 0, kRecordShort}, {"HELLO", 11, kRecordLong}}},
      {"varseq2", RecordFormat::kVarseq2, 5, Word4(3, false) + "ABC" + Word4(11, false) + "HELLO WORLD",
       {{"ABC", 3, kRecordShort}, {"HELLO", 11, kRecordLong}}},
      {"varseq3", RecordFormat::kVarseq3, 5, Word2(3) + "ABC" + Word2(5) + "HELLO", {{"ABC", 3, kRecordShort}, {"HELLO", 5, 0}}},
      {"varseq3 cut in its length", RecordFormat::kVarseq3, 5, Word2(3) + "ABC" + std::string(1, '\0'), {{"ABC", 3, kRecordShort}},
       RecordStopKind::kCutHeader},
      // a file of nothing but shift-out bytes: one long line, one cut rdw record
      {"shift-outs as lines", RecordFormat::kLine, 2, std::string(64, '\x0E'), {{"\x0E\x0E", 64, kRecordLong}}},
      {"shift-outs as rdw", RecordFormat::kRdw, 2, std::string(64, '\x0E'),
       {{"\x0E\x0E", 0x0E0E - 4, kRecordLong | kRecordCut | kRecordSegment}}},
      {"empty file", RecordFormat::kRdw, 2, "", {}},
  };
}

std::string Shown(const Record& r) { return std::string(reinterpret_cast<const char*>(r.data), r.length); }

TEST(RecordReader, CutsEveryFormatAndSaysWhatItMet) {
  test::TempDir dir;
  for (const Case& c : Cases()) {
    SCOPED_TRACE(c.name);
    const std::string path = dir.Write("data", c.bytes);
    platform::SharedReadFile file;
    ASSERT_TRUE(file.Open(test::NativePath(path)));
    // The blank fills lines shorter than the layout. Short records of the formats with a length
    // are not filled but flagged kRecordShort.
    const RecordShape shape{c.format, c.layout, ' '};
    RecordReader reader(file, shape);
    // A small buffer makes records cross reads.
    reader.Begin(0, c.bytes.size(), 7);
    Record r;
    std::size_t n = 0;
    while (reader.Next(r)) {
      // Checked before the vector is indexed: one record too many ends the test instead of reading
      // past the end.
      ASSERT_LT(n, c.records.size());
      const Expected& e = c.records[n++];
      EXPECT_EQ(Shown(r), e.data) << "record " << n;
      EXPECT_EQ(r.fullLength, e.fullLength) << "record " << n;
      EXPECT_EQ(r.flags, e.flags) << "record " << n;
      EXPECT_EQ(r.number, n);
    }
    EXPECT_EQ(n, c.records.size());
    EXPECT_EQ(reader.Findings().stop.kind, c.stop);
    EXPECT_EQ(reader.Findings().badBlocks, c.badBlocks);
    EXPECT_EQ(reader.Findings().records, c.records.size());
    // There are lines to show exactly when something was met: a stop, a bad block or a flag on a
    // record.
    EXPECT_EQ(RecordFindingLines(reader.Findings()).empty(),
              c.stop == RecordStopKind::kNone && c.badBlocks == 0 &&
                  std::all_of(c.records.begin(), c.records.end(), [](const Expected& e) { return e.flags == 0; }));
  }
}

TEST(RecordIndex, ReadsEveryRecordAsThePassInOrderDid) {
  test::TempDir dir;
  for (const Case& c : Cases()) {
    if (c.format == RecordFormat::kFixed) continue;  // fixed records need no index
    SCOPED_TRACE(c.name);
    const std::string path = dir.Write("data", c.bytes);
    platform::SharedReadFile file;
    ASSERT_TRUE(file.Open(test::NativePath(path)));
    const RecordShape shape{c.format, c.layout, ' '};
    RecordIndex index;
    ASSERT_EQ(index.Build(file, c.bytes.size(), shape), IndexResult::kBuilt);
    // Damage does not make the build fail; the index holds the same records the pass in order
    // delivers.
    ASSERT_EQ(index.Count(), c.records.size());
    RecordReader reader(file, RandomAccessShape(shape));
    // Backwards, so that no record is read where the one before left off.
    for (std::uint64_t i = index.Count(); i-- > 0;) {
      Record r;
      ASSERT_TRUE(ReadIndexed(index, i, reader, r)) << "record " << i + 1;
      EXPECT_EQ(Shown(r), c.records[i].data) << "record " << i + 1;
      // Flags found while passing through a block, such as kRecordBadBlock, must come back for a
      // record read alone.
      EXPECT_EQ(r.flags, c.records[i].flags) << "record " << i + 1;
    }
    Record r;
    // One past the last index. For the empty file this is index 0.
    EXPECT_FALSE(ReadIndexed(index, index.Count(), reader, r));
  }
}

TEST(RecordIndex, ReportsProgressAndStopsWhenAsked) {
  struct StopAtOnce : IIndexProgress {
    bool Continue(std::uint64_t done, std::uint64_t total) override {
      ++calls;
      EXPECT_LE(done, total);
      return false;
    }
    int calls = 0;
  } progress;
  test::TempDir dir;
  std::string bytes;
  for (int i = 0; i < 1000; ++i) bytes += Rdw("RECORD");
  const std::string path = dir.Write("data", bytes);
  platform::SharedReadFile file;
  ASSERT_TRUE(file.Open(test::NativePath(path)));
  RecordIndex index;
  // 1000 records of 4 + 6 bytes. The first false ends the build, with no second call and no
  // partial index.
  EXPECT_EQ(index.Build(file, bytes.size(), {RecordFormat::kRdw, 6, ' '}, &progress), IndexResult::kCancelled);
  EXPECT_EQ(progress.calls, 1);
  EXPECT_EQ(index.Count(), 0u);
}

TEST(RecordMessages, NameWhereTheFileIsDamaged) {
  RecordFindings f;
  // Kind, offset and the length found there, as the first message shows them.
  f.stop = {RecordStopKind::kBadLength, 1234, 0};
  f.badBlocks = 2;
  f.firstBadBlock = 80;
  f.flagged[1] = 5;  // long
  f.firstFlagged[1] = 3;
  const std::vector<std::string> lines = RecordFindingLines(f);
  // The stop comes first, then the blocks, then the flags; a flag that was not met gets no line.
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0], "レコードの長さの語が不正です (オフセット 1234: 長さ 0)。これより後のレコードは読めません");
  EXPECT_EQ(lines[1], "ブロックの長さが中のレコードと合いません: 2 ブロック (最初はオフセット 80)。次のブロックから読み続けます");
  EXPECT_EQ(lines[2], "レイアウトより長いレコードが 5 件あります (最初はレコード 3)。超えた部分は表示しません");
}

}  // namespace
}  // namespace rosk
