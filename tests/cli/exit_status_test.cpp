// The conventions of a command-line tool: the exit statuses rosk --help and
// the README give (0 done, 1 the input is bad, 2 usage or environment) held
// by every command run as a process, the usage without a command, help for
// a command, and the version the Windows programs carry.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>
#ifdef _WIN32
#include <windows.h>
#else
#include <sys/wait.h>
#endif

#include "rosk_version.h"
#include "support/cli_runner.h"
#include "support/form_builder.h"
#include "support/test_support.h"

namespace rosk {
namespace {

using test::RunCli;

// The commands rosk --help lists.
std::vector<std::string> ListedCommands() {
  std::vector<std::string> names;
  // The list is read from the program's own help, so a newly listed command is covered by the
  // tests without a change here.
  std::istringstream usage(RunCli({"--help"}).out);
  bool listing = false;
  for (std::string line; std::getline(usage, line);) {
    if (line == "commands:") {
      listing = true;
    } else if (listing && line.empty()) {
      // The first empty line after the heading ends the list; empty lines before it are passed
      // over, because listing is still false.
      break;
    } else if (listing) {
      // The name starts at column 2 and runs to the next space: in "  dump  text" the space is at
      // 6, so 4 characters are taken. A line with no further space gives its whole rest.
      names.push_back(line.substr(2, line.find(' ', 2) - 2));
    }
  }
  return names;
}

TEST(CliConventions, WithoutACommandTheUsageGoesToStderr) {
  auto none = RunCli({});
  EXPECT_EQ(none.status, 2);
  EXPECT_EQ(none.out, "");
  // rfind with position 0 can match only at the start, so a result of 0 means "begins with".
  EXPECT_EQ(none.err.rfind("usage: rosk COMMAND", 0), 0u) << none.err;
  EXPECT_NE(none.err.find("Exit status (every command):\n  0  done"), std::string::npos) << none.err;

  auto help = RunCli({"--help"});
  EXPECT_EQ(help.status, 0);
  // The same text in both cases; only the stream and the status tell a request for help from a
  // missing command.
  EXPECT_EQ(help.out, none.err);
  EXPECT_EQ(RunCli({"help"}).out, help.out);

  auto unknown = RunCli({"nope"});
  EXPECT_EQ(unknown.status, 2);
  EXPECT_EQ(unknown.err.rfind("rosk: unknown command 'nope'\nusage: rosk", 0), 0u) << unknown.err;
}

TEST(CliConventions, HelpForACommandIsTheCommandsOwnHelp) {
  const std::vector<std::string> commands = ListedCommands();
  // Stops an empty or cut-off list, as from a changed heading in the help, from letting the loop
  // below pass with little or nothing checked.
  ASSERT_GE(commands.size(), 12u);
  for (const std::string& command : commands) {
    SCOPED_TRACE(command);
    auto help = RunCli({"help", command});
    auto own = RunCli({command, "--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_EQ(own.status, 0);
    EXPECT_EQ(help.out, own.out);
    EXPECT_EQ(help.out.rfind("usage: rosk " + command, 0), 0u) << help.out;
    EXPECT_EQ(help.err, "");
  }
  // The first list spells out its type because the loop deduces the element type from it; bare
  // braces such as the second list have none to offer.
  for (const std::vector<std::string>& bad : {std::vector<std::string>{"help", "nope"}, {"help", "dump", "view"}}) {
    auto r = RunCli(bad);
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.out, "");
    EXPECT_NE(r.err.find("usage: rosk COMMAND"), std::string::npos) << r.err;
  }
}

TEST(CliConventions, VersionIsTheBuilds) {
  const std::string expected = std::string("rosk (Rosk64) ") + ROSK_VERSION + "\n";
  for (const std::vector<std::string>& args : {std::vector<std::string>{"--version"}, {"version"}}) {
    auto r = RunCli(args);
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, expected);
    EXPECT_EQ(r.err, "");
  }
  // Both spellings take no argument, and an extra one is a usage error instead of being ignored.
  EXPECT_EQ(RunCli({"version", "extra"}).status, 2);
  EXPECT_EQ(RunCli({"--version", "extra"}).status, 2);
}

#ifdef _WIN32
// "Z:\..." for a path of the Linux build, where Wine sees it.
std::wstring WinePath(const char* linuxPath) {
  // "/build/rosk.exe" becomes "Z:\build\rosk.exe". Characters are widened one by one with no
  // decoding, so the path has to be ASCII.
  std::wstring path = L"Z:";
  for (const char* c = linuxPath; *c != '\0'; ++c) path += *c == '/' ? L'\\' : static_cast<wchar_t>(*c);
  return path;
}

// FILEVERSION of the program's version resource, "a.b.c.d", and its "ProductVersion" text.
std::pair<std::string, std::string> ResourceVersion(const std::wstring& program) {
  DWORD ignored = 0;
  const DWORD size = GetFileVersionInfoSizeW(program.c_str(), &ignored);
  // Any failure to read the resource returns two empty strings, which the caller reports as a
  // missing version resource.
  if (size == 0) return {};
  std::vector<unsigned char> block(size);
  if (!GetFileVersionInfoW(program.c_str(), 0, size, block.data())) return {};
  // VerQueryValueW hands back pointers into block and copies nothing, so block must stay alive and
  // unchanged until both values are turned into strings.
  VS_FIXEDFILEINFO* fixed = nullptr;
  UINT length = 0;
  if (!VerQueryValueW(block.data(), L"\\", reinterpret_cast<void**>(&fixed), &length) || fixed == nullptr) return {};
  // Each DWORD packs two 16-bit parts, the high one first: an MS value of 0x00010002 gives "1.2".
  const std::string numbers = std::to_string(HIWORD(fixed->dwFileVersionMS)) + "." +
                              std::to_string(LOWORD(fixed->dwFileVersionMS)) + "." +
                              std::to_string(HIWORD(fixed->dwFileVersionLS)) + "." +
                              std::to_string(LOWORD(fixed->dwFileVersionLS));
  wchar_t* text = nullptr;
  std::string product;
  // The path selects one language and code page block of the string table. If the text isn't
  // stored under exactly that key, product stays empty and the comparison in the test fails.
  if (VerQueryValueW(block.data(), L"\\StringFileInfo\\041104b0\\ProductVersion", reinterpret_cast<void**>(&text),
                     &length) &&
      text != nullptr)
    for (const wchar_t* c = text; *c != L'\0'; ++c) product += static_cast<char>(*c);
  return {numbers, product};
}

TEST(CliConventions, VersionIsTheOneTheWindowsProgramsCarry) {
  const std::string said = RunCli({"--version"}).out;
  for (const char* program : {ROSK_EXE, ROSK64_EXE}) {
    SCOPED_TRACE(program);
    auto [numbers, product] = ResourceVersion(WinePath(program));
    // An assertion and not an expectation, since comparing against empty numbers would only add
    // misleading failures. It also ends the test before the second program is tried.
    ASSERT_FALSE(numbers.empty()) << "no version resource";
    EXPECT_EQ(said, "rosk (Rosk64) " + numbers + "\n");
    // The resource holds the version twice, as numbers and as text; checking both catches one
    // being changed without the other.
    EXPECT_EQ(product, numbers);
  }
}
#endif

// Every command run as a process through the shell, in a folder of inputs
// good and bad.
class ExitStatus : public ::testing::Test {
 protected:
  void SetUp() override {
#ifdef _WIN32
    // A skip in SetUp also keeps the test body from running, so Rosk is never reached on Windows,
    // where it runs nothing.
    GTEST_SKIP() << "runs the binary through a POSIX shell";
#else
    // Rosk builds a string from this variable without testing it again, so this check must come
    // before any run.
    if (std::getenv("ROSK_CLI") == nullptr) GTEST_SKIP() << "ROSK_CLI names no binary";
    dir.Write("good.cpy", test::ReadAll(test::SourcePath("examples/customer.cpy")));
    dir.Write("good.dat", test::ReadAll(test::SourcePath("examples/customer.dat")));
    // The first item lacks its closing period. The table expects layout to report on this file and
    // still end with 0, unlike for bad.cpy.
    dir.Write("findings.cpy", "       01 REC.\n           05 A PIC X(4)\n           05 B PIC X(2).\n");
    dir.Write("bad.cpy", "       01 REC = 1.\n");
    // The explicit length carries the text past the embedded NUL; built from the pointer alone,
    // the string would end after the A.
    dir.Write("nul.cpy", std::string("       01 A\0 PIC X.\n", 21));
    dir.Write("short.dat", "12345");
    dir.Write("good.smd", test::FormBuilder().Record(1, "CUSTREC", 16, 0).Record(2, "QTY", 1, 5).Build().bytes);
    dir.Write("bad.smd", std::string(100, 'A'));
#endif
  }

  struct Run {
    int status = -1;  // -1: killed by a signal
    std::string out, err;
  };
  // "$ROSK ARGS", stdout to `stdoutTo` (a file of the folder by default).
  Run Rosk(const std::string& args, const std::string& stdoutTo = "out.txt") {
    Run r;
#ifndef _WIN32
    // The cd lets the table use bare file names and puts out.txt and err.txt in the folder; &&
    // keeps the program from running elsewhere if it fails. The two paths are single-quoted and so
    // must hold no single quote, while args stays unquoted for the shell to split into words.
    const std::string command = "cd '" + dir.Path().string() + "' && '" + std::getenv("ROSK_CLI") + "' " + args +
                                " >" + stdoutTo + " 2>err.txt";
    const int raw = std::system(command.c_str());
    // system returns a wait status, not the exit code, so it has to be unpacked. A shell reports a
    // child killed by signal n as 128+n, for example 139 for signal 11; such values leave status
    // at -1, which matches no row of the table.
    if (WIFEXITED(raw) && WEXITSTATUS(raw) < 128) r.status = WEXITSTATUS(raw);
    // Output sent anywhere else is not read back, so out is empty for the /dev/full row.
    r.out = stdoutTo == "out.txt" ? test::ReadAll(dir.File("out.txt")) : "";
    r.err = test::ReadAll(dir.File("err.txt"));
#else
    (void)args;
    (void)stdoutTo;
#endif
    return r;
  }

  test::TempDir dir;
};

// Usage and environment share the value 2. The two names record why a row fails, but a comparison
// of statuses cannot tell them apart.
constexpr int kDone = 0, kBadInput = 1, kUsage = 2, kEnvironment = 2;

struct StatusCase {
  const char* situation;
  const char* args;
  int status;
  // The default lets rows leave the field out; only the full-device row sets it, to make writing
  // the output fail.
  const char* stdoutTo = "out.txt";
};

// Per command: done, the input is bad, usage, environment.
const StatusCase kCases[] = {
    {"layout", "layout good.cpy", kDone},
    {"layout with findings", "layout findings.cpy", kDone},
    {"layout of a copybook that cannot be analysed", "layout bad.cpy", kBadInput},
    {"layout --json of one", "layout --json bad.cpy", kBadInput},
    {"layout of a FORM file that is none", "layout bad.smd", kBadInput},
    {"layout with an unknown option", "layout --bogus good.cpy", kUsage},
    {"layout of a missing file", "layout missing.cpy", kEnvironment},
    {"layout of a folder", "layout .", kEnvironment},
    {"tokens", "tokens good.cpy", kDone},
    {"tokens of a copybook holding NUL", "tokens nul.cpy", kBadInput},
    {"tokens without a file", "tokens", kUsage},
    {"tokens of a missing file", "tokens missing.cpy", kEnvironment},
    {"view", "view good.cpy --data good.dat --record 2", kDone},
    {"view of a file shorter than a record", "view good.cpy --data short.dat", kBadInput},
    {"view against a copybook that cannot be analysed", "view bad.cpy --data good.dat", kBadInput},
    {"view of a record past the last", "view good.cpy --data good.dat --record 99", kUsage},
    {"view of a missing data file", "view good.cpy --data missing.dat", kEnvironment},
    {"dump", "dump good.cpy --data good.dat", kDone},
    {"dump of a file shorter than a record", "dump good.cpy --data short.dat", kBadInput},
    {"dump of an empty variable file", "dump good.cpy --data /dev/null --record-format rdw", kBadInput},
    {"dump --to before --from", "dump good.cpy --data good.dat --from 3 --to 2", kUsage},
    {"dump from a record past the last", "dump good.cpy --data good.dat --from 99", kUsage},
    {"dump of a missing data file", "dump good.cpy --data missing.dat", kEnvironment},
    {"dump to a full device", "dump good.cpy --data good.dat", kEnvironment, "/dev/full"},
    {"encodings", "encodings", kDone},
    {"encodings with an argument", "encodings ibm930", kUsage},
    {"export", "export --csv -o x.csv --ini none.ini good.cpy", kDone},
    {"export of a copybook that cannot be analysed", "export --csv -o x.csv --ini none.ini bad.cpy", kBadInput},
    {"export without -o", "export --csv good.cpy", kUsage},
    {"export into a missing folder", "export --csv -o none/x.csv --ini none.ini good.cpy", kEnvironment},
    {"export with a settings folder", "export --csv -o x.csv --ini . good.cpy", kEnvironment},
    {"settings", "settings --ini none.ini", kDone},
    {"settings with an argument", "settings extra", kUsage},
    {"settings of a folder", "settings --ini .", kEnvironment},
    {"form", "form good.smd", kDone},
    {"form of a file that is no FORM definition", "form bad.smd", kBadInput},
    {"form of two files", "form good.smd good.smd", kUsage},
    {"form of a missing file", "form missing.smd", kEnvironment},
    {"form into a missing folder", "form good.smd -o none/x.cbl", kEnvironment},
    {"search without hits", "search NOTHING-LIKE-IT good.cpy", kDone},
    {"search of a copybook that cannot be analysed", "search REC bad.cpy", kBadInput},
    {"search without a text", "search", kUsage},
    {"search of a missing file", "search CUST missing.cpy", kEnvironment},
    {"copy", "copy CUST-KEY good.cpy", kDone},
    {"copy of an item that is not there", "copy NOPE good.cpy", kBadInput},
    {"copy without a name", "copy", kUsage},
    {"copy of a missing file", "copy CUST-KEY missing.cpy", kEnvironment},
    {"help", "help dump", kDone},
    {"help for an unknown command", "help nope", kUsage},
    {"version", "version", kDone},
    {"--version", "--version", kDone},
    {"version with an argument", "version extra", kUsage},
    {"no command", "", kUsage},
    {"an unknown command", "nope", kUsage},
};

TEST_F(ExitStatus, EveryCommandHoldsTheTable) {
  // The rows share one folder, as SetUp runs once for the whole test. What an export row writes
  // stays there for later rows, while err.txt is emptied by the redirection of each run.
  for (const StatusCase& c : kCases) {
    SCOPED_TRACE(c.situation);
    Run r = Rosk(c.args, c.stdoutTo);
    EXPECT_EQ(r.status, c.status) << r.err;
    // Nothing is asked of stderr on success, so a command that is done may still write to it.
    if (c.status != kDone) {
      EXPECT_NE(r.err, "") << "a failure says why";
    }
    // Only a usage error shows the usage; an input or the environment is not the user's syntax.
    const bool usage = r.err.find("usage: rosk") != std::string::npos;
    // Rows with status 2 are left out, since that value covers usage and environment alike. Help
    // rows pass because only stderr is searched, and the help they ask for goes to stdout.
    if (c.status == kBadInput || c.status == kDone) {
      EXPECT_FALSE(usage) << r.err;
    }
  }
}

}  // namespace
}  // namespace rosk
