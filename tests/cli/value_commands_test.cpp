// Values through `rosk view` and `rosk dump` as a user runs them: host
// floats and --float-format, text past X'00' in every output, --output-
// encoding, values longer than any buffer, a bad first length word, and
// control characters escaped on a terminal.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>
#ifndef _WIN32
#include <sys/wait.h>
#endif

#include "support/cli_runner.h"
#include "support/test_support.h"

namespace rosk {
namespace {

using test::RunCli;
using test::U8;

std::string Bytes(std::initializer_list<int> bytes) {
  std::string s;
  for (int b : bytes) s.push_back(static_cast<char>(b));
  return s;
}

// The value of a JSON line's item, as written ("..."), found by its name.
std::string JsonValue(const std::string& json, const std::string& name) {
  const std::string key = "\"Descriptor\": \"" + name + "\", \"value\": ";
  std::size_t at = json.find(key);
  if (at == std::string::npos) return "<absent>";
  at += key.size();
  std::size_t end = at + 1;
  while (end < json.size() && json[end] != '"') end += json[end] == '\\' ? 2 : 1;
  return json.substr(at, end + 1 - at);
}

class ValueCommands : public ::testing::Test {
 protected:
  // One record of `data` against a copybook of `entries` (lines after "01 R.").
  std::string Copybook(const std::vector<std::string>& entries) {
    std::string text = "       01  R.\n";
    for (const std::string& e : entries) text += "           05  " + e + "\n";
    return dir.Write("r.cpy", text);
  }
  std::string Data(const std::string& bytes, const char* name = "r.dat") { return dir.Write(name, bytes); }

  test::TempDir dir;
};

// 41 10 00 00 is 1.0 in IBM's hexadecimal form, 9.0 in IEEE's.
TEST_F(ValueCommands, HostFloatsAndTheFloatFormat) {
  const std::string cpy = Copybook({"F1 COMP-1.", "F2 COMP-2.", "F3 COMP-2."});
  const std::string dat = Data(Bytes({0x41, 0x10, 0, 0, 0xC1, 0x18, 0, 0, 0, 0, 0, 0, 0x40, 0x19, 0x99, 0x99, 0x99,
                                      0x99, 0x99, 0x9A}));
  const struct {
    std::vector<std::string> options;
    const char* f1;
    const char* f2;
    const char* f3;
  } cases[] = {
      {{"--encoding", "ibm037"}, "\"1\"", "\"-1.5\"", "\"0.1\""},
      // A host's bytes read as IEEE (big-endian with the host's byte order): 9 and not 1.
      {{"--encoding", "ibm037", "--float-format", "ieee"}, "\"9\"", "\"-393216\"", "\"6.4\""},
      // Hexadecimal floats are most significant byte first whatever the byte order.
      {{"--float-format", "hex"}, "\"1\"", "\"-1.5\"", "\"0.1\""},
      // CP932 data: IEEE, little-endian by default.
      {{}, "\"5.831e-42\"", "\"3.131e-320\"", "\"-1.5423487136588129e-180\""},
      {{"--byte-order", "2"}, "\"9\"", "\"-393216\"", "\"6.4\""},
  };
  for (const auto& c : cases) {
    std::vector<std::string> args = {"view", cpy, "--data", dat, "--json"};
    args.insert(args.end(), c.options.begin(), c.options.end());
    auto r = RunCli(args);
    ASSERT_EQ(r.status, 0) << r.err;
    SCOPED_TRACE(r.out);
    EXPECT_EQ(JsonValue(r.out, "F1"), c.f1);
    EXPECT_EQ(JsonValue(r.out, "F2"), c.f2);
    EXPECT_EQ(JsonValue(r.out, "F3"), c.f3);
  }
  auto bad = RunCli({"dump", cpy, "--data", dat, "--float-format", "ibm"});
  EXPECT_EQ(bad.status, 2);
  EXPECT_NE(bad.err.find("--float-format takes ieee or hex, not 'ibm'"), std::string::npos) << bad.err;
  auto traced = RunCli({"dump", cpy, "--data", dat, "--encoding", "ibm037"});
  EXPECT_NE(traced.err.find(U8(u8"浮動小数点 IBM 16進")), std::string::npos) << traced.err;
}

// The field: C6 D6 D6 00 00 C9 D5 C3 D6 40 in ibm037, and the same
// in CP932: whole in every output, the NULs as they are (escaped in JSON).
TEST_F(ValueCommands, TextPastItsNuls) {
  const std::string cpy = Copybook({"A1 PIC X(10)."});
  const std::string ebcdic = Data(Bytes({0xC6, 0xD6, 0xD6, 0, 0, 0xC9, 0xD5, 0xC3, 0xD6, 0x40}), "e.dat");
  const std::string ascii = Data(std::string("AB\0CDE\0\0  ", 10), "a.dat");
  auto json = RunCli({"view", cpy, "--data", ebcdic, "--encoding", "ibm037", "--json"});
  ASSERT_EQ(json.status, 0) << json.err;
  EXPECT_EQ(JsonValue(json.out, "A1"), "\"FOO\\u0000\\u0000INCO\"");
  EXPECT_NE(json.out.find("\"textFlags\": [\"control\"], \"substitutes\": 0, \"hostCodes\": [], \"controls\": 2"),
            std::string::npos)
      << json.out;
  auto csv = RunCli({"dump", cpy, "--data", ebcdic, "--encoding", "ibm037"});
  EXPECT_EQ(csv.out, std::string("A1\r\nFOO\0\0INCO\r\n", 15));
  EXPECT_NE(csv.err.find(U8(u8"制御文字を含む項目 1")), std::string::npos) << csv.err;
  auto lines = RunCli({"dump", cpy, "--data", ascii, "--jsonl"});
  EXPECT_NE(lines.out.find("\"value\":\"AB\\u0000CDE\\u0000\\u0000\""), std::string::npos) << lines.out;
  auto cp932 = RunCli({"dump", cpy, "--data", ascii, "--output-encoding", "cp932", "--no-header"});
  EXPECT_EQ(cp932.out, std::string("AB\0CDE\0\0\r\n", 10));
}

// What CP932 lacks keeps its character in UTF-8 output and shows as the
// substitute, flagged and counted, in CP932 output.
TEST_F(ValueCommands, OutputEncoding) {
  const std::string cpy = Copybook({"NAME PIC X(8)."});
  // iconv -t IBM273 of "Grüße Ä"
  const std::string dat = Data(Bytes({0xC7, 0x99, 0xD0, 0xA1, 0x85, 0x40, 0x4A, 0x40}));
  auto utf8 = RunCli({"dump", cpy, "--data", dat, "--encoding", "ibm273", "--no-header"});
  ASSERT_EQ(utf8.status, 0) << utf8.err;
  // (Expected texts outside the macros: their text becomes a CP932 literal.)
  const std::string grusse = U8(u8"Grüße Ä\r\n");
  EXPECT_EQ(utf8.out, grusse);
  auto named = RunCli({"dump", cpy, "--data", dat, "--encoding", "ibm273", "--no-header", "--output-encoding", "utf-8"});
  EXPECT_EQ(named.out, utf8.out);
  auto cp932 = RunCli({"dump", cpy, "--data", dat, "--encoding", "ibm273", "--no-header", "--output-encoding", "cp932"});
  ASSERT_EQ(cp932.status, 0) << cp932.err;
  EXPECT_EQ(cp932.out, "Gr〓〓e 〓\r\n");
  EXPECT_NE(cp932.err.find(U8(u8"〓 で表示した文字 3")), std::string::npos) << cp932.err;
  auto lines = RunCli({"view", cpy, "--data", dat, "--encoding", "ibm273", "--output-encoding", "cp932"});
  EXPECT_NE(lines.out.find("NAME\t0\t8\tGr〓〓e 〓\n"), std::string::npos) << lines.out;
  // UTF-8 and ISO-8859-1 data of open systems.
  const std::string latin = Data(std::string("Caf\xE9 \xA3\x35  ", 8), "l.dat");
  const std::string cafe = U8(u8"Café £5\r\n");
  EXPECT_EQ(RunCli({"dump", cpy, "--data", latin, "--encoding", "iso-8859-1", "--no-header"}).out, cafe);
  const std::string utf8Data = Data(U8(u8"Grüße "), "u.dat");
  const std::string word = U8(u8"Grüße\r\n");
  EXPECT_EQ(RunCli({"dump", cpy, "--data", utf8Data, "--encoding", "utf-8", "--no-header"}).out, word);
  // JSON is UTF-8 whatever is asked.
  auto refused = RunCli({"dump", cpy, "--data", dat, "--jsonl", "--output-encoding", "cp932"});
  EXPECT_EQ(refused.status, 2);
  EXPECT_NE(refused.err.find("--jsonl is UTF-8"), std::string::npos) << refused.err;
  EXPECT_EQ(RunCli({"view", cpy, "--data", dat, "--json", "--output-encoding", "cp932"}).status, 2);
  auto unknown = RunCli({"dump", cpy, "--data", dat, "--output-encoding", "latin1"});
  EXPECT_EQ(unknown.status, 2);
  EXPECT_NE(unknown.err.find("--output-encoding takes utf-8 or cp932, not 'latin1'"), std::string::npos);
}

// Values longer than 259 characters are whole in view and dump; an ibm930
// PIC N(4) holding 0000 4565 4563 4565 shows its NULs and its kanji.
TEST_F(ValueCommands, ValuesAreNeverCut) {
  const std::string cpy = Copybook({"T PIC X(500).", "N PIC 9(300)."});
  std::string bytes;
  for (int i = 0; i < 500; ++i) bytes.push_back(static_cast<char>('A' + i % 26));
  bytes += std::string(300, '7');
  const std::string dat = Data(bytes);
  auto csv = RunCli({"dump", cpy, "--data", dat, "--no-header"});
  ASSERT_EQ(csv.status, 0) << csv.err;
  EXPECT_EQ(csv.out, bytes.substr(0, 500) + "," + std::string(300, '7') + "\r\n");
  auto view = RunCli({"view", cpy, "--data", dat});
  EXPECT_NE(view.out.find("\t" + bytes.substr(0, 500) + "\n"), std::string::npos);
  EXPECT_NE(view.out.find("\t" + std::string(300, '7') + "\n"), std::string::npos);

  const std::string kanji = Copybook({"K PIC N(4)."});
  const std::string host = Data(Bytes({0x00, 0x00, 0x45, 0x65, 0x45, 0x63, 0x45, 0x65}), "k.dat");
  auto json = RunCli({"view", kanji, "--data", host, "--encoding", "ibm930", "--json"});
  ASSERT_EQ(json.status, 0) << json.err;
  EXPECT_EQ(JsonValue(json.out, "K"), U8(u8"\"\\u0000\\u0000山田山\""));
}

// A variable file whose first length word is bad: dump says what view says,
// where and with which value, not only that no record is there.
TEST_F(ValueCommands, DumpNamesABadFirstLengthWord) {
  const std::string cpy = Copybook({"A PIC X(4)."});
  const std::string dat = Data(Bytes({0x00, 0x02, 0x00, 0x00, 'A', 'B', 'C', 'D'}));
  auto view = RunCli({"view", cpy, "--data", dat, "--record-format", "rdw"});
  auto dump = RunCli({"dump", cpy, "--data", dat, "--record-format", "rdw"});
  // No whole record: bad input, the same status from both.
  EXPECT_EQ(view.status, 1);
  EXPECT_EQ(dump.status, 1);
  const std::string said = U8(u8"レコードの長さの語が不正です (オフセット 0: 長さ 2)");
  EXPECT_NE(view.err.find(said), std::string::npos) << view.err;
  EXPECT_NE(dump.err.find(said), std::string::npos) << dump.err;
  EXPECT_NE(dump.err.find(U8(u8"データファイルに1レコード分のデータがありません")), std::string::npos) << dump.err;
  EXPECT_EQ(dump.err.find("past the last record"), std::string::npos) << dump.err;
}

// Zoned bytes that are no digit of the convention make the value invalid:
// ok 0, shown as the mark, never as a number.
TEST_F(ValueCommands, InvalidZonedValues) {
  const std::string cpy = Copybook({"A PIC S9(7)V99.", "B PIC S9(3).", "C PIC S9(3)."});
  const std::string dat = Data("00X000345" "12s" "12J");
  auto json = RunCli({"view", cpy, "--data", dat, "--json"});
  ASSERT_EQ(json.status, 0) << json.err;
  EXPECT_NE(json.out.find("\"Descriptor\": \"A\", \"value\": \"<INVALID ZONED>\", \"ok\": 0"), std::string::npos)
      << json.out;
  EXPECT_EQ(JsonValue(json.out, "B"), "\"-123\"");
  EXPECT_EQ(JsonValue(json.out, "C"), "\"-121\"");
  auto ebcdic = RunCli({"view", cpy, "--data", dat, "--json", "--sign", "ebcdic"});
  EXPECT_EQ(JsonValue(ebcdic.out, "B"), "\"<INVALID ZONED>\"");
}

// On a terminal, view escapes control characters (ESC, BEL) as cat -v does;
// into a pipe it writes the bytes as they are.
TEST_F(ValueCommands, ViewEscapesControlCharactersOnATerminal) {
#ifdef _WIN32
  GTEST_SKIP() << "needs script(1) for a terminal";
#else
  const char* binary = std::getenv("ROSK_CLI");
  if (binary == nullptr) GTEST_SKIP() << "ROSK_CLI names no binary";
  if (std::system("command -v script > /dev/null 2>&1") != 0) GTEST_SKIP() << "no script(1)";
  const std::string cpy = Copybook({"A PIC X(8)."});
  const std::string dat = Data("\x1B]0;x\x07Z ");
  const std::string command = "script -qec \"'" + std::string(binary) + "' view '" + cpy + "' --data '" + dat +
                              "'\" /dev/null > '" + dir.File("tty.txt") + "' 2>&1";
  ASSERT_EQ(std::system(command.c_str()), 0);
  const std::string tty = test::ReadAll(dir.File("tty.txt"));
  EXPECT_NE(tty.find("A\t0\t8\t^[]0;x^GZ"), std::string::npos) << tty;
  EXPECT_EQ(tty.find('\x1B'), std::string::npos) << "no raw ESC reaches the terminal";
  EXPECT_EQ(tty.find('\x07'), std::string::npos);
  auto piped = test::RunCliBinary("view '" + cpy + "' --data '" + dat + "'");
  EXPECT_NE(piped.out.find("A\t0\t8\t\x1B]0;x\x07Z\n"), std::string::npos) << piped.out;
#endif
}

}  // namespace
}  // namespace rosk
