// Hostile and broken inputs given to the rosk binary as a user would: each
// case ends with its exit status and a message on stderr, leaves no partial
// output file, and leaves an existing output file as it was.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>
#ifndef _WIN32
#include <sys/wait.h>
#endif

#include "support/form_builder.h"
#include "support/test_support.h"

namespace rosk {
namespace {

using test::U8;

struct Outcome {
  int status = -1;  // exit status; -1 when killed by a signal
  std::string out;
  std::string err;  // UTF-8
};

class MalformedInput : public ::testing::Test {
 protected:
  void SetUp() override {
#ifdef _WIN32
    GTEST_SKIP() << "runs the binary through a POSIX shell";
#else
    if (std::getenv("ROSK_CLI") == nullptr) GTEST_SKIP() << "ROSK_CLI names no binary";
#endif
  }

  // Runs "sh -c SCRIPT" with $ROSK the binary, in the test's folder.
  Outcome Shell(const std::string& script) {
    Outcome o;
#ifndef _WIN32
    const std::string command = "cd '" + dir.Path().string() + "' && ROSK='" + std::getenv("ROSK_CLI") + "' sh -c '" +
                                script + "' >stdout.txt 2>stderr.txt";
    const int raw = std::system(command.c_str());
    if (WIFEXITED(raw) && WEXITSTATUS(raw) < 128) o.status = WEXITSTATUS(raw);
    o.out = test::ReadAll(dir.File("stdout.txt"));
    o.err = test::ReadAll(dir.File("stderr.txt"));
    std::filesystem::remove(dir.File("stdout.txt"));
    std::filesystem::remove(dir.File("stderr.txt"));
#else
    (void)script;
#endif
    return o;
  }
  Outcome Rosk(const std::string& args) { return Shell("\"$ROSK\" " + args); }

  // The names in the folder, for spotting files left behind.
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(dir.Path())) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }

  test::TempDir dir;
};

constexpr const char* kPrevious = "the previous export\n";

// A copybook of the given bytes exported as CSV over an existing file.
struct CopybookCase {
  const char* name;
  std::function<std::string()> bytes;
  int status;
  const char8_t* message;  // part of stderr
  const char8_t* shown = u8"";  // part of what rosk layout prints
};

std::string Lines(std::initializer_list<const char*> lines) {
  std::string text;
  for (const char* l : lines) text += std::string("       ") + l + "\n";
  return text;
}

const CopybookCase kCopybooks[] = {
    {"binary file",
     [] {
       std::string b;
       for (int i = 0; i < 4096; ++i) b += static_cast<char>((i * 7919) & 0xFF);
       return b;
     },
     1, u8"NUL"},
    {"embedded NUL",
     [] {
       std::string t = Lines({"01 REC.", "   05 A PIC X(4).", "   05 B PIC X(2).", "   05 C PIC X(3)."});
       t[t.find("B PIC")] = '\0';
       return t;
     },
     1, u8"NUL"},
    {"a single 50 MiB line", [] { return std::string(50u << 20, 'A'); }, 1, u8""},
    {"only a sequence area", [] { return std::string("000100\n000200\n000300\n"); }, 1,
     u8"rosk: the sources hold no data description entry"},
    {"200 nested levels",
     [] {
       std::string t;
       for (int level = 1; level <= 200; ++level)
         t += "       " + std::to_string(level) + " L" + std::to_string(level) + (level == 200 ? " PIC X.\n" : ".\n");
       return t;
     },
     1, u8""},
    {"OCCURS 999999999", [] { return Lines({"01 REC.", "   05 A PIC X OCCURS 999999999."}); }, 1,
     u8"繰り返し項目を展開すると 1000000000 項目になり"},
    {"nested OCCURS past 32 bits",
     [] { return Lines({"01 REC.", "   05 A OCCURS 70000.", "      10 B OCCURS 70000.", "         15 C PIC X."}); }, 1,
     u8"繰り返し項目を展開すると 9800070001 項目になり"},
    {"nested OCCURS past 64 bits",
     [] {
       return Lines({"01 REC.", "   05 A OCCURS 99999999.", "    10 B OCCURS 99999999.", "     15 C OCCURS 99999999.",
                     "      20 D OCCURS 99999999.", "       25 E PIC X."});
     },
     1, u8"18446744073709551615 以上 項目になり"},
    {"ODO object that does not exist",
     [] { return Lines({"01 REC.", "   05 N PIC 99.", "   05 T PIC X OCCURS 1 TO 10 DEPENDING ON NOPE."}); }, 0,
     u8"", u8"ソースコード確認 [T] DEPENDING ON の項目 NOPE が見つかりません"},
    {"REDEFINES of an unknown name",
     [] { return Lines({"01 REC.", "   05 A PIC X(4).", "   05 B REDEFINES NOPE PIC 9(4)."}); }, 0, u8"",
     u8"ソースコード確認 [B] 不明な再定義項目定義あり"},
    {"a COPY of itself", [] { return Lines({"01 REC.", "   05 A PIC X.", "COPY SELF."}); }, 1, u8"COPY"},
    {"lead byte last", [] { return Lines({"01 REC.", "   05 A PIC X(4).", "   05 B PIC X(2)."}) + "      *\x82"; }, 0,
     u8"", u8"record size: 6 bytes, 3 items"},
    {"lead byte last in an open literal",
     [] { return Lines({"01 REC.", "   05 A PIC X(4)."}) + "           05 B PIC X(2) VALUE '\x82"; }, 0, u8"",
     u8"ソースコード確認 [B] にピリオドがありません"},
};

TEST_F(MalformedInput, Copybooks) {
  for (const CopybookCase& c : kCopybooks) {
    SCOPED_TRACE(c.name);
    dir.Write("SELF.cpy", c.bytes());
    dir.Write("out.csv", kPrevious);
    const std::vector<std::string> before = Names();
    Outcome o = Rosk("export --csv -o out.csv SELF.cpy");
    EXPECT_EQ(o.status, c.status) << o.err;
    EXPECT_NE(o.err.find(U8(c.message)), std::string::npos) << o.err;
    if (c.status != 0) {
      EXPECT_FALSE(o.err.empty());
      EXPECT_EQ(test::ReadAll(dir.File("out.csv")), kPrevious) << "a failed export keeps the old file";
    }
    EXPECT_EQ(Names(), before) << "nothing left beside the output";
    if (c.shown[0] != u8'\0') {
      Outcome layout = Rosk("layout SELF.cpy");
      EXPECT_NE(layout.out.find(U8(c.shown)), std::string::npos) << layout.out << layout.err;
    }
  }
}

constexpr const char* kTenBytes = "       01 REC.\n           05 A PIC X(10).\n";

TEST_F(MalformedInput, DataFiles) {
  dir.Write("rec.cpy", kTenBytes);
  dir.Write("short.dat", "12345");
  for (const char* command : {"dump", "view"}) {
    SCOPED_TRACE(command);
    Outcome o = Rosk(std::string(command) + " rec.cpy --data short.dat");
    EXPECT_EQ(o.status, 1);
    EXPECT_NE(o.err.find(U8(u8"データファイルに1レコード分のデータがありません")), std::string::npos) << o.err;
    EXPECT_EQ(o.out, "");
  }

  // Removed or cut short while rosk dump reads it: the reader has written
  // its first block into the pipe when the file goes. A removed file stays
  // readable through its open handle; a cut one ends the dump with a failure.
  const std::string records = [] {
    std::string b;
    for (int i = 0; i < 400000; ++i) b += "ABCDEFGHIJ";
    return b;
  }();
  const std::string dump = "{ \"$ROSK\" dump rec.cpy --data big.dat --no-header; echo $? >status; } | "
                           "{ head -c 1 >/dev/null; ";
  dir.Write("big.dat", records);
  Outcome removed = Shell(dump + "rm big.dat; wc -l; }");
  EXPECT_EQ(test::ReadAll(dir.File("status")), "0\n") << removed.err;
  EXPECT_EQ(std::stoi(removed.out), 400000) << "every record's line end";

  dir.Write("big.dat", records);
  Outcome cut = Shell(dump + ": >big.dat; cat >/dev/null; }");
  EXPECT_EQ(test::ReadAll(dir.File("status")), "2\n") << cut.err;
  EXPECT_NE(cut.err.find("rosk dump: the data file cannot be read past offset"), std::string::npos) << cut.err;
}

TEST_F(MalformedInput, SettingsFileWithAOneMebibyteLine) {
  dir.Write("big.ini", "[UI]\r\nFontFace=" + std::string(1u << 20, 'A') + "\r\n[Analisys]\r\nDefaultExpandLevel=7\r\n");
  Outcome o = Rosk("settings --ini big.ini");
  EXPECT_EQ(o.status, 0) << o.err;
  EXPECT_NE(o.out.find("DefaultExpandLevel=7\n"), std::string::npos) << "the line after it is read";
  EXPECT_EQ(o.out.find(std::string(300, 'A')), std::string::npos) << "the face name is held within its field";
}

// A process held to little memory (ulimit -v) refuses a layout that fits the
// machine but not the process, at once, instead of running out on the way.
TEST_F(MalformedInput, LayoutBeyondTheProcessMemoryLimit) {
#ifdef __SANITIZE_ADDRESS__
  GTEST_SKIP() << "the sanitizer needs its own address space";
#endif
  dir.Write("big.cpy", "       01 REC.\n           05 A PIC X OCCURS 5000000.\n");
  Outcome o = Shell("ulimit -v 300000 && \"$ROSK\" layout big.cpy");
  EXPECT_EQ(o.status, 1) << o.err;
  EXPECT_NE(o.err.find(U8(u8"繰り返し項目を展開すると 5000001 項目になり")), std::string::npos) << o.err;
}

// Outputs that cannot be written: the folder is missing, the device is
// full, or the file may grow no further (ulimit -f, 512-byte blocks). The
// existing file stays as it was, and no temporary file is left.
TEST_F(MalformedInput, Outputs) {
  std::string copybook = "       01 REC.\n";
  for (int i = 0; i < 200; ++i) copybook += "           05 FIELD-" + std::to_string(i) + " PIC X(10).\n";
  dir.Write("rec.cpy", copybook);
  dir.Write("rec.smd", test::FormBuilder().Record(1, "CUSTREC", 16, 0).Record(2, "QTY", 1, 5).Build().bytes);
  struct Case {
    const char* name;
    std::string command;
    const char8_t* message;
  };
  const std::string limit = "trap \"\" XFSZ; ulimit -f 2; ";
  const Case cases[] = {
      {"export into a missing folder", "\"$ROSK\" export --csv -o none/out.csv rec.cpy", u8"指定されたファイルが開けません"},
      {"export to a full device", "\"$ROSK\" export --html -o /dev/full rec.cpy", u8"ファイルが出力できません"},
      {"export past the size limit", limit + "\"$ROSK\" export --csv -o out.txt rec.cpy", u8"ファイルが出力できません"},
      {"form into a missing folder", "\"$ROSK\" form rec.smd -o none/out.txt", u8"出力ﾌｧｲﾙｵｰﾌﾟﾝｴﾗｰ"},
      {"form to a full device", "\"$ROSK\" form rec.smd -o /dev/full", u8"ﾌｧｲﾙ出力ｴﾗｰ"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    dir.Write("out.txt", kPrevious);
    const std::vector<std::string> before = Names();
    Outcome o = Shell(c.command);
    EXPECT_EQ(o.status, 2) << o.err;
    EXPECT_NE(o.err.find(U8(c.message)), std::string::npos) << o.err;
    EXPECT_EQ(test::ReadAll(dir.File("out.txt")), kPrevious);
    EXPECT_EQ(Names(), before);
  }
  // The same exports succeed where they can write, replacing the file.
  Outcome o = Rosk("export --csv -o out.txt rec.cpy");
  EXPECT_EQ(o.status, 0) << o.err;
  EXPECT_GT(test::ReadAll(dir.File("out.txt")).size(), 1024u);
}

}  // namespace
}  // namespace rosk
