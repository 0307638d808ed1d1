// rosk export --xlsx and rosk dump --xlsx: the workbooks read back, the
// cells against the CSV of the same records, and what is refused.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>
#ifndef _WIN32
#include <sys/resource.h>
#include <sys/wait.h>
#endif

#include "export/xlsx_text.h"
#include "support/cli_runner.h"
#include "support/test_support.h"
#include "support/zip_reader.h"

namespace rosk {
namespace {

using test::RunCli;
using test::U8;

const std::string kOrder = test::SourcePath("examples/order.cpy");
const std::string kOrderData = test::SourcePath("examples/order.dat");

// RFC 4180 fields of the lines of a CSV without line breaks in its fields.
std::vector<std::vector<std::string>> CsvTable(const std::string& text) {
  std::vector<std::vector<std::string>> table;
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) {
    // The dump ends its lines with CR LF and getline takes off just the LF.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    // Starts with one field, so a line without commas still gives a column.
    std::vector<std::string> fields(1);
    bool quoted = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
      const char c = line[i];
      // A doubled quote has to be tested before the single one, or it would close and reopen the
      // field and be lost: "a""b" must give a"b.
      if (quoted && c == '"' && i + 1 < line.size() && line[i + 1] == '"') {
        fields.back() += '"';
        ++i;
      } else if (c == '"') {
        quoted = !quoted;
      } else if (c == ',' && !quoted) {
        fields.emplace_back();
      } else {
        fields.back() += c;
      }
    }
    table.push_back(fields);
  }
  return table;
}

// XML text as the characters it stands for (the entities the writer uses).
std::string Unescape(std::string s) {
  // &amp; comes last. Were it first, &amp;lt; would turn into &lt; and then into <. Searching on
  // from at + 1 likewise keeps a fresh & from being read again as part of an entity.
  const std::pair<const char*, const char*> entities[] = {{"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&amp;", "&"}};
  for (const auto& [entity, text] : entities)
    for (std::size_t at = s.find(entity); at != std::string::npos; at = s.find(entity, at + 1))
      s.replace(at, std::strlen(entity), text);
  return s;
}

class CliXlsx : public ::testing::Test {
 protected:
  test::TempDir dir;
  // Must stay below dir, since members are initialised in the order of declaration and this one
  // calls dir.File. It is a path; the file does not exist until a command writes it.
  std::string out = dir.File("out.xlsx");
};

TEST_F(CliXlsx, ExportWritesTheLayoutTable) {
  // Pointing --ini at an absent file keeps settings stored on the machine out of the result.
  auto r = RunCli({"export", "--xlsx", "-o", out, "--ini", dir.File("none.ini"), kOrder});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "");
  const test::ZipContents zip = test::ReadZip(test::ReadAll(out));
  ASSERT_EQ(zip.error, "");
  EXPECT_NE(zip.parts.at("xl/workbook.xml").find("<sheet name=\"ORDER-RECORD\""), std::string::npos);
  const std::vector<std::string> rows = test::SheetRows(zip.parts.at("xl/worksheets/sheet1.xml"));
  // Stops the test before rows[1] is used on a table that is too short. The first row is the
  // heading, and the third cell of the next one holds the item's name.
  ASSERT_GT(rows.size(), 2u);
  EXPECT_EQ(test::RowValues(rows[1], 10)[2], "ORDER-RECORD");
  EXPECT_EQ(RunCli({"export", "--xlsx", "--csv", "-o", out, kOrder}).status, 2) << "one form only";
}

// The same records as dump --csv writes them: text cells as they stand
// (leading zeros and all), number cells the same amount.
TEST_F(CliXlsx, DumpCellsHoldWhatTheCsvHolds) {
  // Both dumps get the same byte order, otherwise their binary fields would differ for reasons
  // unrelated to the workbook.
  auto csv = RunCli({"dump", kOrder, "--data", kOrderData, "--byte-order", "1"});
  ASSERT_EQ(csv.status, 0) << csv.err;
  auto r = RunCli({"dump", kOrder, "--data", kOrderData, "--byte-order", "1", "--xlsx", "-o", out});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "") << "the workbook goes to its file";
  const test::ZipContents zip = test::ReadZip(test::ReadAll(out));
  ASSERT_EQ(zip.error, "");
  const std::vector<std::string> rows = test::SheetRows(zip.parts.at("xl/worksheets/sheet1.xml"));
  const auto table = CsvTable(csv.out);
  // Headings count on both sides. This has to be an ASSERT, because the loop indexes table with
  // the workbook's row numbers.
  ASSERT_EQ(rows.size(), table.size());
  int numbers = 0, zeros = 0;
  for (std::size_t k = 0; k < rows.size(); ++k) {
    const std::vector<std::string> cells = test::RowCells(rows[k]);
    ASSERT_EQ(cells.size(), table[k].size()) << k;
    for (std::size_t c = 0; c < cells.size(); ++c) {
      const std::string value = Unescape(test::CellValue(cells[c]));
      const std::string& want = table[k][c];
      // Text cells must match the CSV letter for letter. An empty CSV field is compared here too,
      // whatever the cell's type, since it has no number to convert.
      if (test::Attribute(cells[c], "t") == "inlineStr" || want.empty()) {
        EXPECT_EQ(value, want) << "row " << k << " column " << c;
        // Counts texts such as 007 but neither a lone 0 nor 0.5, where the zero belongs to an
        // ordinary number.
        zeros += want.size() > 1 && want[0] == '0' && want[1] != '.' ? 1 : 0;
      } else {
        std::string number;
        // Brings the CSV's text into the form used for number cells, so both sides are compared as
        // the same notation.
        ASSERT_TRUE(xlsx::DecimalCellValue(want, number)) << want;
        EXPECT_EQ(value, number) << "row " << k << " column " << c;
        ++numbers;
      }
    }
  }
  // Without these two counts the loop would also pass if the dump wrote all its cells as text or
  // the sample had no leading zeros.
  EXPECT_GT(numbers, 20);
  EXPECT_EQ(zeros, 3) << "codes with leading zeros stay text";
}

TEST_F(CliXlsx, DumpRefusesWhatItCannotWrite) {
  // A copy, because one case below names the data file as its own output.
  const std::string data = dir.Write("order.dat", test::ReadAll(kOrderData));
  // Stands in the way of the last case, whose --from lies past the end of the data; that failure
  // must not cost the user the existing file.
  const std::string before = dir.Write("kept.xlsx", "an earlier workbook");
  // Each case gives the arguments, the expected status and a part of the message on standard error
  // that tells this refusal from the others.
  struct {
    std::vector<std::string> args;
    int status;
    const char* says;
  } const cases[] = {
      {{"dump", kOrder, "--data", data, "--xlsx"}, 2, "give it with -o"},
      {{"dump", kOrder, "--data", data, "-o", out}, 2, "-o is for --xlsx"},
      {{"dump", kOrder, "--data", data, "--xlsx", "-o", out, "--shard", "0/2"}, 2, "--shard"},
      {{"dump", kOrder, "--data", data, "--xlsx", "-o", data}, 2, "is an input"},
      {{"dump", kOrder, "--data", data, "--xlsx", "-o", kOrder}, 2, "is an input"},
      {{"dump", kOrder, "--data", data, "--xlsx", "-o", dir.Path().string()}, 2, "is a folder"},
      {{"dump", kOrder, "--data", data, "--xlsx", "-o", dir.File("no/such/out.xlsx")}, 2, "cannot be created"},
      {{"dump", kOrder, "--data", data, "--xlsx", "-o", before, "--from", "9"}, 2, "past the last record"},
  };
  for (const auto& c : cases) {
    auto r = RunCli(c.args);
    EXPECT_EQ(r.status, c.status) << c.says;
    EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
  }
  EXPECT_EQ(test::ReadAll(data), test::ReadAll(kOrderData)) << "the data file is untouched";
  EXPECT_EQ(test::ReadAll(before), "an earlier workbook") << "a dump that fails leaves the file as it was";
  // Two of the refused commands name this path, one without --xlsx and one with --shard; neither
  // may leave a file behind.
  EXPECT_FALSE(std::filesystem::exists(out));
}

#ifndef _WIN32
// A large file's workbook is streamed: memory stays small.
TEST_F(CliXlsx, DumpMemoryStaysSmall) {
#ifdef __SANITIZE_ADDRESS__
  GTEST_SKIP() << "the sanitizer's own memory says nothing of the program's";
#endif
  // Memory is measured per child process, so the built program has to be run and not RunCli.
  const char* binary = std::getenv("ROSK_CLI");
  if (binary == nullptr) GTEST_SKIP() << "ROSK_CLI not set";
  const std::string copybook = dir.Write("big.cpy",
                                         "       01 R.\n"
                                         "          05 A PIC X(46).\n"
                                         "          05 B PIC S9(9) BINARY.\n"
                                         "          05 C PIC S9(11) COMP-3.\n"
                                         "          05 D PIC 9(8).\n");
  const std::string data = dir.File("big.dat");
  // resize_file works on an existing file, so an empty one is made first.
  std::ofstream(data, std::ios::binary).close();
  // A record is 46 + 4 + 6 + 8 = 64 bytes, and 64 MiB divided by 64 gives the count. Extending the
  // file fills it with zeros without writing them from here.
  std::filesystem::resize_file(data, std::uint64_t{64} << 20);  // 1,048,576 records of zeros
  const std::string command =
      std::string(binary) + " dump '" + copybook + "' --data '" + data + "' --xlsx -o '" + out + "' > /dev/null 2>&1";
  const int status = std::system(command.c_str());
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  rusage usage{};
  // Covers children that have ended and been waited for, which std::system has done by now. On
  // Linux ru_maxrss is the peak of the largest child in KiB, so dividing by 1024 gives MiB.
  getrusage(RUSAGE_CHILDREN, &usage);
  EXPECT_LT(usage.ru_maxrss / 1024, 48) << "peak MiB of the dump";
  // 1,048,576 records: the last one is on a second sheet.
  const test::ZipContents zip = test::ReadZip(test::ReadAll(out));
  ASSERT_EQ(zip.error, "");
  // A sheet holds 1,048,576 rows and the heading takes one, so 1,048,575 records fit on the first.
  // The second has a heading and the one record left over.
  EXPECT_EQ(test::SheetRows(zip.parts.at("xl/worksheets/sheet2.xml")).size(), 2u);
}
#endif

}  // namespace
}  // namespace rosk
