// rosk view and dump over host data and variable record formats: the
// options, the values, the flags in JSON, and what damaged files say.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "support/cli_runner.h"
#include "support/test_support.h"

namespace rosk {
namespace {

using test::RunCli;
using test::U8;

std::string Fixture(const std::string& name) { return test::SourcePath("tests/fixtures/host/" + name); }
// Set during static initialisation, so Fixture and SourcePath must work before any test has
// started.
const std::string kHost = Fixture("host.cpy");

// A newline at the end of the text adds no empty last line, and empty text gives no lines. A
// carriage return would stay in its line.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

TEST(CliHostData, ViewOfAnRdwRecordInIbm930) {
  // The columns are level, name, offset, size and value. Offsets count from the start of the
  // record's data, not from its length word: H-KEY is at 0, and H-MEMO at 76 with 24 bytes ends at
  // the record size of 100. The group row has an empty value.
  auto r = RunCli({"view", kHost, "--data", Fixture("host-ibm930.rdw"), "--encoding", "ibm930", "--record-format",
                   "rdw", "--record", "1"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, U8(u8"01\tHOST-RECORD\t0\t100\t\n"
                      u8"05\tH-KEY\t0\t6\t000001\n"
                      u8"05\tH-NAME\t6\t20\tABC山田太郎\n"
                      u8"05\tH-KANA\t26\t8\tｱｲｳｴｵ\n"
                      u8"05\tH-KANJI\t34\t12\t山田　太郎\n"
                      u8"05\tH-AMOUNT\t46\t9\t-0001234.56\n"
                      u8"05\tH-LEAD\t55\t5\t-012.3\n"
                      u8"05\tH-TRAIL\t60\t4\t045\n"
                      u8"05\tH-BALANCE\t64\t6\t001234567.89\n"
                      u8"05\tH-QTY\t70\t2\t-2\n"
                      u8"05\tH-COUNT\t72\t4\t123456789\n"
                      u8"05\tH-MEMO\t76\t24\t備考：至急 URGENT\n"));
  // Only the encoding and record format were given; the EBCDIC signs, big-endian binaries and IBM
  // hexadecimal floating point follow from ibm930. The notes go to stderr and leave stdout to the
  // values.
  EXPECT_EQ(r.err, U8(u8"データファイルの形式: 文字コード ibm930 / レコード形式 rdw / 符号 EBCDIC / バイナリ ビッグエンディアン / 浮動小数点 IBM 16進\n"
                      u8"レイアウトより短いレコードが 2 件あります (最初はレコード 2)。足りない項目は空欄になります\n"
                      u8"データファイルを開きました [3件 / 1レコード 100Byte]\n"));
}

TEST(CliHostData, DumpOfEveryFormatGivesTheSameValues) {
  // The header names the elementary items only, so HOST-RECORD is missing from it.
  const std::string expected = U8(
      u8"H-KEY,H-NAME,H-KANA,H-KANJI,H-AMOUNT,H-LEAD,H-TRAIL,H-BALANCE,H-QTY,H-COUNT,H-MEMO\r\n"
      u8"000001,ABC山田太郎,ｱｲｳｴｵ,山田　太郎,-0001234.56,-012.3,045,001234567.89,-2,123456789,備考：至急 URGENT\r\n");
  // The same record in two character sets and three record formats must give identical CSV. The
  // upper-case IBM939 and BDW also show that these names are accepted in either case.
  const struct {
    const char* file;
    const char* encoding;
    const char* format;
  } cases[] = {
      {"host-ibm930.dat", "ibm930", "fixed"},
      {"host-ibm939.dat", "IBM939", "fixed"},
      {"host-ibm930.rdw", "ibm930", "rdw"},
      {"host-ibm930.bdw", "ibm930", "BDW"},
  };
  for (const auto& c : cases) {
    auto r = RunCli({"dump", kHost, "--data", Fixture(c.file), "--encoding", c.encoding, "--record-format", c.format,
                     "--to", "1"});
    ASSERT_EQ(r.status, 0) << c.file << r.err;
    EXPECT_EQ(r.out, expected) << c.file;
  }
  // The third record of the cut file ends after H-KANJI: the rest is absent.
  auto jsonl = RunCli({"dump", kHost, "--data", Fixture("host-ibm930.rdw"), "--encoding", "ibm930", "--record-format",
                       "rdw", "--from", "3", "--jsonl"});
  ASSERT_EQ(jsonl.status, 0) << jsonl.err;
  // Both values are empty, and only ok tells them apart. H-KANJI ends at byte 46 and is present
  // but blank; H-AMOUNT would start at 46, where the record stops, so it gets ok 0.
  EXPECT_NE(jsonl.out.find("\"Descriptor\":\"H-KANJI\",\"value\":\"\",\"ok\":1}"), std::string::npos) << jsonl.out;
  EXPECT_NE(jsonl.out.find("\"Descriptor\":\"H-AMOUNT\",\"value\":\"\",\"ok\":0}"), std::string::npos);
  EXPECT_NE(jsonl.err.find(U8(u8"データファイルを読み終えました [3件 / 1レコード 100Byte]")), std::string::npos)
      << jsonl.err;
}

// Signs and byte order can be chosen apart from the character set.
TEST(CliHostData, SignAndByteOrderOverrideTheCharacterSet) {
  test::TempDir dir;
  const std::string cpy = dir.Write("s.cpy", "       01  R.\n           05  Z PIC S9(3).\n           05  B PIC S9(4) COMP.\n");
  const std::string dat = dir.Write("s.dat", std::string("\xF1\xF2\xD3\xFF\xFE", 5));
  // No encoding is given, so --sign alone makes F1 F2 D3 read as -123: the D in the last byte is
  // the minus sign and 3 the digit. Byte order 2 reads FF FE as big-endian, -2.
  auto ebcdic = RunCli({"dump", cpy, "--data", dat, "--sign", "ebcdic", "--byte-order", "2", "--no-header"});
  ASSERT_EQ(ebcdic.status, 0) << ebcdic.err;
  EXPECT_EQ(ebcdic.out, "-123,-2\r\n");
  // Here the EBCDIC sign comes from ibm037, while byte order 0 overrides its big-endian default:
  // FF FE becomes FEFF, which is -257.
  auto host = RunCli({"dump", cpy, "--data", dat, "--byte-order", "0", "--encoding", "ibm037", "--no-header"});
  ASSERT_EQ(host.status, 0) << host.err;
  EXPECT_EQ(host.out, "-123,-257\r\n");
}

TEST(CliHostData, TextTroubleIsFlaggedInJsonAndCountedInTheDump) {
  test::TempDir dir;
  const std::string cpy = dir.Write("t.cpy", "       01  R.\n           05  A PIC X(6).\n");
  // A, then a double-byte run that is never closed and cut; then a gaiji
  const std::string dat = dir.Write("t.dat", std::string("\xC1\x0E\x45\x65\x45\x0F"
                                                         "\x0E\x69\x41\x0F\x40\x40",
                                                         12));
  // The 12 bytes are two records of 6. In the first, C1 is A and 45 65 after the shift-out is 山.
  // The 45 that follows has no second byte before the 0F, so it is shown as 〓, flagged as cut, and
  // reported as the single byte 45.
  auto view = RunCli({"view", cpy, "--data", dat, "--encoding", "ibm930", "--json"});
  ASSERT_EQ(view.status, 0) << view.err;
  EXPECT_NE(view.out.find(U8(u8"{\"index\": 1, \"Descriptor\": \"A\", \"value\": \"A山〓\", \"ok\": 1, "
                             u8"\"textFlags\": [\"cut\"], \"substitutes\": 1, \"hostCodes\": [\"45\"]}")),
            std::string::npos)
      << view.out;
  auto dump = RunCli({"dump", cpy, "--data", dat, "--encoding", "ibm930", "--jsonl"});
  ASSERT_EQ(dump.status, 0) << dump.err;
  // The second record holds one user-defined character, 6941. It has no Unicode counterpart here,
  // so 〓 stands in and hostCodes keeps the original code. The trailing blanks, 40 in EBCDIC, are
  // dropped.
  EXPECT_NE(dump.out.find(U8(u8"\"value\":\"〓\",\"ok\":1,\"textFlags\":[\"gaiji\"],\"substitutes\":1,"
                             u8"\"hostCodes\":[\"6941\"]}")),
            std::string::npos)
      << dump.out;
  // The totals cover both records: two substitutes, one from each, but only one item with gaiji
  // and one with a cut character.
  EXPECT_NE(dump.err.find(U8(u8"文字コードの変換: 〓 で表示した文字 2 / 外字のある項目 1 / CP932 にない文字のある項目 0 / "
                             u8"対応のないコードのある項目 0 / シフトコードの不整合のある項目 0 / "
                             u8"途中で切れた2バイト文字のある項目 1")),
            std::string::npos)
      << dump.err;
}

// Damaged files: what can be read is read, and stderr says where it stopped.
TEST(CliHostData, DamagedFilesSayWhereAndKeepWhatCanBeRead) {
  test::TempDir dir;
  const std::string cpy = dir.Write("d.cpy", "       01  R.\n           05  A PIC X(3).\n");
  // The length word counts itself: 4 bytes plus the 3 of ABC make 7. The explicit length of 4 is
  // needed because the word contains zero bytes.
  const std::string rdw3 = std::string("\x00\x07\x00\x00", 4) + "ABC";
  // How much survives depends on whether the next record can still be found. A length of 0 gives
  // no way onward, so the intact record behind it is lost. A length of 256 with 4 bytes left
  // yields those 4, cut to XYZ by the layout. The first block says 13 but holds 4 + 7 bytes and 2
  // spare ones; the next block is located by the block length, so its record is still read.
  const struct {
    const char* name;
    std::string bytes;
    const char* format;
    const char* out;
    const char8_t* err;
  } cases[] = {
      {"truncated RDW", rdw3 + std::string("\x00\x07", 2), "rdw", "ABC\r\n",
       u8"ファイルの終わりで長さの語が切れています (オフセット 7: 残り 2 Byte)。この部分は表示しません"},
      {"RDW of 0", rdw3 + std::string(4, '\0') + rdw3, "rdw", "ABC\r\n",
       u8"レコードの長さの語が不正です (オフセット 7: 長さ 0)。これより後のレコードは読めません"},
      {"RDW beyond the file", rdw3 + std::string("\x01\x00\x00\x00", 4) + "XYZW", "rdw", "ABC\r\nXYZ\r\n",
       u8"長さの語がファイルの残りより長いレコードが 1 件あります (レコード 2)"},
      {"BDW that disagrees", std::string("\x00\x0D\x00\x00", 4) + rdw3 + std::string(2, '\0') +
                                 std::string("\x00\x0B\x00\x00", 4) + rdw3,
       "bdw", "ABC\r\nABC\r\n", u8"ブロックの長さが中のレコードと合いません: 1 ブロック (最初はオフセット 0)"},
      {"a line of 2 MiB", std::string(std::size_t{2} << 20, 'L') + "\nABC\n", "line", "LLL\r\nABC\r\n",
       u8"レイアウトより長いレコードが 1 件あります (最初はレコード 1)。超えた部分は表示しません"},
  };
  for (const auto& c : cases) {
    // Each case overwrites the same file, so dump and view must both run before the next one.
    const std::string dat = dir.Write("d.dat", c.bytes);
    auto r = RunCli({"dump", cpy, "--data", dat, "--record-format", c.format, "--no-header"});
    // Damage is reported but is not a failure: the status stays 0.
    EXPECT_EQ(r.status, 0) << c.name << r.err;
    EXPECT_EQ(r.out, c.out) << c.name;
    EXPECT_NE(r.err.find(U8(c.err)), std::string::npos) << c.name << "\n" << r.err;
    // view finds the same records through the index
    auto v = RunCli({"view", cpy, "--data", dat, "--record-format", c.format, "--record", "1"});
    EXPECT_EQ(v.status, 0) << c.name << v.err;
    // Only record 1 is asked for, yet the trouble may lie behind it. The message must appear all
    // the same.
    EXPECT_NE(v.err.find(U8(c.err)), std::string::npos) << c.name << "\n" << v.err;
  }
}

TEST(CliHostData, UnknownNamesAndTheListOfEncodings) {
  const struct {
    std::vector<std::string> extra;
    const char* err;
  } cases[] = {
      {{"--encoding", "ibm999"}, "unknown encoding 'ibm999' ('rosk encodings' lists them)"},
      {{"--record-format", "vb"}, "unknown record format 'vb'"},
      {{"--sign", "both"}, "--sign takes ascii or ebcdic, not 'both'"},
  };
  for (const auto& c : cases) {
    std::vector<std::string> args = {"view", kHost, "--data", Fixture("host-ibm930.dat")};
    args.insert(args.end(), c.extra.begin(), c.extra.end());
    auto r = RunCli(args);
    // Wrong names are usage errors, and the message has to repeat the name as given.
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find(c.err), std::string::npos) << r.err;
  }
  // No encoding is needed here, because records are found by their length words alone. The file
  // has 3 records, so 4 is the first number out of range.
  auto pastEnd = RunCli({"dump", kHost, "--data", Fixture("host-ibm930.rdw"), "--record-format", "rdw", "--from", "4"});
  EXPECT_EQ(pastEnd.status, 2);
  EXPECT_NE(pastEnd.err.find("record 4 is past the last record (3)"), std::string::npos) << pastEnd.err;

  auto list = RunCli({"encodings"});
  ASSERT_EQ(list.status, 0);
  std::vector<std::string> names;
  // The name is the text before the first tab; a line without a tab would be taken whole.
  for (const std::string& line : Lines(list.out)) names.push_back(line.substr(0, line.find('\t')));
  // The comparison covers order as well as content, so adding, removing or moving an encoding
  // means changing this list.
  EXPECT_EQ(names, (std::vector<std::string>{"cp932",         "ibm037",        "ibm1140",       "ibm500",
                                             "ibm1148",       "ibm273",        "ibm1141",       "ibm277",
                                             "ibm1142",       "ibm278",        "ibm1143",       "ibm280",
                                             "ibm1144",       "ibm284",        "ibm1145",       "ibm285",
                                             "ibm1146",       "ibm297",        "ibm1147",       "ibm871",
                                             "ibm1149",       "ibm930",        "ibm939",        "ibm1390",
                                             "ibm1399",       "jef-ebcdic",    "jef-ebcdik",    "jef-ascii",
                                             "keis83-ebcdik", "keis78-ebcdik", "keis83-ebcdic", "keis78-ebcdic",
                                             "jips-ebcdik",   "jips-jis8",     "iso-8859-1",    "utf-8"}));
  // The codes in the description are those that open and close a double-byte run within a mixed
  // field. They differ by family, and one family accepts either of two opening codes.
  EXPECT_NE(list.out.find("ibm930\tEBCDIC Japanese katakana + kanji (CCSID 930); mixed fields X'0E' ... X'0F', PIC N/G"),
            std::string::npos);
  EXPECT_NE(list.out.find("; mixed fields X'28' or X'38' ... X'29', PIC N/G"), std::string::npos);
  EXPECT_NE(list.out.find("; mixed fields X'0A42' ... X'0A41', PIC N/G"), std::string::npos);
  EXPECT_NE(list.out.find("; mixed fields X'1A70' ... X'1A71', PIC N/G"), std::string::npos);
  EXPECT_EQ(RunCli({"encodings", "--help"}).status, 0);
  // The command takes no operands, so a stray one is a usage error.
  EXPECT_EQ(RunCli({"encodings", "x"}).status, 2);
}

}  // namespace
}  // namespace rosk
