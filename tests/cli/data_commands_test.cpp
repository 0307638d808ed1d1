/*
 * Runs the view and dump commands inside the test process through RunCli and compares status,
 * output and error text with what the example files hold. Most expectations are literal, so a
 * change to an example file or to a message changes them too. One test compares a dump with values
 * displayed by a GnuCOBOL program instead, and the memory test starts the real binary, since peak
 * memory can only be measured on a process of its own. The last test drives the progress bar
 * directly on a string stream.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>
#ifndef _WIN32
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include "cli.h"
#include "progress_bar.h"
#include "support/cli_runner.h"
#include "support/displayed_values.h"
#include "support/test_support.h"

namespace rosk {
namespace {

using test::RunCli;
using test::U8;

// The tests rely on the exact size of these files: four customer records of 134 bytes and three
// order records of 157, with no bytes left over.
const std::string kCustomer = test::SourcePath("examples/customer.cpy");
const std::string kCustomerData = test::SourcePath("examples/customer.dat");
const std::string kOrder = test::SourcePath("examples/order.cpy");
const std::string kOrderData = test::SourcePath("examples/order.dat");

// Splits at line feeds only, so the carriage return of a CSV line stays at its end. A final line
// feed adds no empty line, which lets the tests compare the number of lines directly.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) lines.push_back(line);
  return lines;
}

// RFC 4180 fields of one line (quotes may not span lines here).
std::vector<std::string> CsvFields(const std::string& line) {
  // Starts with one empty field, since a line has one field more than it has separating commas;
  // even an empty line gives one.
  std::vector<std::string> fields(1);
  bool quoted = false;
  for (std::size_t i = 0; i < line.size(); ++i) {
    char c = line[i];
    if (quoted) {
      // Inside quotes a doubled quote stands for one: \"a\"\"b\" reads as a\"b. The index skips
      // the second quote, which would otherwise close the field.
      if (c == '"' && i + 1 < line.size() && line[i + 1] == '"') {
        fields.back() += '"';
        ++i;
      } else if (c == '"') {
        quoted = false;
      } else {
        fields.back() += c;
      }
    } else if (c == '"') {
      quoted = true;
    } else if (c == ',') {
      // Reached only outside quotes, so the comma in \"TAX-CODE(1,1)\" stays part of the name and
      // does not start a new field.
      fields.emplace_back();
    } else if (c != '\r') {
      // A carriage return outside quotes is dropped, so the last field of a CR LF line compares
      // without it.
      fields.back() += c;
    }
  }
  return fields;
}

// Pins the whole listing: level, name, offset, length and value. CUST-BIRTH-PARTS starts at 61
// like CUST-BIRTH-DATE, so the same eight bytes show once as 19800115 and again as 1980, 01 and
// 15. The two CUST-PHONE entries are 16 bytes apart, at 85 and 101, and the last item ends at 124
// + 10 = 134, the record length.
TEST(CliView, EveryItemOfTheRecord) {
  // The example data reads right with the default conventions.
  auto r = RunCli({"view", kCustomer, "--data", kCustomerData});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, U8(u8"01\tCUSTOMER-RECORD\t0\t134\t\n"
                      u8"05\tCUST-KEY\t0\t10\t\n"
                      u8"10\tCUST-BRANCH\t0\t3\t001\n"
                      u8"10\tCUST-NUMBER\t3\t7\t0000001\n"
                      u8"05\tCUST-NAME\t10\t30\tYAMADA TARO\n"
                      u8"05\tCUST-NAME-KANJI\t40\t20\t山田　太郎\n"
                      u8"05\tCUST-KIND\t60\t1\tA\n"
                      u8"05\tCUST-BIRTH-DATE\t61\t8\t19800115\n"
                      u8"05\tCUST-BIRTH-PARTS\t61\t8\t\n"
                      u8"10\tCUST-BIRTH-YYYY\t61\t4\t1980\n"
                      u8"10\tCUST-BIRTH-MM\t65\t2\t01\n"
                      u8"10\tCUST-BIRTH-DD\t67\t2\t15\n"
                      u8"05\tCUST-BALANCE\t69\t6\t001234567.89\n"
                      u8"05\tCUST-CREDIT-LIMIT\t75\t4\t0500000\n"
                      u8"05\tCUST-ORDER-COUNT\t79\t2\t12\n"
                      u8"05\tCUST-POINTS\t81\t4\t1500\n"
                      u8"05\tCUST-PHONE\t85\t16\t\n"
                      u8"10\tCUST-PHONE-KIND\t85\t1\tH\n"
                      u8"10\tCUST-PHONE-NUMBER\t86\t15\t03-1234-5678\n"
                      u8"05\tCUST-PHONE\t101\t16\t\n"
                      u8"10\tCUST-PHONE-KIND\t101\t1\tM\n"
                      u8"10\tCUST-PHONE-NUMBER\t102\t15\t090-1111-2222\n"
                      u8"05\tCUST-LAST-AMOUNT\t117\t7\t02480.00\n"
                      u8"05\tFILLER\t124\t10\t") +
                       std::string(10, '\0') + "\n");  // low values: the field holds ten NULs
  // The opening message goes to the error stream, which leaves the output free for the listing
  // alone.
  EXPECT_EQ(r.err, U8(u8"データファイルを開きました [4件 / 1レコード 134Byte]\n"));
}

TEST(CliView, RecordNumberByteOrderAndStartOffset) {
  // Record numbers count from 1, so 4 is the last record; its negative amounts also test the sign
  // of two numeric items.
  auto last = RunCli({"view", kCustomer, "--data", kCustomerData, "--record", "4"});
  ASSERT_EQ(last.status, 0) << last.err;
  EXPECT_NE(last.out.find("05\tCUST-NAME\t10\t30\tO'BRIEN, PAT\n"), std::string::npos) << last.out;
  EXPECT_NE(last.out.find("05\tCUST-BALANCE\t69\t6\t-999999999.99\n"), std::string::npos);
  EXPECT_NE(last.out.find("05\tCUST-POINTS\t81\t4\t-999999999\n"), std::string::npos);

  // The example's binary items are little-endian: read big-endian they are misread.
  auto big = RunCli({"view", kCustomer, "--data", kCustomerData, "--byte-order", "2"});
  ASSERT_EQ(big.status, 0) << big.err;
  // The count 12 is stored as the bytes 0C 00; read with the high byte first they make 0x0C00,
  // which is 3072.
  EXPECT_NE(big.out.find("05\tCUST-ORDER-COUNT\t79\t2\t3072\n"), std::string::npos) << big.out;
  // 1500 is 0x05DC, stored as DC 05 00 00. Read the other way it is 0xDC050000, whose top bit is
  // set, so the signed value is 3691315200 - 4294967296 = -603652096.
  EXPECT_NE(big.out.find("05\tCUST-POINTS\t81\t4\t-603652096\n"), std::string::npos);
  auto byUsage = RunCli({"view", kCustomer, "--data", kCustomerData, "--byte-order", "1"});
  // Order 1 decides item by item: the count turns big-endian and is misread as above, while the
  // points stay little-endian and keep their 1500.
  EXPECT_NE(byUsage.out.find("05\tCUST-ORDER-COUNT\t79\t2\t3072\n"), std::string::npos) << byUsage.out;
  EXPECT_NE(byUsage.out.find("05\tCUST-POINTS\t81\t4\t1500\n"), std::string::npos);

  // Offsets start at the start offset; the values are read from the same bytes.
  auto shifted = RunCli({"view", "--start-offset", "1", kCustomer, "--data", kCustomerData});
  // Here the option stands before the copybook, so this also shows that options need not follow
  // the file names.
  ASSERT_EQ(shifted.status, 0) << shifted.err;
  EXPECT_NE(shifted.out.find("10\tCUST-BRANCH\t1\t3\t001\n"), std::string::npos) << shifted.out;
  EXPECT_NE(shifted.out.find("05\tCUST-ORDER-COUNT\t80\t2\t12\n"), std::string::npos);
}

TEST(CliView, Json) {
  auto r = RunCli({"view", kOrder, "--data", kOrderData, "--record", "2", "--json", "--byte-order", "1"});
  ASSERT_EQ(r.status, 0) << r.err;
  const std::vector<std::string> lines = Lines(r.out);
  // Items include groups, which is why there are ten more of them than the 31 columns that dump
  // writes for the same record.
  ASSERT_EQ(lines.size(), 2u + 41u);  // the opening line, 41 items, the closing line
  EXPECT_EQ(lines[0], "{\"record\": 2, \"recordCount\": 3, \"recordLength\": 157, \"items\": [");
  EXPECT_EQ(lines[1], "  {\"index\": 0, \"Descriptor\": \"ORDER-RECORD\", \"value\": \"\", \"ok\": 1},");
  EXPECT_EQ(lines[7], "  {\"index\": 6, \"Descriptor\": \"LINE-ITEM\", \"value\": \"CHAIR-9\", \"ok\": 1},");
  EXPECT_EQ(lines[8], "  {\"index\": 7, \"Descriptor\": \"LINE-QTY\", \"value\": \"-00001\", \"ok\": 1},");
  EXPECT_EQ(lines[10], "  {\"index\": 9, \"Descriptor\": \"LINE-DISCOUNT\", \"value\": \"012.5\", \"ok\": 1},");
  EXPECT_EQ(lines[39], "  {\"index\": 38, \"Descriptor\": \"ORD-TOTAL\", \"value\": \"-00000015800.00\", \"ok\": 1},");
  EXPECT_EQ(lines[40], "  {\"index\": 39, \"Descriptor\": \"ORD-WEIGHT\", \"value\": \"7.3\", \"ok\": 1},");
  // The last item has no comma after it, as JSON allows none before the closing bracket.
  EXPECT_EQ(lines[41], U8(u8"  {\"index\": 40, \"Descriptor\": \"ORD-MEMO\", \"value\": \"返品\", \"ok\": 1}"));
  EXPECT_EQ(lines[42], "]}");
}

TEST(CliView, RemainderLineBeforeTheOpenedLine) {
  test::TempDir dir;
  // 2 * 134 + 3 = 271 bytes: two whole records and three bytes that belong to none.
  std::string data = dir.Write("c.dat", test::ReadAll(kCustomerData).substr(0, 2 * 134 + 3));
  auto r = RunCli({"view", kCustomer, "--data", data, "--record", "2"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, U8(u8"ファイルサイズがレコード長で割り切れません (3 Byte余り)\n"
                      u8"データファイルを開きました [2件 / 1レコード 134Byte]\n"));
  EXPECT_NE(r.out.find("05\tCUST-NAME\t10\t30\tSUZUKI HANAKO\n"), std::string::npos);
  // The leftover bytes do not count as a third record, so asking for it is refused with status 2.
  auto past = RunCli({"view", kCustomer, "--data", data, "--record", "3"});
  EXPECT_EQ(past.status, 2);
  EXPECT_NE(past.err.find("record 3 is past the last record (2)"), std::string::npos) << past.err;
}

TEST(CliView, Refusals) {
  test::TempDir dir;
  // One byte less than the 134 of a customer record, the longest file that still holds no whole
  // record.
  std::string shortData = dir.Write("short.dat", std::string(133, ' '));
  std::string bad = dir.Write("bad.cpy", "       01 REC = 1.\n");
  // The status tells the kinds of refusal apart: 2 for wrong arguments and files that cannot be
  // opened, 1 for files that open but cannot be used, such as a copybook that does not analyse or
  // data shorter than a record.
  struct {
    const char* name;
    std::vector<std::string> args;
    int status;
    std::string err;
  } const cases[] = {
      {"NoData", {"view", kCustomer}, 2, "no data file given"},
      {"NoCopybook", {"view", "--data", kCustomerData}, 2, "no copybook given"},
      {"RecordZero", {"view", kCustomer, "--data", kCustomerData, "--record", "0"}, 2, "--record takes a record number"},
      {"RecordNotANumber", {"view", kCustomer, "--data", kCustomerData, "--record", "-1"}, 2, "--record takes"},
      {"ByteOrder", {"view", kCustomer, "--data", kCustomerData, "--byte-order", "3"}, 2, "--byte-order takes"},
      {"UnknownOption", {"view", kCustomer, "--data", kCustomerData, "--bogus"}, 2, "unknown option --bogus"},
      {"MissingDataFile", {"view", kCustomer, "--data", dir.File("none.dat")}, 2,
       U8(u8"rosk view: データファイルを開けません")},
      {"ShorterThanARecord", {"view", kCustomer, "--data", shortData}, 1,
       U8(u8"rosk view: データファイルに1レコード分のデータがありません")},
      {"AnalysisFails", {"view", bad, "--data", kCustomerData}, 1, U8(u8"解析不能なエラー")},
      {"MissingCopybook", {"view", dir.File("none.cpy"), "--data", kCustomerData}, 2, ""},
  };
  for (const auto& c : cases) {
    auto r = RunCli(c.args);
    // The case name goes into each message, since all cases share these lines and the line number
    // alone would not tell them apart.
    EXPECT_EQ(r.status, c.status) << c.name << "\n" << r.err;
    EXPECT_NE(r.err.find(c.err), std::string::npos) << c.name << "\n" << r.err;
    EXPECT_EQ(r.out, "") << c.name;
  }
  EXPECT_EQ(RunCli({"view", "--help"}).status, 0);
  EXPECT_EQ(RunCli({"dump", "--help"}).status, 0);
}

TEST(CliDump, CsvOfEveryRecord) {
  auto r = RunCli({"dump", kOrder, "--data", kOrderData, "--byte-order", "1"});
  ASSERT_EQ(r.status, 0) << r.err;
  const std::vector<std::string> lines = Lines(r.out);
  // The header and three records.
  ASSERT_EQ(lines.size(), 4u);
  // Names carry their subscripts, outer table first. With two subscripts a name holds a comma and
  // must be quoted; with one it is not. The carriage return at the end is what Lines leaves of CR
  // LF.
  EXPECT_EQ(lines[0],
            "ORD-NUMBER,ORD-DATE,ORD-CUSTOMER,ORD-STATUS,"
            "LINE-ITEM(1),LINE-QTY(1),LINE-PRICE(1),LINE-DISCOUNT(1),"
            "\"TAX-CODE(1,1)\",\"TAX-RATE(1,1)\",\"TAX-CODE(1,2)\",\"TAX-RATE(1,2)\","
            "LINE-ITEM(2),LINE-QTY(2),LINE-PRICE(2),LINE-DISCOUNT(2),"
            "\"TAX-CODE(2,1)\",\"TAX-RATE(2,1)\",\"TAX-CODE(2,2)\",\"TAX-RATE(2,2)\","
            "LINE-ITEM(3),LINE-QTY(3),LINE-PRICE(3),LINE-DISCOUNT(3),"
            "\"TAX-CODE(3,1)\",\"TAX-RATE(3,1)\",\"TAX-CODE(3,2)\",\"TAX-RATE(3,2)\","
            "ORD-TOTAL,ORD-WEIGHT,ORD-MEMO\r");
  // Every column name is unique.
  const std::vector<std::string> names = CsvFields(lines[0]);
  // A set keeps one of each name, so a repeated name would make it smaller than the list.
  EXPECT_EQ(std::set<std::string>(names.begin(), names.end()).size(), names.size());
  EXPECT_EQ(lines[1], U8(u8"2024000001,20240401,001-000001,N,"
                         u8"PEN-0001,00010,0000120.00,-005.0,T1,0.100,,0.000,"
                         u8"NOTE-A4,00003,0000450.50,000.0,T1,0.100,R8,0.080,"
                         u8",00000,0000000.00,000.0,,0.000,,0.000,"
                         u8"00000002551.50,1.25,文具まとめ買い\r"));
  // 4 fields, 3 lines of 8 and 3 closing fields make 31. Unused table entries keep their columns,
  // so each record has as many fields as the header.
  for (std::size_t i = 1; i < lines.size(); ++i) EXPECT_EQ(CsvFields(lines[i]).size(), 31u) << lines[i];
  EXPECT_EQ(r.err, U8(u8"データファイルを開きました [3件 / 1レコード 157Byte]\n"));
}

// Condition names, renames and constants hold no bytes: no columns of their own.
TEST(CliDump, ColumnsAreTheFieldsThatHoldBytes) {
  test::TempDir dir;
  // The constant K is 2 and sets the size of the table, so the record is 1 + 2 = 3 bytes and the
  // data Y12 is exactly one record: A is Y, B(1) is 1 and B(2) is 2.
  const std::string copybook = dir.Write(
      "c.cpy", "       78 K VALUE 2.\n       01 R.\n           05 A PIC X.\n               88 A-ON VALUE 'Y'.\n"
               "           05 B PIC 9 OCCURS K.\n       66 AB RENAMES A THRU B.\n");
  auto r = RunCli({"dump", copybook, "--data", dir.Write("c.dat", "Y12")});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "A,B(1),B(2)\r\nY,1,2\r\n");
}

// The first column is the order number, which differs in each record, so the first fields alone
// show which records were written and whether a header came before them.
TEST(CliDump, RangesAndHeader) {
  struct {
    const char* name;
    std::vector<std::string> extra;
    std::vector<std::string> firstFields;  // first field of each line
  } const cases[] = {
      {"Second", {"--from", "2", "--to", "2"}, {"ORD-NUMBER", "2024000002"}},
      {"FromOnly", {"--from", "2"}, {"ORD-NUMBER", "2024000002", "2024000003"}},
      {"ToPastTheEnd", {"--to", "99"}, {"ORD-NUMBER", "2024000001", "2024000002", "2024000003"}},
      {"NoHeader", {"--from", "3", "--no-header"}, {"2024000003"}},
  };
  for (const auto& c : cases) {
    std::vector<std::string> args = {"dump", kOrder, "--data", kOrderData};
    args.insert(args.end(), c.extra.begin(), c.extra.end());
    auto r = RunCli(args);
    ASSERT_EQ(r.status, 0) << c.name << r.err;
    std::vector<std::string> first;
    for (const std::string& line : Lines(r.out)) first.push_back(CsvFields(line)[0]);
    EXPECT_EQ(first, c.firstFields) << c.name;
  }
  // The two ends are treated differently: a --to past the last record is cut to it, as
  // ToPastTheEnd shows, but a --from past it is refused.
  auto pastEnd = RunCli({"dump", kOrder, "--data", kOrderData, "--from", "4"});
  EXPECT_EQ(pastEnd.status, 2);
  EXPECT_NE(pastEnd.err.find("record 4 is past the last record (3)"), std::string::npos) << pastEnd.err;
  auto backwards = RunCli({"dump", kOrder, "--data", kOrderData, "--from", "3", "--to", "2"});
  EXPECT_EQ(backwards.status, 2);
  EXPECT_NE(backwards.err.find("--to comes before --from"), std::string::npos);
}

TEST(CliDump, JsonLines) {
  auto r = RunCli({"dump", kCustomer, "--data", kCustomerData, "--jsonl", "--from", "3"});
  ASSERT_EQ(r.status, 0) << r.err;
  const std::vector<std::string> lines = Lines(r.out);
  // One line a record and no header: from record 3 of 4 that makes two lines.
  ASSERT_EQ(lines.size(), 2u);
  // Searching backwards from position 0 can match only at the start, so this tests a prefix. The
  // items begin with index 2 because 0 and 1, the record and CUST-KEY, are groups, yet the
  // numbering still counts them.
  EXPECT_EQ(lines[0].rfind(U8(u8"{\"record\":3,\"items\":[{\"index\":2,\"Descriptor\":\"CUST-BRANCH\",\"value\":\"002\","
                              u8"\"ok\":1},{\"index\":3,\"Descriptor\":\"CUST-NUMBER\",\"value\":\"0000010\",\"ok\":1},"
                              u8"{\"index\":4,\"Descriptor\":\"CUST-NAME\",\"value\":\"ｻﾄｳ ｼﾞﾛｳ\",\"ok\":1},"
                              u8"{\"index\":5,\"Descriptor\":\"CUST-NAME-KANJI\",\"value\":\"佐藤　次郎\",\"ok\":1},"),
                           0),
            0u)
      << lines[0];
  EXPECT_EQ(lines[1].rfind("{\"record\":4,", 0), 0u);
  EXPECT_NE(lines[1].find("\"Descriptor\":\"CUST-NAME\",\"value\":\"O'BRIEN, PAT\""), std::string::npos);
  EXPECT_EQ(lines[1].substr(lines[1].size() - 2), "]}");
}

// The whole path (analysis, data file, rendering, CSV) against the values a
// GnuCOBOL program displayed for the file it wrote.
TEST(CliDump, GnuCobolWrittenFile) {
  // Byte order 1 reads BINARY, COMP and COMP-4 items big-endian but COMP-5 and floats
  // little-endian, as the file holds both kinds.
  auto r = RunCli({"dump", test::SourcePath("tests/fixtures/gnucobol/fields.cpy"), "--data",
                   test::SourcePath("tests/fixtures/gnucobol/fields.dat"), "--byte-order", "1"});
  ASSERT_EQ(r.status, 0) << r.err;
  const std::vector<std::string> lines = Lines(r.out);
  ASSERT_EQ(lines.size(), 4u);
  const std::vector<std::string> names = CsvFields(lines[0]);
  std::string cp932;
  const std::vector<test::Displayed> shown =
      test::ReadDisplayed(test::ReadAll(test::SourcePath("tests/fixtures/gnucobol/fields.txt")));
  // One displayed value for each column of each of the three records. Without this check, values
  // absent from the list would go untested.
  ASSERT_EQ(shown.size(), 3 * names.size());
  for (const test::Displayed& s : shown) {
    const std::vector<std::string> values = CsvFields(lines[static_cast<std::size_t>(s.record) + 1]);
    ASSERT_EQ(values.size(), names.size());
    std::size_t column = 0;
    while (column < names.size() && names[column] != s.name) ++column;
    // A name the header does not have leaves the column at names.size(); stopping here keeps the
    // index below within the fields.
    ASSERT_LT(column, names.size()) << s.name;
    // The kind selects how the two texts are compared, so that text, each float width and the
    // other numbers can have rules of their own.
    const test::ValueKind kind = s.name == "F-TEXT" || s.name == "F-KANJI" ? test::ValueKind::kText
                                 : s.name == "F-FLOAT"                     ? test::ValueKind::kFloat
                                 : s.name == "F-DOUBLE"                    ? test::ValueKind::kDouble
                                                                           : test::ValueKind::kNumber;
    // The program displayed CP932; the command prints UTF-8.
    std::string displayed = s.value;
    if (kind == test::ValueKind::kText) displayed = cli::Utf8(displayed);
    EXPECT_TRUE(test::SameValue(kind, values[column], displayed))
        << "record " << s.record + 1 << " " << s.name << ": dumped " << values[column] << ", displayed " << s.value;
  }
}

#ifndef _WIN32
// Streaming: memory stays small however large the file. Measured against the
// same dump of a small file, so a sanitizer's own runtime is not counted.
long PeakKiBOfDump(const std::string& binary, const std::string& copybook, const std::string& data) {
  // A process of its own for each dump, since the peak of a process never goes down: measured in
  // this one, it would include the tests run before.
  const pid_t pid = fork();
  if (pid == 0) {
    const std::string command = binary + " dump '" + copybook + "' --data '" + data + "' > /dev/null 2>&1";
    execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
    // Reached only when the shell cannot be started. _exit leaves without running the exit
    // handlers or flushing the buffers copied from the test process.
    _exit(127);
  }
  int status = 0;
  rusage usage{};
  // A dump that failed may have stopped early with a small peak, so it gives -1 and not a figure
  // that would pass the limits.
  if (pid < 0 || wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return -1;
  // Linux counts this in KiB, which the divisions by 1024 in the test turn into MiB.
  return usage.ru_maxrss;
}

TEST(CliDump, MemoryStaysSmall) {
  const char* binary = std::getenv("ROSK_CLI");
  if (binary == nullptr) GTEST_SKIP() << "ROSK_CLI not set";
  test::TempDir dir;
  // 80 bytes of text, 4 of binary, 6 of packed decimal and 8 of digits make a record of 98 bytes.
  std::string copybook = dir.Write("big.cpy",
                                   "       01 R.\n"
                                   "          05 A PIC X(80).\n"
                                   "          05 B PIC S9(9) BINARY.\n"
                                   "          05 C PIC S9(11) COMP-3.\n"
                                   "          05 D PIC 9(8).\n");
  std::string small = dir.File("small.dat");
  std::string big = dir.File("big.dat");
  // resize_file works only on a file that exists, so both are first created empty.
  std::ofstream(small, std::ios::binary).close();
  std::ofstream(big, std::ios::binary).close();
  // 98 KiB is exactly 1024 records; the big file holds about two million, some 2000 times as many.
  std::filesystem::resize_file(small, std::uint64_t{98} << 10);
  std::filesystem::resize_file(big, std::uint64_t{192} << 20);  // sparse: zeros cost nothing to write
  const long small_peak = PeakKiBOfDump(binary, copybook, small);
  const long big_peak = PeakKiBOfDump(binary, copybook, big);
  // A measurement that failed is -1 and would pass both upper limits below, so it has to be ruled
  // out first.
  ASSERT_GT(small_peak, 0);
  ASSERT_GT(big_peak, 0);
#ifndef __SANITIZE_ADDRESS__
  // An absolute limit holds only without the address sanitizer, whose own memory would count; the
  // difference below is checked in both builds.
  EXPECT_LT(big_peak / 1024, 48) << "peak MiB of the dump";
#endif
  // Reading the file whole would add about 192 MiB, far above this limit, while buffers of a fixed
  // size cost the same in both runs and cancel out.
  EXPECT_LT((big_peak - small_peak) / 1024, 16) << "MiB more for 192 MiB of data than for 98 KiB";
}
#endif

TEST(ProgressBar, DrawsOnlyWhenAskedAndClearsItsLine) {
  std::ostringstream quiet;
  {
    // The inner block destroys the bar before the stream is compared, so a bar that is switched
    // off must write nothing at its end either.
    cli::ProgressBar bar(quiet, false, 10, 100);
    bar.Update(10);
  }
  EXPECT_EQ(quiet.str(), "");

  std::ostringstream shown;
  cli::ProgressBar bar(shown, true, 10, 100);
  bar.Update(10);
  const std::string line = shown.str();
  // Only the start of the line is fixed; whatever follows the record count is left open.
  EXPECT_EQ(line.rfind("\r[##############################] 100% 10/10 records ", 0), 0u) << line;
  bar.Finish();
  // The line begins with a carriage return that takes no column, so size - 1 blanks cover it
  // exactly. The last carriage return puts the cursor back at the start for the next message.
  EXPECT_EQ(shown.str(), line + "\r" + std::string(line.size() - 1, ' ') + "\r");
}

}  // namespace
}  // namespace rosk
