// Records of a data file as CSV, and the stream that carries them into a
// file: the rows, the quoting, both text forms, stopping and failing.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "export/record_csv.h"
#include "export/record_stream.h"
#include "support/item_builder.h"
#include "support/string_output.h"
#include "support/test_support.h"

namespace rosk {
namespace {

using test::IsValidUtf8;
using test::U8;

// A comma, a quote, CR or LF puts the whole field in quotes, and a quote inside is doubled.
// Backslash, tab, other control characters and leading blanks do not, and an empty field stays
// empty rather than becoming a pair of quotes.
TEST(CsvField, Quoting) {
  struct {
    std::string in, csv;
  } const cases[] = {
      {"plain", "plain"},
      {"", ""},
      {"a,b", "\"a,b\""},
      {"say \"hi\"", "\"say \"\"hi\"\"\""},
      {"two\nlines", "\"two\nlines\""},
      {"cr\r", "\"cr\r\""},
      {"back\\slash\ttab", "back\\slash\ttab"},
      {std::string("\x01\x1F", 2), std::string("\x01\x1F", 2)},
      {"  lead", "  lead"},
      {"\x95\x5C", "\x95\x5C"},  // 表: its second byte is no character of CSV's
  };
  for (const auto& c : cases) {
    std::string csv;
    AppendCsvField(c.in, csv);
    EXPECT_EQ(csv, c.csv) << c.in;
  }
}

using test::StringOutput;

// One 12-byte record under four items: NAME at 0, the amount at 6, COUNT at 10, and PAST-END at
// 20, which lies beyond the record and so gives an empty last column.
class RecordCsv : public ::testing::Test {
 protected:
  RecordCsv() {
    items.push_back(test::MakeItem(test::Text("X(6)", 6), 0, "NAME"));
    items.push_back(test::MakeItem(test::Display("S9(3)V9", test::kSignedNum | test::kPoint, 4, 3, 1), 6,
                                   "\x8B\xE0\x8A\x7A"));  // 金額
    items.push_back(test::MakeItem(test::Binary("9(4)", "BINARY", test::kUnsignedNum, 2, 4, 0), 10, "COUNT"));
    items.push_back(test::MakeItem(test::Text("X(2)", 2), 20, "PAST-END"));
    // The fields point into the items vector, so they are taken only after the last push_back; a
    // later one could move the items and leave the pointers dangling.
    for (std::size_t i = 0; i < items.size(); ++i) fields.push_back({static_cast<int>(i), &items[i]});
  }
  // Header and Record both append to the same buffer, so the result is the heading line followed
  // by the record's line.
  std::string Lines(CsvText text) {
    CsvRecordWriter writer(fields, {0, kByteOrderByUsage}, text);
    OutBuffer out;
    writer.Header(out);
    writer.Record(Bytes(), static_cast<std::uint32_t>(record.size()), out);
    return std::string(out.View());
  }
  const unsigned char* Bytes() const { return reinterpret_cast<const unsigned char*>(record.data()); }

  std::vector<CBLITEM> items;
  std::vector<LayoutField> fields;
  // 顧客,"  then a comma; -123.4; 258 big-endian
  const std::string record = std::string("\x8C\xDA\x8B\x71,\"") + "123M" + std::string("\x01\x02", 2);
};

TEST_F(RecordCsv, OneLineOfValuesUnderTheNames) {
  EXPECT_EQ(Lines(CsvText::kUtf8), U8(u8"NAME,金額,COUNT,PAST-END\r\n\"顧客,\"\"\",-123.4,258,\r\n"));
  // The plain literal has to reach the compiler's output as CP932 bytes for this to match, while
  // the UTF-8 expectation above is spelled with u8 and U8.
  EXPECT_EQ(Lines(CsvText::kCp932), "NAME,金額,COUNT,PAST-END\r\n\"顧客,\"\"\",-123.4,258,\r\n")
      << "the same lines in CP932, byte for byte as the values stand";
}

// Bytes that are no CP932 still give valid UTF-8 (what replaces them is the
// platform's choice); in CP932 they stay as they are.
TEST_F(RecordCsv, BrokenText) {
  // The explicit lengths matter where a NUL is part of the data, as in the last two bytes. A in
  // the last digit is a positive 1, so 000A reads as 000.1, and the default settings take 00 01
  // low byte first, as 256.
  const std::string bad = std::string("\x81\x20\xFF\xFF  ", 6) + "000A" + std::string("\x00\x01", 2);
  const auto* bytes = reinterpret_cast<const unsigned char*>(bad.data());
  CsvRecordWriter utf8(fields, {}, CsvText::kUtf8);
  OutBuffer out;
  utf8.Record(bytes, static_cast<std::uint32_t>(bad.size()), out);
  EXPECT_TRUE(IsValidUtf8(out.View())) << out.View();
  EXPECT_NE(out.View().find(",000.1,256,\r\n"), std::string::npos) << out.View();
  CsvRecordWriter cp932(fields, {}, CsvText::kCp932);
  // Record appends, so without this the check on the first four bytes would look at the UTF-8 line
  // again.
  out.Clear();
  cp932.Record(bytes, static_cast<std::uint32_t>(bad.size()), out);
  EXPECT_EQ(out.View().substr(0, 4), bad.substr(0, 4));
}

// Control characters are written as the field holds them (CR and LF quoted,
// as RFC 4180 wants) and counted; the text is whole in both forms.
TEST_F(RecordCsv, ControlCharactersAsTheFieldHoldsThem) {
  const std::string held = std::string("A\0\rB\x1B ", 6) + "123M" + std::string("\x01\x02", 2);
  const auto* bytes = reinterpret_cast<const unsigned char*>(held.data());
  for (const CsvText text : {CsvText::kUtf8, CsvText::kCp932}) {
    CsvRecordWriter writer(fields, {0, kByteOrderByUsage}, text);
    OutBuffer out;
    writer.Record(bytes, static_cast<std::uint32_t>(held.size()), out);
    EXPECT_EQ(out.View(), std::string("\"A\0\rB\x1B\",-123.4,258,\r\n", 21));
    // The field holds three control characters, NUL, CR and ESC, yet the total is 1: values are
    // counted, not characters.
    EXPECT_EQ(writer.Totals().Values[5], 1u);
    EXPECT_FALSE(writer.Totals().Describe().empty());
  }
}

// Host text in UTF-8 keeps what CP932 lacks; in CP932 it is the substitute, counted.
TEST_F(RecordCsv, HostTextInEitherForm) {
  // With these settings the digits are F1 F2 F3 D4, where the D zone makes the number negative,
  // and the two binary bytes are read high byte first: 0x0102 is 258.
  ValueSettings settings{0, kByteOrderBig};
  settings.Encoding = host::FindHostCodePage("ibm1141");
  settings.Sign = host::SignConvention::kEbcdic;
  // "€ 10 " in IBM1141, then -123.4 and 258.
  const std::string held = std::string("\x9F\x40\xF1\xF0\x40\x40", 6) + "\xF1\xF2\xF3\xD4" + std::string("\x01\x02", 2);
  const auto* bytes = reinterpret_cast<const unsigned char*>(held.data());
  CsvRecordWriter utf8(fields, settings, CsvText::kUtf8);
  OutBuffer out;
  utf8.Record(bytes, static_cast<std::uint32_t>(held.size()), out);
  const std::string euro = U8(u8"€ 10,-123.4,258,\r\n");
  EXPECT_EQ(out.View(), euro);
  EXPECT_EQ(utf8.Totals().Substitutes, 0u);
  CsvRecordWriter cp932(fields, settings, CsvText::kCp932);
  out.Clear();
  cp932.Record(bytes, static_cast<std::uint32_t>(held.size()), out);
  EXPECT_EQ(out.View(), "〓 10,-123.4,258,\r\n");
  EXPECT_EQ(cp932.Totals().Substitutes, 1u);
}

// The index kept in a field is the place in the item list, not the column number. With R at 0, A
// at 1, G at 2 and B at 3, the two columns carry indexes 1 and 3.
TEST(ElementaryFields, ValuesOnlyInListOrder) {
  ItemList list;
  *list.Append() = test::MakeGroup("R", 3);
  *list.Append() = test::MakeItem(test::Text("X", 1), 0, "A");
  *list.Append() = test::MakeGroup("G", 2, 1, 5);
  *list.Append() = test::MakeItem(test::Text("X(2)", 2), 1, "B");
  // A condition name, a renames and a constant hold no bytes: no columns.
  for (const std::uint32_t level : {88u, 66u, 78u}) {
    CBLITEM* none = list.Append();
    *none = test::MakeItem(test::Text("X", 1), 1, "NONE");
    none->Level = level;
  }
  const std::vector<LayoutField> fields = ElementaryFields(list);
  ASSERT_EQ(fields.size(), 2u);
  EXPECT_EQ(fields[0].index, 1);
  EXPECT_STREQ(fields[1].item->Descriptor, "B");
}

// Records of a two-field layout, streamed from a file.
class DataCsv : public ::testing::Test {
 protected:
  DataCsv() {
    items.push_back(test::MakeItem(test::Text("X(2)", 2), 0, "K"));
    items.push_back(test::MakeItem(test::Display("9(2)", test::kUnsignedNum, 2, 2, 0), 2, "N"));
    for (std::size_t i = 0; i < items.size(); ++i) fields.push_back({static_cast<int>(i), &items[i]});
  }
  // Returns void because ASSERT_TRUE leaves the function without a value. The 4 is the record
  // length, K and N at two bytes each.
  void Open(const std::string& bytes) { ASSERT_TRUE(file.OpenFile(test::NativePath(dir.Write("d.dat", bytes)), 4)); }

  test::TempDir dir;
  CDataFile file;
  std::vector<CBLITEM> items;
  std::vector<LayoutField> fields;
  StringOutput output;
};

// Fourteen bytes at a record length of 4 make three records with two bytes over. The range counts
// from 1 and includes both ends, so 2 to 2 is the single record BB02.
TEST_F(DataCsv, EveryRecordOrARange) {
  Open("AA01BB02CC03xy");  // the remainder is no record
  DataCsvRequest all;
  StreamOutcome o = WriteDataCsv(file, fields, all, output);
  EXPECT_EQ(o.result, StreamResult::kDone);
  EXPECT_EQ(o.done, 3u);
  EXPECT_EQ(output.text, "K,N\r\nAA,01\r\nBB,02\r\nCC,03\r\n");
  EXPECT_EQ(file.CurrentRecord, 0u) << "the record shown is left alone";

  output.text.clear();
  DataCsvRequest middle;
  middle.from = 2;
  middle.to = 2;
  middle.header = false;
  o = WriteDataCsv(file, fields, middle, output);
  EXPECT_EQ(o.done, 1u);
  EXPECT_EQ(output.text, "BB,02\r\n");
}

TEST_F(DataCsv, OneRecordAndNamesOfTheirOwn) {
  Open("ZZ99");
  DataCsvRequest named;
  // These names replace the items' own in the heading and are quoted by the same rule as values,
  // so the comma in the second puts it in quotes.
  named.names = {"K(1)", "N,2"};
  EXPECT_EQ(WriteDataCsv(file, fields, named, output).done, 1u);
  EXPECT_EQ(output.text, "K(1),\"N,2\"\r\nZZ,99\r\n");
  output.text.clear();
  DataCsvRequest pastTheEnd;
  pastTheEnd.from = 2;
  EXPECT_EQ(WriteDataCsv(file, fields, pastTheEnd, output).done, 0u);
  EXPECT_EQ(output.text, "") << "no header over no record";
}

// Stops when asked; what was made is written.
class StopAfter : public IStreamProgress {
 public:
  explicit StopAfter(int calls) : left_(calls) {}
  bool Continue(std::uint64_t done, std::uint64_t position) override {
    seen.push_back(done);
    positions.push_back(position);
    // The call that brings the count to zero is the one that answers no: StopAfter(2) lets the
    // first call pass and stops at the second.
    return --left_ > 0;
  }
  std::vector<std::uint64_t> seen;
  std::vector<std::uint64_t> positions;

 private:
  int left_;
};

// Progress is told at the start, after each 4096 records and at the end. Positions are bytes, so
// with 4-byte records 4096 records stand at 16384.
TEST_F(DataCsv, ProgressNowAndThenAndStopping) {
  std::string bytes;
  for (int r = 0; r < 10000; ++r) bytes += r % 2 ? "AA01" : "BB02";
  Open(bytes);
  StopAfter all(100);
  EXPECT_EQ(WriteDataCsv(file, fields, {}, output, &all).result, StreamResult::kDone);
  EXPECT_EQ(all.seen, (std::vector<std::uint64_t>{0, 4096, 8192, 10000}));
  EXPECT_EQ(all.positions, (std::vector<std::uint64_t>{0, 16384, 32768, 40000})) << "bytes of the file reached";

  output.text.clear();
  StopAfter early(2);
  const StreamOutcome o = WriteDataCsv(file, fields, {}, output, &early);
  EXPECT_EQ(o.result, StreamResult::kCancelled);
  EXPECT_EQ(o.done, 4096u);
  // The heading K,N with its line end is 5 bytes and each record line, such as BB,02, is 7. The
  // second progress call comes at 4096 records, and those are already in the output.
  EXPECT_EQ(output.text.size(), 5u + 4096u * 7u) << "the header and what was made";
}

// Records of a variable format are read in order, each as long as it is:
// a line of two bytes is padded with blanks, as a COBOL read pads it.
TEST_F(DataCsv, LinesOfAVariableFormat) {
  DataFileFormat lines;
  lines.Records = RecordFormat::kLine;
  // The three lines end in CR LF, LF and LF, and neither kind of line end reaches the values. The
  // 4 is the length a shorter line is padded to.
  ASSERT_TRUE(file.OpenFile(test::NativePath(dir.Write("d.txt", "AA01\r\nBB\nCC03\n")), 4, lines));
  const StreamOutcome o = WriteDataCsv(file, fields, {}, output);
  EXPECT_EQ(o.result, StreamResult::kDone);
  EXPECT_EQ(o.done, 3u);
  EXPECT_EQ(output.text, "K,N\r\nAA,01\r\nBB,  \r\nCC,03\r\n");
}

TEST_F(DataCsv, AFileCutShortFailsAtTheFirstMissingRecord) {
  Open("AA01BB02CC03");
  // The cut comes after the file is open. Six bytes hold record 1 whole and only half of record 2,
  // so one record is done before the read fails. Cut earlier, the two bytes would count as a
  // remainder and the run would end as kDone.
  std::filesystem::resize_file(dir.File("d.dat"), 6);
  const StreamOutcome o = WriteDataCsv(file, fields, {}, output);
  EXPECT_EQ(o.result, StreamResult::kReadFailed);
  EXPECT_EQ(o.done, 1u);
  EXPECT_EQ(output.text, "K,N\r\nAA,01\r\n") << "what was read is written";
}

TEST_F(DataCsv, AWriteThatFails) {
  Open("AA01");
  output.fail = true;
  EXPECT_EQ(WriteDataCsv(file, fields, {}, output).result, StreamResult::kWriteFailed);
  // The output is still set to fail here, so kReadFailed shows that the missing file is noticed
  // before a failed write would be.
  file.Clear();
  EXPECT_EQ(WriteDataCsv(file, fields, {}, output).result, StreamResult::kReadFailed) << "no file open";
}

}  // namespace
}  // namespace rosk
