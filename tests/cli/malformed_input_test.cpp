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

std::string Lines(std::initializer_list<std::string> lines) {
  std::string text;
  for (const std::string& l : lines) text += "       " + l + "\n";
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
    {"OCCURS DEPENDING ON its own table",
     [] { return Lines({"01 REC.", "   05 T OCCURS 1 TO 9 DEPENDING ON N.", "      10 N PIC 9."}); }, 0, u8"",
     u8"ソースコード確認 [T] DEPENDING ON の項目 N がその繰り返し項目自身の中にあります"},
    {"OCCURS DEPENDING ON in a loop",
     [] {
       return Lines({"01 REC.", "   05 A OCCURS 1 TO 9 DEPENDING ON B.", "      10 AX PIC X.",
                     "   05 B OCCURS 1 TO 9 DEPENDING ON A.", "      10 BX PIC X."});
     },
     0, u8"", u8"ソースコード確認 [A] DEPENDING ON が循環しています (B)"},
    {"OCCURS 0", [] { return Lines({"01 REC.", "   05 A PIC X OCCURS 0."}); }, 0, u8"",
     u8"ソースコード確認 [A] OCCURS の回数が0です (1回として配置します)"},
    {"OCCURS -5", [] { return Lines({"01 REC.", "   05 A PIC X OCCURS -5."}); }, 0, u8"",
     u8"ソースコード確認 [A] OCCURS の回数 -5 は負の数です"},
    {"OCCURS 9 TO 1", [] { return Lines({"01 REC.", "   05 A PIC X OCCURS 9 TO 1."}); }, 0, u8"",
     u8"ソースコード確認 [A] OCCURS 9 TO 1 の最小回数が最大回数を超えています"},
    {"RENAMES B THRU A",
     [] { return Lines({"01 REC.", "   05 A PIC X.", "   05 B PIC X.", "66 R RENAMES B THRU A."}); }, 0, u8"",
     u8"ソースコード確認 [R] RENAMES句のTHRUの項目が最初の項目より前にあります"},
    {"X'4G'", [] { return Lines({"01 REC.", "   05 A PIC X VALUE X'4G'."}); }, 0, u8"",
     u8"ソースコード確認 [A] 16進リテラルに16進数字でない文字があります"},
    {"N'ab'", [] { return Lines({"01 REC.", "   05 A PIC N VALUE N'ab'."}); }, 0, u8"",
     u8"ソースコード確認 [A] 日本語リテラルに1バイト文字があります"},
    {"a name of 31 characters", [] { return Lines({"01 REC.", "   05 ABCDEFGHIJKLMNOPQRSTUVWXYZ01234 PIC X."}); }, 0,
     u8"", u8"名前が30文字を超えています (31文字)"},
    {"a name cut at 127 bytes", [] { return Lines({"01 REC.", "   05 " + std::string(200, 'N') + " PIC X."}); }, 0, u8"",
     u8"名前が30文字を超えています (127 Byte で切りました)"},
    {"a byte in a name that is no character", [] { return Lines({"01 REC.", "   05 A\x80" "B PIC X."}); }, 0, u8"",
     u8"名前に文字でないバイトがあります"},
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


// Names are opened by exactly the bytes given. What CP932 cannot hold used to
// become '?', or a look-alike ASCII character, and named another file.
TEST_F(MalformedInput, NamesAreOpenedAsGiven) {
  dir.Write(U8(u8"café.cpy"), kTenBytes);
  dir.Write("caf??.cpy", "       01 OTHER.\n           05 B PIC X(3).\n");
  dir.Write("\\.cpy", "       01 OTHER.\n           05 B PIC X(3).\n");
  for (const char8_t* name : {u8"café.cpy", u8"〜.cpy", u8"−.cpy", u8"‾.cpy"}) {
    SCOPED_TRACE(U8(name));
    if (std::u8string_view(name) != u8"café.cpy") dir.Write(U8(name), kTenBytes);
    Outcome o = Rosk("layout \"" + U8(name) + "\"");
    EXPECT_EQ(o.status, 0) << o.err;
    EXPECT_NE(o.out.find("record size: 10 bytes"), std::string::npos) << o.out;
  }
  // Named by a character no file has: refused, the substitute shown.
  Outcome yen = Rosk(U8(u8"layout ¥.cpy"));
  EXPECT_EQ(yen.status, 2);
  EXPECT_EQ(yen.out, "");
  EXPECT_NE(yen.err.find(U8(u8"[〓.cpy]")), std::string::npos) << yen.err;

  dir.Write("na??ve.csv", kPrevious);
  Outcome o = Rosk(U8(u8"export --csv -o naïve.csv café.cpy"));
  EXPECT_EQ(o.status, 0) << o.err;
  EXPECT_EQ(test::ReadAll(dir.File("na??ve.csv")), kPrevious);
  // (Literals outside CP932 stay out of the test macros, which quote them in CP932.)
  const std::string written = test::ReadAll(dir.File(U8(u8"naïve.csv")));
  EXPECT_NE(written.find("Rosk64"), std::string::npos);
  // A workbook too, from a data file of such a name.
  dir.Write(U8(u8"café.dat"), "0123456789");
  Outcome book = Rosk(U8(u8"dump café.cpy --data café.dat --xlsx -o naïve.xlsx"));
  EXPECT_EQ(book.status, 0) << book.err;
  const std::string workbook = test::ReadAll(dir.File(U8(u8"naïve.xlsx")));
  EXPECT_EQ(workbook.substr(0, 2), "PK");
}

// An output that is one of the command's own inputs, however it is spelt.
TEST_F(MalformedInput, AnOutputNeverReplacesItsInput) {
  const std::string form = test::FormBuilder().Record(1, "CUSTREC", 16, 0).Record(2, "QTY", 1, 5).Build().bytes;
  dir.Write("a.smd", form);
  dir.Write("src.cpy", kTenBytes);
  dir.Write("x.ini", "[Export]\r\n");
  struct Case {
    const char* name;
    std::string command;
    int status;
    const char8_t* message;
  };
  const Case cases[] = {
      {"form onto itself", "\"$ROSK\" form a.smd -o ./a.smd", 2, u8"the output would replace the FORM file"},
      {"export onto its copybook", "\"$ROSK\" export --csv -o src.cpy src.cpy", 2, u8"入力ファイル自身には出力できません"},
      {"export through a link", "ln -s src.cpy link.csv; \"$ROSK\" export --html -o link.csv src.cpy", 2,
       u8"入力ファイル自身には出力できません"},
      {"export onto a hard link", "ln src.cpy hard.csv; \"$ROSK\" export --cobol -o hard.csv src.cpy", 2,
       u8"入力ファイル自身には出力できません"},
      {"export onto its FORM file", "\"$ROSK\" export --csv -o a.smd a.smd", 2, u8"入力ファイル自身には出力できません"},
      {"export onto its settings", "\"$ROSK\" export --csv --ini x.ini -o x.ini src.cpy", 2,
       u8"入力ファイル自身には出力できません"},
      {"a workbook onto a hard link of its data", "ln src.cpy book.xlsx; \"$ROSK\" dump src.cpy --data src.cpy --xlsx -o book.xlsx",
       2, u8"book.xlsx is an input of the command"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Outcome o = Shell(c.command);
    EXPECT_EQ(o.status, c.status) << o.err;
    EXPECT_NE(o.err.find(U8(c.message)), std::string::npos) << o.err;
    EXPECT_EQ(test::ReadAll(dir.File("a.smd")), form);
    EXPECT_EQ(test::ReadAll(dir.File("src.cpy")), kTenBytes);
    EXPECT_EQ(test::ReadAll(dir.File("x.ini")), "[Export]\r\n");
  }
}

// Standard output that cannot take the output: a full device, a closed
// stream, a file size limit. Every command says so and fails.
TEST_F(MalformedInput, WriteErrorsOnStandardOutput) {
  dir.Write("rec.cpy", kTenBytes);
  std::string lines;
  for (int i = 0; i < 8192; ++i) lines += "AAAAAAAAA\n";
  dir.Write("rec.dat", lines);
  dir.Write("rec.smd", test::FormBuilder().Record(1, "CUSTREC", 16, 0).Build().bytes);
  const char* commands[] = {"layout rec.cpy",       "layout --json rec.cpy",     "view rec.cpy --data rec.dat",
                            "search A rec.cpy",     "copy REC rec.cpy",          "tokens rec.cpy",
                            "settings",             "encodings",                 "form rec.smd",
                            "dump rec.cpy --data rec.dat"};
  for (const char* command : commands) {
    for (const char* redirect : {">/dev/full", ">&-"}) {
      SCOPED_TRACE(std::string(command) + " " + redirect);
      Outcome o = Shell("\"$ROSK\" " + std::string(command) + " " + redirect);
      EXPECT_EQ(o.status, 2) << o.err;
      EXPECT_NE(o.err.find(U8(u8"標準出力に書き込めません")), std::string::npos) << o.err;
    }
  }
  // Cut by a size limit (512-byte blocks), JSON is no success either; and
  // the dump's last word is the failure, not its count of records.
  Outcome cut = Shell("trap \"\" XFSZ; ulimit -f 1; \"$ROSK\" layout --json rec.cpy rec.cpy rec.cpy >out.json");
  EXPECT_EQ(cut.status, 2);
  EXPECT_NE(cut.err.find(U8(u8"ファイルサイズの上限を超えます")), std::string::npos) << cut.err;
  Outcome dump = Rosk("dump rec.cpy --data rec.dat --record-format line >/dev/full");
  EXPECT_EQ(dump.status, 2);
  const std::string last = dump.err.substr(dump.err.rfind('\n', dump.err.size() - 2) + 1);
  EXPECT_NE(last.find(U8(u8"標準出力に書き込めません")), std::string::npos) << dump.err;
}

// Interrupted, terminated or hung up while writing: the output keeps what it
// was and the new file beside it goes.
TEST_F(MalformedInput, SignalsRemoveTheNewFile) {
  dir.Write("big.cpy", "       01 REC.\n           05 A PIC X OCCURS 300000.\n");
  for (const char* signal : {"INT", "TERM", "HUP"}) {
    SCOPED_TRACE(signal);
    dir.Write("out.csv", kPrevious);
    // A background job of a shell ignores SIGINT: env gives it back. Held
    // still once its new file is there, it gets the signal while writing.
    Outcome o = Shell(std::string("env --default-signal=INT \"$ROSK\" export --html -o out.csv big.cpy & pid=$!; ") +
                      "n=0; while ! ls out.csv.?????? >/dev/null 2>&1 && [ $n -lt 3000 ]; do sleep 0.005; n=$((n+1)); done; "
                      "kill -STOP $pid; kill -" + signal + " $pid; kill -CONT $pid; wait $pid; echo $?");
    EXPECT_GE(std::atoi(o.out.c_str()), 128) << "ended by the signal " << o.out << o.err;
    EXPECT_EQ(test::ReadAll(dir.File("out.csv")), kPrevious);
    EXPECT_EQ(Names(), (std::vector<std::string>{"big.cpy", "out.csv"}));
  }
}

// Data commands keep to the memory budget of the analysis: refused at once
// with the figures, or done; never an abort. A layout far longer than the
// file takes no memory to say so.
TEST_F(MalformedInput, DataCommandsWithinTheMemoryBudget) {
#ifdef __SANITIZE_ADDRESS__
  GTEST_SKIP() << "the sanitizer needs its own address space";
#endif
  dir.Write("big.cpy", "       01 REC.\n           05 A PIC X(400000000).\n");
  dir.Write("huge.cpy", "       01 REC.\n           05 A PIC X(999999999).\n           05 B PIC X(999999999).\n");
  dir.Write("ten.dat", "0123456789");
  struct Case {
    const char* command;
    int status;
    const char8_t* message;
  };
  const Case cases[] = {
      {"dump big.cpy --data ten.dat --record-format line", 2, u8"のメモリが必要になり、上限の"},
      {"view big.cpy --data ten.dat --record-format line", 2, u8"のメモリが必要になり、上限の"},
      {"view big.cpy --data ten.dat --record-format rdw", 0, u8"データファイルを開きました [1件"},
      {"dump big.cpy --data ten.dat --record-format rdw", 0, u8"データファイルを読み終えました [1件"},
      {"view huge.cpy --data ten.dat", 1, u8"データファイルに1レコード分のデータがありません"},
      {"dump huge.cpy --data ten.dat --record-format varseq2", 0, u8"データファイルを読み終えました"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.command);
    Outcome o = Shell(std::string("ulimit -v 1000000 && \"$ROSK\" ") + c.command + " >/dev/null");
    EXPECT_EQ(o.status, c.status) << o.err;
    EXPECT_NE(o.err.find(U8(c.message)), std::string::npos) << o.err;
  }
  // Two million items, every one a line of JSON.
  dir.Write("wide.cpy", "       01 REC.\n           05 A PIC X OCCURS 2001000.\n");
  dir.Write("wide.dat", std::string(2001000, 'A'));
  for (const char* command : {"view wide.cpy --data wide.dat --json", "dump wide.cpy --data wide.dat --jsonl"}) {
    SCOPED_TRACE(command);
    Outcome o = Shell(std::string("ulimit -v 800000 && \"$ROSK\" ") + command + " >/dev/null");
    EXPECT_TRUE(o.status == 0 || (o.status == 2 && o.err.find(U8(u8"メモリ")) != std::string::npos)) << o.err;
  }
}

// rosk view of an early record of a variable file keeps no more of the file's
// record index than it needs; dump needs none.
TEST_F(MalformedInput, AnEarlyRecordNeedsNoIndexOfTheWholeFile) {
#ifdef __SANITIZE_ADDRESS__
  GTEST_SKIP() << "the sanitizer needs its own address space";
#endif
  dir.Write("line.cpy", "       01 REC.\n           05 A PIC X(4).\n");
  // Four million empty lines: an index of them all would take 32 MB more
  // than the limit leaves.
  dir.Write("lines.dat", std::string(4u << 20, '\n'));
  Outcome o = Shell("ulimit -v 50000 && \"$ROSK\" view line.cpy --data lines.dat --record-format line --record 2");
  EXPECT_EQ(o.status, 0) << o.err;
  EXPECT_NE(o.err.find(U8(u8"データファイルを開きました [4194304件")), std::string::npos) << o.err;
  EXPECT_NE(o.out.find("05\tA\t0\t4\t"), std::string::npos) << o.out;
}

// Pipes and other files that are no regular files: read as streams where one
// pass is enough, refused with a message where records are read by place,
// and a pipe no one writes to (or reads from) ends the wait with a message.
TEST_F(MalformedInput, PipesAndStreams) {
  dir.Write("rec.cpy", "       01 REC.\n           05 A PIC X(4).\n");
  dir.Write("rec.dat", "ABCDEFGHIJKL");
  dir.Write("gaiji.txt", "[ibm]\n6941 X\n");
  dir.Write("x.ini", "[Analisys]\r\nDefaultExpandLevel=7\r\n");
  struct Case {
    const char* name;
    std::string script;
    int status;
    const char8_t* out;  // part of stdout
    const char8_t* err;  // part of stderr
  };
  const std::string fifo = "rm -f p; mkfifo p; ";
  const Case cases[] = {
      {"a copybook from a pipe", fifo + "cat rec.cpy >p & \"$ROSK\" layout p", 0, u8"record size: 4 bytes", u8""},
      {"a copybook pipe without a writer", fifo + "\"$ROSK\" layout p", 2, u8"",
       u8"パイプに書き込むプロセスがありません"},
      {"dump from a pipe", fifo + "cat rec.dat >p & \"$ROSK\" dump rec.cpy --data p --no-header", 0, u8"ABCD\r\nEFGH\r\nIJKL",
       u8"[3件"},
      {"dump from standard input", "\"$ROSK\" dump rec.cpy --data - --jsonl --from 3 <rec.dat", 0, u8"\"IJKL\"", u8""},
      {"dump slices of a pipe", fifo + "cat rec.dat >p & \"$ROSK\" dump rec.cpy --data p --shard 0/2", 2, u8"",
       u8"--shard needs a file whose size is known"},
      {"view of a pipe", fifo + "cat rec.dat >p & \"$ROSK\" view rec.cpy --data p", 2, u8"",
       u8"データファイルを開けません [p]: パイプやデバイスです"},
      {"settings from a pipe", fifo + "cat x.ini >p & \"$ROSK\" settings --ini p", 0, u8"DefaultExpandLevel=7", u8""},
      {"a gaiji table from a pipe",
       fifo + "cat gaiji.txt >p & \"$ROSK\" dump rec.cpy --data rec.dat --encoding ibm930 --gaiji p >/dev/null", 0,
       u8"", u8""},
      {"an output pipe without a reader", fifo + "\"$ROSK\" export --csv -o p rec.cpy", 2, u8"",
       u8"パイプを読むプロセスがありません"},
      {"an output pipe with a reader", fifo + "cat p & \"$ROSK\" export --csv -o p rec.cpy; wait", 0, u8"Rosk64 -", u8""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Outcome o = Shell(c.script);
    EXPECT_EQ(o.status, c.status) << o.err;
    EXPECT_NE(o.out.find(U8(c.out)), std::string::npos) << o.out;
    EXPECT_NE(o.err.find(U8(c.err)), std::string::npos) << o.err;
  }
}

// The rest, each with its message: outputs that may not be written or that
// are links, long names, files named in every message, refused option values.
TEST_F(MalformedInput, LesserFaultsEachWithAMessage) {
  dir.Write("rec.cpy", "       01 REC.\n           05 A PIC X(4).\n");
  dir.Write("empty.cpy", "");
  dir.Write("ro.csv", kPrevious);
  const std::string longName = std::string(248, 'n') + ".csv";  // 252 bytes: a name may hold 255
  dir.Write("gap.ini", "[Export]\r\nPhyLine=0\r\nLevel=1\r\nDescriptor=3\r\nTypeDef=-1\r\nTypeSize=-1\r\nTypePos=-1\r\n"
                       "Occurs=-1\r\nCompress=-1\r\n");
  dir.Write("wrap.ini", "[Export]\r\nLevel=4294967296\r\nComment=99999999999\r\n");
  dir.Write("gaiji.txt", "[ibm]\n6941 \x82\n6942 A\n");
  struct Case {
    const char* name;
    std::string script;
    int status;
    const char8_t* err;
  };
  const Case cases[] = {
      {"a read-only output", "chmod 444 ro.csv; \"$ROSK\" export --csv -o ro.csv rec.cpy", 2,
       u8"[ro.csv] 書き込みが禁止されています"},
      {"a dangling link as output", "ln -s target.csv link.csv; \"$ROSK\" export --csv -o link.csv rec.cpy", 0, u8""},
      {"an output name of 252 bytes", "\"$ROSK\" export --csv -o " + longName + " rec.cpy", 0, u8""},
      {"a data file that cannot be opened", "\"$ROSK\" view rec.cpy --data none.dat", 2,
       u8"データファイルを開けません [none.dat]: ファイルまたはフォルダがありません"},
      {"an empty copybook among others", "\"$ROSK\" layout rec.cpy empty.cpy", 1,
       u8"指定されたソースコードが不正です サイズが0Byteです [empty.cpy]"},
      {"an empty encoding", "\"$ROSK\" dump rec.cpy --data rec.cpy --encoding \"\"", 2,
       u8"--encoding needs a value, not an empty one"},
      {"an empty record format", "\"$ROSK\" view rec.cpy --data rec.cpy --record-format \"\"", 2,
       u8"--record-format needs a value, not an empty one"},
      {"an empty gaiji table", "\"$ROSK\" view rec.cpy --data rec.cpy --gaiji \"\"", 2,
       u8"--gaiji needs a value, not an empty one"},
      {"a shard of a negative count", "\"$ROSK\" dump rec.cpy --data rec.cpy --shard 0/-18446744073709551614", 2,
       u8"--shard takes I/N"},
      {"export columns after a gap", "\"$ROSK\" export --csv --ini gap.ini -o gap.csv rec.cpy", 0,
       u8"次の列は出力されません: Descriptor"},
      {"an export column past 32 bits", "\"$ROSK\" export --csv --ini wrap.ini -o wrap.csv rec.cpy", 0,
       u8"[Export] Level=4294967296"},
      {"a gaiji text cut in a character",
       "\"$ROSK\" view rec.cpy --data rec.cpy --encoding ibm930 --gaiji gaiji.txt", 0,
       u8"line 2: the text is not whole CP932 characters"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Outcome o = Shell(c.script);
    EXPECT_EQ(o.status, c.status) << o.err;
    EXPECT_NE(o.err.find(U8(c.err)), std::string::npos) << o.err;
  }
  EXPECT_EQ(test::ReadAll(dir.File("ro.csv")), kPrevious);
  EXPECT_TRUE(std::filesystem::is_symlink(dir.File("link.csv"))) << "written through, the link kept";
  EXPECT_NE(test::ReadAll(dir.File("target.csv")).size(), 0u);
  EXPECT_NE(test::ReadAll(dir.File(longName)).size(), 0u);
  // The wrapped number would have been position 0: the column is left out instead.
  const std::string wrapped = test::ReadAll(dir.File("wrap.csv"));
  EXPECT_EQ(wrapped.find("\x83\x8C\x83\x78\x83\x8B"), std::string::npos) << "no column of level numbers";
}

}  // namespace
}  // namespace rosk
