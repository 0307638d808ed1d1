// Host data files made with iconv (tests/fixtures/host, make-host.py) decode
// to the values they were made from, in every record format they come in,
// through the data file and the value renderer as the program uses them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "datafile/data_file_ops.h"
#include "values/field_value.h"
#include "support/analysis.h"
#include "support/displayed_values.h"
#include "support/recording_messages.h"
#include "support/test_support.h"

namespace rosk {
namespace {

std::string Fixture(const std::string& name) { return test::SourcePath("tests/fixtures/host/" + name); }

struct HostFile {
  const char* file;
  const char* encoding;
  RecordFormat records;
  bool cut;  // the second record ends after H-COUNT, the third after H-KANJI
};

TEST(HostData, DecodesEveryFieldOfEveryRecordInEveryFormat) {
  auto analysis = test::Analyse(test::ReadAll(Fixture("host.cpy")));
  ASSERT_TRUE(analysis->result.ok);
  const std::int64_t recordSize = analysis->Totals().RecordSize;
  ASSERT_EQ(recordSize, 100);
  const std::vector<test::Displayed> expected = test::ReadDisplayed(test::ReadAll(Fixture("host.txt")));
  ASSERT_EQ(expected.size(), 33u);

  const HostFile files[] = {
      {"host-ibm930.dat", "ibm930", RecordFormat::kFixed, false},
      {"host-ibm939.dat", "ibm939", RecordFormat::kFixed, false},
      {"host-ibm930.rdw", "ibm930", RecordFormat::kRdw, true},
      {"host-ibm930.bdw", "ibm930", RecordFormat::kBdw, true},
  };
  for (const HostFile& h : files) {
    SCOPED_TRACE(h.file);
    DataFileFormat format;
    ASSERT_TRUE(SetEncoding(format, h.encoding));
    format.Records = h.records;
    CDataFile file;
    test::RecordingMessages ui;
    ASSERT_EQ(OpenDataFile(file, recordSize, test::NativePath(Fixture(h.file)), format, ui), 0);
    EXPECT_EQ(file.RecordCount, 3u);
    const ValueSettings settings{0, format.ByteOrderOr(0), format.Encoding, format.Sign};
    for (const test::Displayed& e : expected) {
      ASSERT_TRUE(file.ReadRecord(static_cast<std::uint64_t>(e.record)));
      const CBLITEM& item = analysis->Named(e.name);
      TextBuffer text;
      ValueNotes notes;
      const int ok = RenderFieldValue(&item, file.RecordBuffer.data(), file.CurrentLength, text, settings, &notes);
      SCOPED_TRACE("record " + std::to_string(e.record + 1) + " " + e.name + " rendered " + std::string(text.View()));
      // A record that ends before a field leaves the field absent.
      const bool inside = static_cast<std::uint32_t>(item.TypePos) + item.TypeSize <= file.CurrentLength;
      EXPECT_EQ(ok, inside ? 1 : 0);
      EXPECT_TRUE(inside || h.cut);
      const bool isText = (item.TypeFlags & kFlagCharacter) != 0;
      if (inside)
        EXPECT_TRUE(test::SameValue(isText ? test::ValueKind::kText : test::ValueKind::kNumber, std::string(text.View()), e.value));
      else
        EXPECT_EQ(text.View(), "");
      EXPECT_EQ(notes.TextFlags, 0u);
    }
  }
}

// The second record of the cut file ends after H-COUNT: its memo is absent,
// and the record is flagged short.
TEST(HostData, AShortRecordLeavesTheFieldsPastItsEndAbsent) {
  auto analysis = test::Analyse(test::ReadAll(Fixture("host.cpy")));
  DataFileFormat format;
  ASSERT_TRUE(SetEncoding(format, "ibm930"));
  format.Records = RecordFormat::kRdw;
  CDataFile file;
  test::RecordingMessages ui;
  ASSERT_EQ(OpenDataFile(file, analysis->Totals().RecordSize, test::NativePath(Fixture("host-ibm930.rdw")), format, ui), 0);
  ASSERT_TRUE(file.ReadRecord(1));
  EXPECT_EQ(file.CurrentLength, 76u);
  EXPECT_EQ(file.CurrentFlags, kRecordShort);
  TextBuffer text;
  const ValueSettings settings{0, 2, format.Encoding, format.Sign};
  EXPECT_EQ(RenderFieldValue(&analysis->Named("H-MEMO"), file.RecordBuffer.data(), file.CurrentLength, text, settings), 0);
  EXPECT_EQ(RenderFieldValue(&analysis->Named("H-COUNT"), file.RecordBuffer.data(), file.CurrentLength, text, settings), 1);
  EXPECT_EQ(text.View(), "0");
  EXPECT_EQ(ui.said, (std::vector<std::string>{
                         "データファイルの形式: 文字コード ibm930 / レコード形式 rdw / 符号 EBCDIC / バイナリ ビッグエンディアン / 浮動小数点 IBM 16進",
                         "レイアウトより短いレコードが 2 件あります (最初はレコード 2)。足りない項目は空欄になります",
                         "データファイルを開きました [3件 / 1レコード 100Byte]",
                     }));
}

// The window program finds the records on a worker thread and hands them to
// the data file: the same records as finding them while opening.
TEST(HostData, RecordsFoundBeforehandAreTheRecordsOpeningFinds) {
  auto analysis = test::Analyse(test::ReadAll(Fixture("host.cpy")));
  DataFileFormat format;
  ASSERT_TRUE(SetEncoding(format, "ibm930"));
  format.Records = RecordFormat::kBdw;
  const std::string path = Fixture("host-ibm930.bdw");
  const auto size = static_cast<std::uint32_t>(analysis->Totals().RecordSize);
  RecordIndex found;
  ASSERT_EQ(FindRecords(test::NativePath(path), {format.Records, size, format.Blank()}, found, nullptr), IndexResult::kBuilt);
  CDataFile adopted, opened;
  test::RecordingMessages ui, ui2;
  ASSERT_EQ(FinishOpeningDataFile(adopted, PrepareDataFile(adopted, size, test::NativePath(path), format, nullptr, &found), ui, 0), 0);
  ASSERT_EQ(OpenDataFile(opened, size, test::NativePath(path), format, ui2), 0);
  EXPECT_EQ(ui.said, ui2.said);
  ASSERT_EQ(adopted.RecordCount, opened.RecordCount);
  for (std::uint64_t i = 0; i < opened.RecordCount; ++i) {
    ASSERT_TRUE(adopted.ReadRecord(i));
    ASSERT_TRUE(opened.ReadRecord(i));
    EXPECT_EQ(adopted.CurrentLength, opened.CurrentLength);
    EXPECT_EQ(adopted.RecordBuffer, opened.RecordBuffer);
  }
  EXPECT_EQ(FindRecords(test::NativePath(Fixture("missing.rdw")), {format.Records, size, format.Blank()}, found, nullptr),
            IndexResult::kBuilt);
  EXPECT_EQ(found.Count(), 0u);
}

// An embedded sign is read from the digit its SIGN clause names: the first
// digit's zone with LEADING, the last digit's otherwise.
TEST(HostData, EmbeddedSignsComeFromTheDigitTheClauseNames) {
  auto analysis = test::Analyse(
      "       01  R.\n"
      "           05  LEAD   PIC S9(3) SIGN IS LEADING.\n"
      "           05  TRAIL  PIC S9(3) SIGN IS TRAILING.\n"
      "           05  PLAIN  PIC S9(3).\n");
  ASSERT_TRUE(analysis->result.ok);
  DataFileFormat format;
  ASSERT_TRUE(SetEncoding(format, "ibm037"));
  const ValueSettings settings{0, format.ByteOrderOr(0), format.Encoding, format.Sign};
  const unsigned char record[] = {0xD1, 0xF2, 0xF3, 0xF1, 0xF2, 0xD3, 0xF4, 0xF5, 0xC6};
  const struct {
    const char* name;
    const char* shown;
  } cases[] = {{"LEAD", "-123"}, {"TRAIL", "-123"}, {"PLAIN", "456"}};
  for (const auto& c : cases) {
    TextBuffer text;
    ASSERT_EQ(RenderFieldValue(&analysis->Named(c.name), record, sizeof record, text, settings), 1);
    EXPECT_EQ(text.View(), c.shown) << c.name;
  }
}

}  // namespace
}  // namespace rosk
