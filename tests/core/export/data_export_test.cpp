// The program's data export without its windows: the default name, what is
// refused before anything is written, and that only a whole export stays.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "export/data_export.h"
#include "support/analysis.h"
#include "support/test_support.h"
#include "support/zip_reader.h"

namespace rosk {
namespace {

TEST(DataCsvDefaultPath, TheDataFileAsCsvBesideIt) {
  // Only the last extension of the file name is replaced: archive.2024.bin keeps its ".2024". A
  // name without an extension gets one appended.
  struct {
    const char *data, *csv;
  } const cases[] = {
      {"C:\\data\\customer.dat", "C:\\data\\customer.csv"},
      {"customer.dat", "customer.csv"},
      {"C:\\data.v2\\customer", "C:\\data.v2\\customer.csv"},  // the folder's point is not the name's
      {"C:\\data\\archive.2024.bin", "C:\\data\\archive.2024.csv"},
      {"/srv/表.dat", "/srv/表.csv"},
  };
  for (const auto& c : cases) EXPECT_EQ(DataCsvDefaultPath(c.data), c.csv) << c.data;
  // The general form takes the extension, with its point, from the caller.
  EXPECT_EQ(DataExportDefaultPath("C:\\data\\customer.dat", ".xlsx"), "C:\\data\\customer.xlsx");
}

// UTF-8 is offered first for data whose characters CP932 may lack.
TEST(DataCsvDefaultText, ByTheCharacterSet) {
  for (const char* name : {"cp932", "ibm930", "jef-ebcdik", "keis83-ebcdik"}) {
    DataFileFormat f;
    // A name that is not accepted ends the test here, so the default of an unset format cannot
    // pass for the answer. A new format for each name keeps one encoding from affecting the next.
    ASSERT_TRUE(SetEncoding(f, name));
    EXPECT_EQ(DefaultDataCsvText(f), CsvText::kCp932) << name;
  }
  for (const char* name : {"ibm037", "ibm273", "ibm1148", "iso-8859-1", "utf-8"}) {
    DataFileFormat f;
    ASSERT_TRUE(SetEncoding(f, name));
    EXPECT_EQ(DefaultDataCsvText(f), CsvText::kUtf8) << name;
  }
}

// Gives each test a four-byte record, K in bytes 1-2 and N in bytes 3-4, and an export job. A test
// calls Open to write and show a data file, then Prepare, Run and Finish in that order. Finish
// takes the outcome of Run and decides whether the output stays.
class DataExport : public ::testing::Test {
 protected:
  void SetUp() override {
    analysis = test::Analyse(test::Cobol({"01 R.", "05 K PIC X(2).", "05 N PIC 9(2)."}));
    ASSERT_TRUE(analysis->result.ok);
  }
  void Open(const std::string& bytes) {
    data = dir.Write("d.dat", bytes);
    // The record length of 4 matches the copybook in SetUp, so "AA01BB02" is two records.
    ASSERT_TRUE(shown.OpenFile(test::NativePath(data), 4));
    // Makes record 0 the current one, which lets a test check that an export does not move the
    // position on screen.
    ASSERT_TRUE(shown.ReadRecord(0));
  }
  // Returns 0 when the job may run. On -1 the reason is in message.
  int Prepare(const std::string& out) { return job.Prepare(shown, analysis->Parser(), 0, test::NativePath(out), message); }
  bool Exists(const std::string& path) const { return std::filesystem::exists(path); }

  // Declared first and so destroyed last, after shown and job have let go of files in this folder.
  test::TempDir dir;
  std::unique_ptr<test::Analysis> analysis;
  CDataFile shown;
  std::string data;
  // The fixture bears the same name as the class it tests, so the class needs its namespace here
  // and in the tests.
  rosk::DataExport job;
  std::string message;
};

TEST_F(DataExport, EveryRecordOnceInCp932) {
  Open("AA01BB02");
  const std::string out = dir.File("out.csv");
  ASSERT_EQ(Prepare(out), 0);
  const StreamOutcome o = job.Run(nullptr);
  const DataExportEnd end = job.Finish(o);
  EXPECT_TRUE(end.complete);
  EXPECT_EQ(end.status, "データのCSV出力を完了しました");
  ASSERT_EQ(end.trace.size(), 1u);
  // rfind with position 0 can match at the start alone, so this tests a prefix. What follows the
  // slash is left open.
  EXPECT_EQ(end.trace[0].rfind("データをCSVに出力しました [2件 / ", 0), 0u) << end.trace[0];
  EXPECT_TRUE(end.warning.empty());
  // The header row holds the column names, and N keeps its leading zero as the record has it.
  EXPECT_EQ(test::ReadAll(out), "K,N\r\nAA,01\r\nBB,02\r\n");
  EXPECT_TRUE(shown.IsOpen());
  // The export reads both records, yet the view still stands on the first.
  EXPECT_EQ(shown.CurrentRecord, 0u);
}

TEST_F(DataExport, Utf8WhenAsked) {
  // N becomes PIC X(2) so that it can hold a double-byte character. The record stays four bytes
  // long.
  analysis = test::Analyse(test::Cobol({"01 R.", "05 K PIC X(2).", "05 N PIC X(2)."}));
  // The literal is split before "c" because c is a hex digit and would be taken into the escape
  // \x93.
  Open("AA\x8E" "RBB\x93" "c");  // 山 (8E52), 田 (9363)
  const std::string out = dir.File("out.csv");
  ASSERT_EQ(job.Prepare(shown, analysis->Parser(), 0, test::NativePath(out), message, CsvText::kUtf8), 0);
  EXPECT_TRUE(job.Finish(job.Run(nullptr)).complete);
  const std::string expected = test::U8(u8"K,N\r\nAA,山\r\nBB,田\r\n");
  EXPECT_EQ(test::ReadAll(out), expected);
}

TEST_F(DataExport, AFileThatGrewSinceOpeningGivesTheRecordsCounted) {
  Open("AA01");
  // The file is already open with one record counted. The second record is added before Prepare,
  // and the export still keeps to the count from opening.
  dir.Write("d.dat", "AA01BB02");
  const std::string out = dir.File("out.csv");
  ASSERT_EQ(Prepare(out), 0);
  EXPECT_TRUE(job.Finish(job.Run(nullptr)).complete);
  EXPECT_EQ(test::ReadAll(out), "K,N\r\nAA,01\r\n");
}

TEST_F(DataExport, StoppedOrFailedLeavesNoFile) {
  Open("AA01BB02");
  const std::string out = dir.File("out.csv");
  ASSERT_EQ(Prepare(out), 0);
  // A cancel given before Run must still hold when Run starts.
  job.Cancel();
  DataExportEnd end = job.Finish(job.Run(nullptr));
  EXPECT_FALSE(end.complete);
  EXPECT_EQ(end.status, "データのCSV出力を中止しました");
  EXPECT_TRUE(end.warning.empty()) << "a stop the user asked for is no failure";
  EXPECT_FALSE(Exists(out));

  rosk::DataExport cut;
  ASSERT_EQ(cut.Prepare(shown, analysis->Parser(), 0, test::NativePath(out), message), 0);
  // Cut after Prepare has accepted the file, so the failure comes up while running. Six bytes
  // leave record 1 whole and only half of record 2, which the warning names counting from 1.
  std::filesystem::resize_file(data, 6);
  end = cut.Finish(cut.Run(nullptr));
  EXPECT_EQ(end.warning, "データファイルの 2 件目を読み込めません");
  EXPECT_EQ(end.status, "ﾌｧｲﾙ出力でｴﾗｰです…");
  EXPECT_FALSE(Exists(out));
}

// The user chose to write over an earlier export: one that does not finish
// leaves that file as it was, and no partial or temporary file beside it.
TEST_F(DataExport, StoppedOrFailedKeepsAnExistingFile) {
  Open("AA01BB02");
  const std::string out = dir.Write("out.csv", "an earlier export\r\n");
  ASSERT_EQ(Prepare(out), 0);
  job.Cancel();
  EXPECT_FALSE(job.Finish(job.Run(nullptr)).complete);
  EXPECT_EQ(test::ReadAll(out), "an earlier export\r\n");

  rosk::DataExport cut;
  ASSERT_EQ(cut.Prepare(shown, analysis->Parser(), 0, test::NativePath(out), message), 0);
  // Same cut as above, now with a file already at the output path.
  std::filesystem::resize_file(data, 6);
  EXPECT_FALSE(cut.Finish(cut.Run(nullptr)).complete);
  EXPECT_EQ(test::ReadAll(out), "an earlier export\r\n");
  int files = 0;
  // Counts whatever regular files are in the folder, so a leftover temporary file under any name
  // would raise the total above two.
  for (const auto& e : std::filesystem::directory_iterator(dir.Path())) files += e.is_regular_file() ? 1 : 0;
  EXPECT_EQ(files, 2) << "the data file and the earlier export only";
}

TEST_F(DataExport, TheWorkbookToo) {
  Open("AA01BB02");
  const std::string out = dir.File("out.xlsx");
  // A job writes CSV unless it is given another format.
  rosk::DataExport book(DataExportFormat::kXlsx);
  ASSERT_EQ(book.Prepare(shown, analysis->Parser(), 0, test::NativePath(out), message), 0);
  const DataExportEnd end = book.Finish(book.Run(nullptr));
  EXPECT_TRUE(end.complete);
  EXPECT_EQ(end.status, "データのExcel出力を完了しました");
  ASSERT_EQ(end.trace.size(), 1u);
  EXPECT_EQ(end.trace[0].rfind("データをExcelに出力しました [2件 / ", 0), 0u) << end.trace[0];
  const test::ZipContents zip = test::ReadZip(test::ReadAll(out));
  ASSERT_EQ(zip.error, "");
  const std::vector<std::string> rows = test::SheetRows(zip.parts.at("xl/worksheets/sheet1.xml"));
  // The header and two records, so rows[2] is the second record. Its "02" is not shortened to 2.
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(test::RowValues(rows[2]), (std::vector<std::string>{"BB", "02"}));
  EXPECT_NE(zip.parts.at("xl/workbook.xml").find("<sheet name=\"R\""), std::string::npos) << "named after the record";

  // Stopped: no file.
  rosk::DataExport stopped(DataExportFormat::kXlsx);
  const std::string other = dir.File("other.xlsx");
  ASSERT_EQ(stopped.Prepare(shown, analysis->Parser(), 0, test::NativePath(other), message), 0);
  stopped.Cancel();
  const DataExportEnd cancelled = stopped.Finish(stopped.Run(nullptr));
  EXPECT_EQ(cancelled.status, "データのExcel出力を中止しました");
  EXPECT_FALSE(Exists(other));
}

TEST_F(DataExport, RefusedBeforeWriting) {
  // Open has not been called yet, so there is no data file to export.
  EXPECT_EQ(Prepare(dir.File("out.csv")), -1);
  EXPECT_EQ(message, "データファイルが開かれていません");
  Open("AA01");
  // Output onto the input has to be refused before anything is opened for writing, or the data
  // would be lost.
  EXPECT_EQ(Prepare(data), -1);
  EXPECT_EQ(message, "データファイル自身には出力できません");
  EXPECT_EQ(test::ReadAll(data), "AA01") << "the data file is untouched";
  EXPECT_EQ(Prepare(dir.File("no-such-folder/out.csv")), -1);
  // The first line of the message is the general text. The system's reason follows after the line
  // break.
  EXPECT_EQ(message.substr(0, message.find('\n')), "指定されたファイルが開けません");
  EXPECT_NE(message.find("ファイルまたはフォルダがありません"), std::string::npos) << "and why";
}

}  // namespace
}  // namespace rosk
