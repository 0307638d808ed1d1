// Excel workbooks: the zip container, the text of the parts, the record
// layout table and the data sheets, each read back from the bytes written.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <zlib.h>

#include "export/block_deflate.h"
#include "export/export_writers.h"
#include "export/record_xlsx.h"
#include "export/xlsx_text.h"
#include "export/zip_writer.h"
#include "support/analysis.h"
#include "support/string_output.h"
#include "support/test_support.h"
#include "support/zip_reader.h"

namespace rosk {
namespace {

using test::Attribute;
using test::CellValue;
using test::RowCells;
using test::SheetRows;
using test::U8;

using test::StringOutput;

// Control characters become _xHHHH_, except LF and tab, which XML can hold as they are; a bare CR
// would be turned into LF by an XML parser, so it is escaped. An underscore is escaped only in
// front of x, four hex digits and another underscore: _x41_ has two digits and _xZZZZ_ no hex
// ones, so both stay.
TEST(XlsxText, XmlEscapes) {
  struct {
    std::string in, xml;
  } const cases[] = {
      {"plain 123", "plain 123"},
      {"A&B <x> \"q\"", "A&amp;B &lt;x&gt; &quot;q&quot;"},
      {std::string("nul\0bel\x07", 8), "nul_x0000_bel_x0007_"},
      {"cr\r lf\n tab\t", "cr_x000D_ lf\n tab\t"},
      // What a reader would take for an escape keeps its underscore.
      {"_x0041_ _x41_ a_b _xZZZZ_", "_x005F_x0041_ _x41_ a_b _xZZZZ_"},
      {U8(u8"山田 ｱｲ"), U8(u8"山田 ｱｲ")},
  };
  for (const auto& c : cases) {
    std::string xml;
    xlsx::AppendXmlText(c.in, xml);
    EXPECT_EQ(xml, c.xml) << c.in;
  }
}

// Columns count from 0 and have no zero digit, unlike plain base 26: after Z at 25 comes AA at 26,
// and after ZZ at 701 comes AAA. Column 16383, XFD, is the last one Excel has. CellName takes the
// column from 0 but the row from 1.
TEST(XlsxText, ColumnNames) {
  const std::pair<std::uint32_t, const char*> cases[] = {{0, "A"},     {25, "Z"},      {26, "AA"},
                                                          {701, "ZZ"}, {702, "AAA"}, {16383, "XFD"}};
  for (const auto& [column, name] : cases) EXPECT_EQ(xlsx::ColumnName(column), name) << column;
  EXPECT_EQ(xlsx::CellName(1, 7), "B7");
}

// A wanted name goes through several steps: forbidden characters become underscores, apostrophes
// at the ends go, the rest is cut to 31 characters, and a name already taken gets a number. The
// cut counts characters, not UTF-8 bytes, as the Japanese case shows: three times nine characters
// and four more.
TEST(XlsxText, SheetNamesExcelTakes) {
  const std::vector<std::string> taken = {"ORDER", "Sheet", "Long-Name-Of-A-Record-That-Goes"};
  struct {
    std::string wanted, name;
  } const cases[] = {
      {"CUSTOMER-RECORD", "CUSTOMER-RECORD"},
      {"A/B\\C?D*E[F]G:H", "A_B_C_D_E_F_G_H"},
      {"'quoted'", "quoted"},
      {"", "Sheet (2)"},  // nothing left, and "Sheet" is taken
      {"order", "order (2)"},  // taken, whatever the case
      {"history", "history_"},
      {"Long-Name-Of-A-Record-That-Goes-On", "Long-Name-Of-A-Record-That- (2)"},  // cut to 31, then taken
      {U8(u8"顧客マスタレコード顧客マスタレコード顧客マスタレコード顧客マスタレコード"),
       U8(u8"顧客マスタレコード顧客マスタレコード顧客マスタレコード顧客マス")},
  };
  for (const auto& c : cases) EXPECT_EQ(xlsx::SheetName(c.wanted, taken), c.name) << c.wanted;
  // Inside a quoted sheet name an apostrophe is doubled, or it would end the name early.
  EXPECT_EQ(xlsx::QuotedSheetName("it's"), "'it''s'");
}

// Excel keeps fifteen significant digits, so a text becomes a number cell only if it is a plain
// decimal within that limit. Leading zeros are dropped and not counted, while trailing decimals
// stay: -00123.40 gives -123.40. Whatever else a value may hold, such as blanks, exponents, a
// trailing sign or an error text, is refused.
TEST(XlsxText, DecimalCells) {
  struct {
    const char* text;
    const char* value;  // nullptr: no number cell
  } const cases[] = {
      {"-00123.40", "-123.40"}, {"0001234", "1234"}, {"000", "0"},
      {"-0.00", "0.00"},  // no negative zero
      {".5", "0.5"},      {"-.00030503", "-0.00030503"},
      {"123456789012345", "123456789012345"},      // fifteen digits are kept
      {"1234567890123.45", "1234567890123.45"},    // so are fifteen with decimals
      {"0.000000000000001", "0.000000000000001"},  // leading zeros are no digits of the number
      {"1234567890123456", nullptr},               // the sixteenth would not be
      {"12345678901234.56", nullptr},
      {"", nullptr}, {"-", nullptr}, {"1.", nullptr}, {" 12", nullptr}, {"1e5", nullptr},
      {"+1", nullptr}, {"1,000", nullptr}, {"12-", nullptr}, {"<INVALID COMP-3>", nullptr},
  };
  for (const auto& c : cases) {
    std::string value;
    EXPECT_EQ(xlsx::DecimalCellValue(c.text, value), c.value != nullptr) << c.text;
    // The output string is compared only for accepted texts; what it holds after a refusal is not
    // part of this test.
    if (c.value != nullptr) {
      EXPECT_EQ(value, c.value) << c.text;
    }
  }
}

TEST(ZipWriter, EntriesReadBackWhole) {
  StringOutput out;
  std::string big;
  for (int i = 0; i < 100000; ++i) big += "<row r=\"" + std::to_string(i) + "\"><c><v>" + std::to_string(i % 977) + "</v></c></row>";
  {
    // The writer lives in its own block, so it is gone before the bytes are read back. An entry
    // has to be begun, written and ended before the next one, and Finish comes last.
    ZipWriter zip(out);
    ASSERT_TRUE(zip.BeginEntry("a.xml") && zip.Write("<a/>") && zip.EndEntry());
    ASSERT_TRUE(zip.BeginEntry("empty") && zip.EndEntry());
    ASSERT_TRUE(zip.BeginEntry("dir/big.txt"));
    // Written in pieces, so the entry's size and checksum have to build up over many calls. The
    // last piece is shorter, as substr stops at the end of the text.
    for (std::size_t at = 0; at < big.size(); at += 100000) ASSERT_TRUE(zip.Write(big.substr(at, 100000)));
    // Counts the bytes given to the entry, not the compressed ones that reach the output.
    EXPECT_EQ(zip.EntryBytes(), big.size());
    ASSERT_TRUE(zip.EndEntry() && zip.Finish());
  }
  const test::ZipContents zip = test::ReadZip(out.text);
  ASSERT_EQ(zip.error, "");
  EXPECT_EQ(zip.names, (std::vector<std::string>{"a.xml", "empty", "dir/big.txt"}));
  EXPECT_EQ(zip.parts.at("a.xml"), "<a/>");
  EXPECT_EQ(zip.parts.at("empty"), "");
  // Compared inside EXPECT_TRUE so that a mismatch does not print megabytes of text.
  EXPECT_TRUE(zip.parts.at("dir/big.txt") == big);
  EXPECT_LT(out.text.size(), big.size() / 2) << "deflated";
}

// Unpacks one raw deflate stream; negative window bits tell zlib that there is no header or
// checksum around it. The output buffer is fixed at 64 MiB, and a longer text would not reach
// Z_STREAM_END. No input may be left over, which proves the stream ends where the caller cut it.
std::string Inflated(const std::string& packed) {
  std::string out(64 << 20, '\0');
  z_stream z{};
  EXPECT_EQ(inflateInit2(&z, -MAX_WBITS), Z_OK);
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(packed.data()));
  z.avail_in = static_cast<uInt>(packed.size());
  z.next_out = reinterpret_cast<Bytef*>(out.data());
  z.avail_out = static_cast<uInt>(out.size());
  EXPECT_EQ(inflate(&z, Z_FINISH), Z_STREAM_END) << "one whole stream";
  EXPECT_EQ(z.avail_in, 0u);
  out.resize(out.size() - z.avail_out);
  inflateEnd(&z);
  return out;
}

// Blocks compressed on helper threads join into the stream one thread makes.
TEST(BlockDeflater, TheSameStreamOnAnyNumberOfThreads) {
  std::string text;
  // The text is three blocks and a bit more, so there are full blocks to hand out and a short one
  // at the end.
  for (int i = 0; text.size() < 3 * BlockDeflater::kBlock + 12345; ++i)
    text += "<row r=\"" + std::to_string(i) + "\"><c><v>" + std::to_string(i * 37 % 1009) + "</v></c></row>";
  std::string streams[3];
  const unsigned helpers[3] = {0, 1, 3};
  for (int k = 0; k < 3; ++k) {
    BlockDeflater deflater(helpers[k]);
    std::string& out = streams[k];
    // Appends to the string for this number of helpers and reports success; returning false is how
    // a sink refuses, as the last part of this test does.
    const BlockDeflater::Sink sink = [&out](std::string_view b) {
      out.append(b);
      return true;
    };
    // Pieces of any size; two streams one after the other.
    for (std::size_t at = 0; at < text.size(); at += 70001) ASSERT_TRUE(deflater.Write(text.substr(at, 70001), sink));
    ASSERT_TRUE(deflater.Finish(sink));
    // A separator between the two streams, written by the test and not by the deflater. The same
    // object is used again after Finish, so the second stream also shows that nothing of the first
    // is carried over.
    out += '|';
    ASSERT_TRUE(deflater.Write("short", sink) && deflater.Finish(sink));
  }
  EXPECT_TRUE(streams[0] == streams[1] && streams[0] == streams[2]);
  // Compressed bytes may contain the separator's value too, so the search starts 16 bytes before
  // the end, which relies on the short second stream and the bar fitting there.
  const std::size_t bar = streams[0].find('|', streams[0].size() - 16);
  EXPECT_TRUE(Inflated(streams[0].substr(0, bar)) == text);
  EXPECT_EQ(Inflated(streams[0].substr(bar + 1)), "short");
  EXPECT_LT(bar, text.size() / 4);

  BlockDeflater failing(2);
  const BlockDeflater::Sink refuse = [](std::string_view) { return false; };
  // With helper threads the refusal may show up in Write or only in Finish, so either may be the
  // one to return false.
  EXPECT_FALSE(failing.Write(text, refuse) && failing.Finish(refuse));
  EXPECT_FALSE(failing.Write("more", refuse)) << "nothing more after a failure";
}

// Reads a little-endian number by going from the last byte down: the bytes 50 4B 05 06 give
// 0x06054B50.
std::uint64_t Le(const std::string& s, std::size_t at, int bytes) {
  std::uint64_t v = 0;
  for (int k = bytes; k-- > 0;) v = v << 8 | static_cast<unsigned char>(s[at + static_cast<std::size_t>(k)]);
  return v;
}

// Past 4 GiB the offsets no longer fit their fields: the zip64 records hold them.
TEST(ZipWriter, OffsetsPastFourGibibytes) {
  constexpr std::uint64_t kBefore = std::uint64_t{5} << 30;
  StringOutput out;
  // The second argument makes the writer count as if 5 GiB had been written before, so large
  // offsets are tested without large data. An offset stored in the zip minus kBefore is therefore
  // an index into out.text.
  ZipWriter zip(out, kBefore);
  ASSERT_TRUE(zip.BeginEntry("a.xml") && zip.Write("<a/>") && zip.EndEntry());
  ASSERT_TRUE(zip.BeginEntry("b.xml") && zip.Write("<b/>") && zip.EndEntry() && zip.Finish());
  const std::string& t = out.text;
  ASSERT_GE(t.size(), 22u + 20u + 56u);
  // The three closing records stand back to back at the end of the file: the 56-byte zip64 record,
  // its 20-byte locator and the 22-byte end record. The last has that fixed size only because the
  // zip carries no comment.
  const std::size_t end = t.size() - 22, locator = end - 20, record = locator - 56;
  EXPECT_EQ(Le(t, end, 4), 0x06054b50u);
  EXPECT_EQ(Le(t, end + 16, 4), 0xFFFFFFFFu) << "the directory's offset is in the zip64 record";
  EXPECT_EQ(Le(t, locator, 4), 0x07064b50u);
  EXPECT_EQ(Le(t, locator + 8, 8), kBefore + record);
  EXPECT_EQ(Le(t, record, 4), 0x06064b50u);
  EXPECT_EQ(Le(t, record + 32, 8), 2u) << "entries";
  const std::uint64_t directory = Le(t, record + 48, 8);
  // The directory's offset plus its size has to land on the zip64 record, so nothing lies between
  // them.
  EXPECT_EQ(directory + Le(t, record + 40, 8), kBefore + record);
  // Each entry's offset in its zip64 field, pointing at its local header.
  std::size_t at = static_cast<std::size_t>(directory - kBefore);
  for (const char* name : {"a.xml", "b.xml"}) {
    ASSERT_EQ(Le(t, at, 4), 0x02014b50u);
    EXPECT_EQ(Le(t, at + 42, 4), 0xFFFFFFFFu);
    EXPECT_EQ(t.substr(at + 46, 5), name);
    // Two bytes of field number, two of length and eight of offset. The sizes are small and stay
    // in their usual places, so the offset is the only value here.
    ASSERT_EQ(Le(t, at + 30, 2), 12u);
    EXPECT_EQ(Le(t, at + 51, 2), 1u) << "the zip64 field";
    // The fixed part of a directory entry is 46 bytes and the name 5, so the extra field starts at
    // 51 and its value, after four bytes of header, at 55.
    const std::uint64_t local = Le(t, at + 55, 8);
    EXPECT_EQ(Le(t, static_cast<std::size_t>(local - kBefore), 4), 0x04034b50u) << name;
    at += 46 + 5 + 12;
  }
}

TEST(ZipWriter, AFailedWriteStopsEverything) {
  StringOutput out;
  out.failAfter = 100;
  ZipWriter zip(out);
  EXPECT_TRUE(zip.BeginEntry("a"));
  std::string noise;
  // A simple number generator gives bytes that hardly compress; text that repeats might shrink to
  // less than the 100 bytes the output accepts. The unsigned arithmetic wraps by definition.
  for (unsigned i = 0; noise.size() < (1u << 20); i = i * 1103515245u + 12345u) noise.push_back(static_cast<char>(i >> 16));
  // Output can be held back inside the writer, so the failure may surface in Write or in EndEntry.
  // After it, a new entry and Finish are refused as well.
  EXPECT_FALSE(zip.Write(noise) && zip.EndEntry());
  EXPECT_TRUE(zip.Failed());
  EXPECT_FALSE(zip.BeginEntry("b"));
  EXPECT_FALSE(zip.Finish());
  EXPECT_LE(out.text.size(), 100u);
}

// --- data ---

class DataXlsx : public ::testing::Test {
 protected:
  // Done in SetUp and not in the constructor because ASSERT_TRUE returns from the function, which
  // a constructor does not allow. The analysis stays a member since the fields refer to its items.
  void SetUp() override {
    analysis = test::Analyse(test::Cobol({
        "01 R.",
        "   05 KEY  PIC 9(7).",
        "   05 AMT  PIC S9(5)V99.",
        "   05 BIG  PIC 9(18).",
        "   05 PK   PIC S9(5)V99 COMP-3.",
        "   05 NAME PIC X(12).",
        "   05 RATE PIC 9V999.",
        "   05 CNT  PIC S9(4) COMP.",
    }));
    ASSERT_TRUE(analysis->result.ok);
    fields = ElementaryFields(analysis->Parser().Items());
  }
  // The records, as one file.
  void Open(const std::string& bytes) {
    // The record length is the sum of the seven items: 7 + 7 + 18 + 4 + 12 + 4 + 2 = 54. A change
    // to the copybook above has to change it too.
    ASSERT_TRUE(file.OpenFile(test::NativePath(dir.Write("d.dat", bytes)), 54));
  }
  // The caller gives exactly 4 packed bytes and 12 of name, or later items shift. The N ending the
  // amount is a 5 with a minus sign, so 001234N is -123.45, and FE FF read low byte first is -2.
  static std::string Record(const std::string& packed, const std::string& name) {
    return "0001234" "001234N" "000000000000000042" + packed + name + "0125" + std::string("\xFE\xFF", 2);
  }
  StreamOutcome Write(DataXlsxRequest request = {}) {
    request.sheetName = "R";
    return WriteDataXlsx(file, fields, request, out);
  }
  test::ZipContents Read() const { return test::ReadZip(out.text); }

  test::TempDir dir;
  std::unique_ptr<test::Analysis> analysis;
  std::vector<LayoutField> fields;
  CDataFile file;
  StringOutput out;
};

TEST_F(DataXlsx, EachKindOfItemItsCell) {
  // In the first record the packed digits are 0012345 with sign D, hence -123.45. The second has
  // FF in all four bytes, which are neither digits nor a packed number.
  Open(Record(std::string("\x00\x12\x34\x5D", 4), "A&B<_x0041_ ") + Record(std::string("\xFF\xFF\xFF\xFF", 4), "  lead      "));
  const StreamOutcome o = Write();
  ASSERT_EQ(o.result, StreamResult::kDone);
  EXPECT_EQ(o.done, 2u);
  const test::ZipContents zip = Read();
  ASSERT_EQ(zip.error, "");
  const std::vector<std::string> rows = SheetRows(zip.parts.at("xl/worksheets/sheet1.xml"));
  ASSERT_EQ(rows.size(), 3u);
  std::vector<std::string> head;
  for (const std::string& c : RowCells(rows[0])) head.push_back(CellValue(c));
  EXPECT_EQ(head, (std::vector<std::string>{"KEY", "AMT", "BIG", "PK", "NAME", "RATE", "CNT"}));

  const std::vector<std::string> first = RowCells(rows[1]);
  ASSERT_EQ(first.size(), 7u);
  EXPECT_EQ(Attribute(rows[1], "r"), "2");
  struct {
    const char* value;
    bool text;
  } const want[] = {{"0001234", true},    // an unsigned whole number: a code, its zeros kept
                    {"-123.45", false},   // signed with decimals: an amount
                    {"000000000000000042", true},  // more than 15 digits
                    {"-123.45", false},
                    {"A&amp;B&lt;_x005F_x0041_", true},
                    {"0.125", false},     // unsigned with decimals
                    {"-2", false}};
  // CellValue gives the text as it stands in the XML, so the expected name is the escaped form.
  // Its trailing blank is gone.
  for (std::size_t k = 0; k < 7; ++k) {
    EXPECT_EQ(CellValue(first[k]), want[k].value) << k;
    EXPECT_EQ(Attribute(first[k], "t") == "inlineStr", want[k].text) << first[k];
    EXPECT_EQ(Attribute(first[k], "r"), "") << "cells in order, without references";
  }
  // Amounts show the picture's decimals.
  const std::string styles = zip.parts.at("xl/styles.xml");
  // The s attribute is an index into the cell formats of styles.xml; a cell without one uses the
  // default format.
  const std::string amount = Attribute(first[1], "s");
  EXPECT_NE(styles.find("formatCode=\"0.00\""), std::string::npos);
  EXPECT_NE(styles.find("formatCode=\"0.000\""), std::string::npos);
  EXPECT_NE(amount, "");
  EXPECT_EQ(Attribute(first[6], "s"), "") << "a whole number needs no format";

  const std::vector<std::string> second = RowCells(rows[2]);
  EXPECT_EQ(Attribute(second[3], "t"), "inlineStr") << "an invalid packed value is no number";
  const std::string invalid = Attribute(second[3], "s");
  ASSERT_NE(invalid, "");
  EXPECT_NE(invalid, amount);
  EXPECT_NE(styles.find("FFFFC7CE"), std::string::npos) << "the red fill";
  // Leading blanks belong to the value and survive only because of xml:space; trailing ones are
  // dropped before the cell is written.
  EXPECT_EQ(second[4], "<c t=\"inlineStr\"><is><t xml:space=\"preserve\">  lead</t></is></c>");

  const std::string sheet = zip.parts.at("xl/worksheets/sheet1.xml");
  EXPECT_NE(sheet.find("<pane ySplit=\"1\" topLeftCell=\"A2\" activePane=\"bottomLeft\" state=\"frozen\"/>"),
            std::string::npos);
  // Seven columns reach to G, and the heading with two records makes three rows.
  EXPECT_NE(sheet.find("<autoFilter ref=\"A1:G3\"/>"), std::string::npos);
  EXPECT_NE(zip.parts.at("xl/workbook.xml").find("<sheet name=\"R\" sheetId=\"1\" r:id=\"rId1\"/>"), std::string::npos);
}

// The limit counts records and not the heading: five records at two to a sheet give 2, 2 and 1.
// Row numbers, the heading and the filter range start afresh on each sheet, while later sheet
// names get a number.
TEST_F(DataXlsx, ANewSheetWhenOneIsFull) {
  std::string five;
  for (int i = 0; i < 5; ++i) five += Record(std::string("\x00\x00\x00\x1C", 4), "N" + std::to_string(i) + "          ");
  Open(five);
  DataXlsxRequest request;
  request.rowsPerSheet = 2;
  ASSERT_EQ(Write(request).result, StreamResult::kDone);
  test::ZipContents zip = Read();
  ASSERT_EQ(zip.error, "");
  const std::string book = zip.parts.at("xl/workbook.xml");
  EXPECT_NE(book.find("<sheet name=\"R\" sheetId=\"1\""), std::string::npos);
  EXPECT_NE(book.find("<sheet name=\"R (2)\" sheetId=\"2\""), std::string::npos);
  EXPECT_NE(book.find("<sheet name=\"R (3)\" sheetId=\"3\""), std::string::npos);
  std::vector<std::string> names;
  for (int s = 1; s <= 3; ++s) {
    const std::string sheet = zip.parts.at("xl/worksheets/sheet" + std::to_string(s) + ".xml");
    const std::vector<std::string> rows = SheetRows(sheet);
    ASSERT_EQ(rows.size(), s < 3 ? 3u : 2u) << "the heading and two records, then the last";
    EXPECT_EQ(CellValue(RowCells(rows[0])[0]), "KEY") << "every sheet has the heading";
    for (std::size_t r = 0; r < rows.size(); ++r) EXPECT_EQ(Attribute(rows[r], "r"), std::to_string(r + 1));
    for (std::size_t r = 1; r < rows.size(); ++r) names.push_back(CellValue(RowCells(rows[r])[4]));
    EXPECT_NE(sheet.find("<autoFilter ref=\"A1:G" + std::to_string(rows.size()) + "\"/>"), std::string::npos);
  }
  EXPECT_EQ(names, (std::vector<std::string>{"N0", "N1", "N2", "N3", "N4"})) << "every record once, in order";

  // A sheet whose XML reaches its limit in bytes ends as well, after a whole row.
  out.text.clear();
  request = {};
  // The size is looked at only after a row is written, so even a limit of one byte lets a record
  // onto each sheet. Five records give five sheets of two rows, not an endless run of empty ones.
  request.bytesPerSheet = 1;
  ASSERT_EQ(Write(request).result, StreamResult::kDone);
  zip = Read();
  ASSERT_EQ(zip.error, "");
  EXPECT_EQ(zip.parts.count("xl/worksheets/sheet5.xml"), 1u);
  EXPECT_EQ(zip.parts.count("xl/worksheets/sheet6.xml"), 0u);
  EXPECT_EQ(SheetRows(zip.parts.at("xl/worksheets/sheet5.xml")).size(), 2u);
}

// A data file with no records still gives a complete workbook with one sheet. This differs from
// the CSV writer, which leaves the output empty when asked for a range past the end.
TEST_F(DataXlsx, EmptyFileGivesTheHeadingOnly) {
  Open("");
  ASSERT_EQ(Write().result, StreamResult::kDone);
  const test::ZipContents zip = Read();
  ASSERT_EQ(zip.error, "");
  EXPECT_EQ(SheetRows(zip.parts.at("xl/worksheets/sheet1.xml")).size(), 1u);
}

class Stop : public IStreamProgress {
 public:
  bool Continue(std::uint64_t, std::uint64_t) override { return false; }
};

TEST_F(DataXlsx, StoppedOrFailed) {
  Open(Record(std::string("\x00\x00\x00\x1C", 4), "X           "));
  Stop stop;
  DataXlsxRequest request;
  request.sheetName = "R";
  EXPECT_EQ(WriteDataXlsx(file, fields, request, out, &stop).result, StreamResult::kCancelled);
  // Stopping leaves the zip without its closing records, so it cannot be opened as a workbook;
  // callers have to go by the result and not by the bytes present.
  EXPECT_NE(Read().error, "") << "no workbook is finished";
  out.text.clear();
  out.failAfter = 200;
  EXPECT_EQ(Write().result, StreamResult::kWriteFailed);
}

// Values are whole, in UTF-8: a NUL is escaped as the format says, a value
// longer than a cell keeps what fits and is marked, never cut quietly.
TEST(DataXlsxValues, WholeOrMarked) {
  test::TempDir dir;
  auto a = test::Analyse(test::Cobol({"01 R.", "   05 T PIC X(6).", "   05 L PIC X(40000)."}));
  ASSERT_TRUE(a->result.ok);
  const std::vector<LayoutField> fields = ElementaryFields(a->Parser().Items());
  CDataFile file;
  // The first six bytes fill T and hold three NULs, and the 40000 after them fill L; together they
  // are the record length passed to OpenFile.
  const std::string data = dir.Write("d.dat", std::string("A\0B\0\0C", 6) + std::string(40000, 'z'));
  ASSERT_TRUE(file.OpenFile(test::NativePath(data), 40006));
  StringOutput out;
  DataXlsxRequest request;
  request.sheetName = "R";
  ValueNoteTotals totals;
  ASSERT_EQ(WriteDataXlsx(file, fields, request, out, nullptr, &totals).result, StreamResult::kDone);
  const test::ZipContents zip = test::ReadZip(out.text);
  ASSERT_EQ(zip.error, "");
  const std::vector<std::string> rows = SheetRows(zip.parts.at("xl/worksheets/sheet1.xml"));
  ASSERT_EQ(rows.size(), 2u);
  const std::vector<std::string> cells = RowCells(rows[1]);
  ASSERT_EQ(cells.size(), 2u);
  EXPECT_EQ(CellValue(cells[0]), "A_x0000_B_x0000__x0000_C");
  // The cell keeps the first kMaxCellChars characters. The style checked below is what tells a
  // reader that more was there.
  EXPECT_EQ(CellValue(cells[1]), std::string(xlsx::kMaxCellChars, 'z'));
  EXPECT_NE(Attribute(cells[0], "s"), "") << "control characters are marked";
  EXPECT_NE(Attribute(cells[1], "s"), "") << "a value cut to the cell is marked";
  // Only T counts here, and once, although it holds three NULs; cutting L does not add to this
  // total.
  EXPECT_EQ(totals.Values[5], 1u);
}

// A sheet has 16384 columns, so 16385 fields are one too many. The item pointers are null, so the
// width has to be judged by the number of fields alone.
TEST(DataXlsxWidth, MoreColumnsThanASheetHolds) {
  std::vector<LayoutField> fields(16385, LayoutField{0, nullptr});
  EXPECT_FALSE(FitsXlsxColumns(fields));
  fields.pop_back();
  EXPECT_TRUE(FitsXlsxColumns(fields));
  CDataFile file;
  StringOutput out;
  fields.push_back({0, nullptr});
  // No file is open either, yet the result is kWriteFailed: the width is checked first, before the
  // file is read or a byte is written.
  EXPECT_EQ(WriteDataXlsx(file, fields, {}, out).result, StreamResult::kWriteFailed);
  EXPECT_EQ(out.text, "");
}

// The cell kind follows from the picture and usage alone, with no data read. Signed items and
// items with decimals become numbers if fifteen digits are enough: S9(13)V99 has 15 and fits,
// S9(16) does not. Unsigned whole numbers are taken as codes and stay text, and BINARY-DOUBLE is
// text because 64 bits can hold more than fifteen digits.
TEST(XlsxCellPlan, FromThePictureAndUsage) {
  const auto a = test::Analyse(test::Cobol({
      "01 R.",
      "   05 TXT  PIC X(5).",
      "   05 KNJ  PIC N(4).",
      "   05 CODE PIC 9(7).",
      "   05 UAMT PIC 9(5)V99.",
      "   05 SINT PIC S9(7).",
      "   05 S16  PIC S9(16).",
      "   05 S15  PIC S9(13)V99.",
      "   05 UBIN PIC 9(4) COMP.",
      "   05 SBIN PIC S9(4) COMP.",
      "   05 PACK PIC S9(5)V99 COMP-3.",
      "   05 FLT  COMP-2.",
      "   05 LNG  BINARY-LONG.",
      "   05 ULNG BINARY-LONG UNSIGNED.",
      "   05 DBL  BINARY-DOUBLE.",
      "   05 PTR  POINTER.",
      "   05 PLFT PIC SPPP9(5) COMP.",
      "   05 UPLF PIC PP9(3).",
      "   05 PRGT PIC 9(5)PPP.",
      "   05 SPRG PIC S9(5)P(3) COMP-3.",
  }));
  ASSERT_TRUE(a->result.ok);
  struct {
    const char* name;
    XlsxCellKind kind;
    int decimals;
  } const cases[] = {
      {"TXT", XlsxCellKind::kText, 0},    {"KNJ", XlsxCellKind::kText, 0},     {"CODE", XlsxCellKind::kText, 0},
      {"UAMT", XlsxCellKind::kNumber, 2}, {"SINT", XlsxCellKind::kNumber, 0},  {"S16", XlsxCellKind::kText, 0},
      {"S15", XlsxCellKind::kNumber, 2},  {"UBIN", XlsxCellKind::kText, 0},    {"SBIN", XlsxCellKind::kNumber, 0},
      {"PACK", XlsxCellKind::kNumber, 2}, {"FLT", XlsxCellKind::kFloat, 0},    {"LNG", XlsxCellKind::kNumber, 0},
      {"ULNG", XlsxCellKind::kText, 0},   {"DBL", XlsxCellKind::kText, 0},     {"PTR", XlsxCellKind::kText, 0},
      // P: its positions are digits of the value; on the left they are decimals.
      {"PLFT", XlsxCellKind::kNumber, 8}, {"UPLF", XlsxCellKind::kNumber, 5},  {"PRGT", XlsxCellKind::kText, 0},
      {"SPRG", XlsxCellKind::kNumber, 0},
  };
  for (const auto& c : cases) {
    const XlsxCellPlan plan = PlanXlsxCell(a->Named(c.name));
    EXPECT_EQ(plan.kind, c.kind) << c.name;
    // Decimals matter only for number cells; the zeros in the other cases are there to fill the
    // table.
    if (c.kind == XlsxCellKind::kNumber) {
      EXPECT_EQ(plan.decimals, c.decimals) << c.name;
    }
  }
}

// --- the record layout ---

constexpr ExportOrder kDefaultOrder = {0, -1, 1, 2, 3, 4, 5, -1, 6, -1, -1, -1, 7, -1, -1, -1};

// Analyses one fixed source with three 01 records and writes its layout. A test calls Analyse
// first, since Write takes its input from the analysis.
class LayoutXlsx : public ::testing::Test {
 protected:
  void Analyse(const AnalysisOptions& options = {}) {
    analysis = test::Analyse(test::Cobol({
                                 "01 REC-A.",
                                 "   05 KEY-NO PIC 9(7).",
                                 "   05 NAME   PIC N(5).",
                                 "   05 LINES OCCURS 2.",
                                 "      10 QTY PIC S9(7)V99 COMP-3.",
                                 "      10 TAX OCCURS 2.",
                                 "         15 RATE PIC 9V999.",
                                 "   05 FLAG   PIC X.",
                                 "      88 ON-FLAG VALUE 'Y'.",
                                 "01 REC-B REDEFINES REC-A.",
                                 "   05 ALL-OF PIC X(20). *> the whole",
                                 "01 REC-C.",
                                 "   05 C-KEY PIC X(3).",
                                 "77 COUNTER PIC 9(4).",
                             }),
                             options);
    ASSERT_TRUE(analysis->result.ok);
  }
  int Write(const ExportOrder& order = kDefaultOrder) {
    // Output and messages are emptied first, so a test can write several times and see only the
    // last run.
    out.text.clear();
    sink.Clear();
    return WriteXlsx(ExportInputOf(analysis->driver), order, out, &sink);
  }
  std::vector<std::vector<std::string>> Values(const std::string& sheet) const {
    std::vector<std::vector<std::string>> table;
    const std::vector<std::string> rows = SheetRows(sheet);
    // The heading decides the width for all rows, so a row with empty cells still compares with a
    // full list of columns.
    const std::size_t width = rows.empty() ? 0 : RowCells(rows[0]).size();
    for (const std::string& row : rows) table.push_back(test::RowValues(row, width));
    return table;
  }

  std::unique_ptr<test::Analysis> analysis;
  StringOutput out;
  test::RecordingSink sink;
};

TEST_F(LayoutXlsx, OneSheetPerRecordInTheColumnsOfTheSettings) {
  Analyse();
  ASSERT_EQ(Write(), 0);
  const test::ZipContents zip = test::ReadZip(out.text);
  ASSERT_EQ(zip.error, "");
  const std::string book = zip.parts.at("xl/workbook.xml");
  // Each 01 item opens a sheet, also one that redefines another. The level 77 item has no sheet of
  // its own and stands below REC-C.
  EXPECT_NE(book.find("<sheet name=\"REC-A\" sheetId=\"1\""), std::string::npos);
  EXPECT_NE(book.find("<sheet name=\"REC-B\" sheetId=\"2\""), std::string::npos);
  EXPECT_NE(book.find("<sheet name=\"REC-C\" sheetId=\"3\""), std::string::npos);
  EXPECT_EQ(zip.parts.count("xl/worksheets/sheet4.xml"), 0u) << "no findings, no sheet of them";

  const std::string sheet = zip.parts.at("xl/worksheets/sheet1.xml");
  const auto a = Values(sheet);
  EXPECT_EQ(a[0], (std::vector<std::string>{U8(u8"物理行"), U8(u8"レベル"), U8(u8"項目名"), "PICTURE", U8(u8"桁数"),
                                            U8(u8"長さ"), U8(u8"開始位置"), U8(u8"終了位置"), "OCCURS", U8(u8"用途")}));
  // Row, level, name with subscripts, picture, digits, length, 1-based start and end, OCCURS, usage.
  using R = std::vector<std::string>;
  EXPECT_EQ(a[1], (R{"1", "01", "REC-A", "", "", "44", "1", "44", "", ""}));
  EXPECT_EQ(a[2], (R{"2", "05", "KEY-NO", "9(7)", "7", "7", "1", "7", "", ""}));
  EXPECT_EQ(a[3], (R{"3", "05", "NAME", "N(5)", "5", "10", "8", "17", "", ""}));
  // One LINES entry is 5 bytes of QTY and two TAX entries of 4, together 13. The first starts at
  // 18, so TAX(1,1) is at 23 and TAX(1,2) at 27, and LINES(2) begins at 31.
  EXPECT_EQ(a[4], (R{"4", "05", "LINES(1)", "", "", "13", "18", "30", "2", ""}));
  EXPECT_EQ(a[5], (R{"5", "10", "QTY(1)", "S9(7)V99", "7,2", "5", "18", "22", "", "COMP-3"}));
  EXPECT_EQ(a[6], (R{"6", "10", "TAX(1,1)", "", "", "4", "23", "26", "2", ""}));
  EXPECT_EQ(a[8], (R{"6", "10", "TAX(1,2)", "", "", "4", "27", "30", "", ""})) << "the count on the first only";
  EXPECT_EQ(a[10][2], "LINES(2)");
  EXPECT_EQ(a[15][2], "RATE(2,2)");
  EXPECT_EQ(a[17], (R{"9", "88", "ON-FLAG", "", "", "", "", "", "", ""})) << "a condition holds no bytes";

  // Rows fold under their group: outline levels from the depth, buttons on the group's row.
  const std::vector<std::string> rows = SheetRows(sheet);
  // A level 01 row has depth 0 and carries no attribute at all. RATE lies under REC-A, LINES and
  // TAX, which makes 3, the deepest level on the sheet.
  EXPECT_EQ(Attribute(rows[1], "outlineLevel"), "");
  EXPECT_EQ(Attribute(rows[2], "outlineLevel"), "1");
  EXPECT_EQ(Attribute(rows[7], "outlineLevel"), "3") << "RATE(1,1)";
  EXPECT_NE(sheet.find("<outlinePr summaryBelow=\"0\"/>"), std::string::npos);
  EXPECT_NE(sheet.find("outlineLevelRow=\"3\""), std::string::npos);
  // Group rows are bold and shaded; names are indented by their depth.
  const std::string groupName = Attribute(RowCells(rows[4])[2], "s");
  const std::string itemName = Attribute(RowCells(rows[5])[2], "s");
  EXPECT_NE(groupName, itemName);
  const std::string styles = zip.parts.at("xl/styles.xml");
  const std::size_t xfs = styles.find("<cellXfs");
  std::size_t at = xfs;
  // The format number counts from 0, so one more step than its value is needed to reach the entry.
  // The search starts at cellXfs because xf elements may also stand in other parts of the styles.
  for (int k = 0; k <= std::stoi(groupName); ++k) at = styles.find("<xf ", at + 1);
  const std::string groupXf = styles.substr(at, styles.find('>', at) - at);
  EXPECT_EQ(Attribute(groupXf, "fontId"), "1") << "bold: " << groupXf;
  EXPECT_NE(Attribute(groupXf, "fillId"), "0") << groupXf;
  EXPECT_NE(styles.find("indent=\"2\""), std::string::npos);

  const auto b = Values(zip.parts.at("xl/worksheets/sheet2.xml"));
  ASSERT_EQ(b.size(), 3u);
  EXPECT_EQ(b[2], (R{"11", "05", "ALL-OF", "X(20)", "20", "20", "1", "20", "", ""}));
  // Records after the first start at 1 too, and so does an item of level 77.
  const auto c = Values(zip.parts.at("xl/worksheets/sheet3.xml"));
  ASSERT_EQ(c.size(), 4u);
  EXPECT_EQ(c[1], (R{"12", "01", "REC-C", "", "", "3", "1", "3", "", ""}));
  EXPECT_EQ(c[2], (R{"13", "05", "C-KEY", "X(3)", "3", "3", "1", "3", "", ""}));
  EXPECT_EQ(c[3], (R{"14", "77", "COUNTER", "9(4)", "4", "4", "1", "4", "", ""}));
}

// REC-A has 17 items with its occurrences written out. At ten rows to a sheet, LINES(2) is the
// last on the first sheet, and QTY(2) opens the second at the group's own start, 18 + 13 = 31.
TEST_F(LayoutXlsx, ARecordLongerThanASheetGoesOn) {
  Analyse();
  ASSERT_EQ(WriteXlsx(ExportInputOf(analysis->driver), kDefaultOrder, out, &sink, 10), 0);
  const test::ZipContents zip = test::ReadZip(out.text);
  ASSERT_EQ(zip.error, "");
  EXPECT_NE(zip.parts.at("xl/workbook.xml").find("<sheet name=\"REC-A (2)\" sheetId=\"2\""), std::string::npos);
  const auto a = Values(zip.parts.at("xl/worksheets/sheet1.xml"));
  const auto more = Values(zip.parts.at("xl/worksheets/sheet2.xml"));
  ASSERT_EQ(a.size(), 11u);
  ASSERT_EQ(more.size(), 8u) << "the heading and the other seven items";
  EXPECT_EQ(more[0], a[0]);
  EXPECT_EQ(more[1][2], "QTY(2)");
  EXPECT_EQ(more[1][6], "31") << "positions still count from the record's start";
}

TEST_F(LayoutXlsx, PositionsAreOneBasedWhateverTheFirstOffset) {
  AnalysisOptions options;
  // With this option at 1, KEY-NO and NAME still start at 1 and 8, just as in the default analysis
  // above.
  options.Comp1Byte = 1;
  Analyse(options);
  ASSERT_EQ(Write(), 0);
  const auto a = Values(test::ReadZip(out.text).parts.at("xl/worksheets/sheet1.xml"));
  EXPECT_EQ(a[2][6], "1");
  EXPECT_EQ(a[3][6], "8");
}

TEST_F(LayoutXlsx, TheOrderChoosesTheColumns) {
  Analyse();
  // The place in the array selects what is shown and the number says in which order, with -1
  // leaving it out. Four choices give five columns here because the entry at index 6 stands for
  // both start and end position.
  const ExportOrder order = {-1, -1, -1, 0, -1, -1, 1, -1, -1, -1, 3, -1, -1, -1, -1, 2};
  ASSERT_EQ(Write(order), 0);
  const auto b = Values(test::ReadZip(out.text).parts.at("xl/worksheets/sheet2.xml"));
  EXPECT_EQ(b[0], (std::vector<std::string>{U8(u8"項目名"), U8(u8"開始位置"), U8(u8"終了位置"), U8(u8"備考"), "REDEFINES"}));
  EXPECT_EQ(b[1], (std::vector<std::string>{"REC-B", "1", "20", "", "REC-A"}));
  EXPECT_EQ(b[2], (std::vector<std::string>{"ALL-OF", "1", "20", "the whole", ""}));

  const ExportOrder none = {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
  // An order that shows nothing is an error: the call returns -1 and one message reaches the sink.
  EXPECT_EQ(Write(none), -1);
  EXPECT_EQ(sink.Texts(), std::vector<std::string>{"エクスポートの設定に誤りがあります"});
}

TEST_F(LayoutXlsx, FindingsHaveASheet) {
  // Sets the analysis directly, as the fixture's source gives no findings. The two records take
  // sheets 1 and 2, so the findings come on sheet 3, one row each below the heading.
  analysis = test::Analyse(test::Cobol({"01 R.", "   05 A PIC X.", "   05 G.", "01 S."}));
  ASSERT_FALSE(analysis->Findings().empty());
  ASSERT_EQ(Write(), 0);
  const test::ZipContents zip = test::ReadZip(out.text);
  ASSERT_EQ(zip.error, "");
  EXPECT_NE(zip.parts.at("xl/workbook.xml").find(U8(u8"<sheet name=\"ソースコード確認\" sheetId=\"3\"")), std::string::npos);
  const auto f = Values(zip.parts.at("xl/worksheets/sheet3.xml"));
  EXPECT_EQ(f[0], (std::vector<std::string>{U8(u8"行"), U8(u8"内容")}));
  ASSERT_EQ(f.size(), analysis->Findings().size() + 1);
  // Findings are held in the program's own text encoding, so they are converted before being
  // compared with the UTF-8 of the sheet.
  EXPECT_EQ(f[1][1], xlsx::Utf8Of(analysis->Findings()[0]));
}

TEST_F(LayoutXlsx, AFailedWriteIsReported) {
  Analyse();
  // The output stops accepting bytes partway through the workbook. The caller gets -1 and one
  // message, a different one from that for a wrong order.
  out.failAfter = 1000;
  EXPECT_EQ(WriteXlsx(ExportInputOf(analysis->driver), kDefaultOrder, out, &sink), -1);
  EXPECT_EQ(sink.Texts(), std::vector<std::string>{"ファイルが出力できません"});
}

}  // namespace
}  // namespace rosk
