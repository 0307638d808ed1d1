/*
 * Dispatches the command line to the subcommands and holds the text conversions they share. Main
 * answers the top-level help and version options itself, looks any other first word up in one
 * table and runs the handler found there with the arguments after it; what the handler returns is
 * passed back as the exit status. The help command uses the same table, running a handler with
 * --help, and the usage text is listed from it, so a new entry is found, listed and described
 * without further changes here.
 */
#include "cli.h"

#include <map>

#include "commands.h"
#include "platform/platform.h"
#include "rosk_version.h"

namespace rosk::cli {

namespace {

// The handler gets the arguments after the command's name, never the name itself, and returns an
// ExitStatus value.
struct Command {
  int (*run)(const Args&, Io);
  const char* summary;
};

// Declared ahead because the table names both handlers while CmdHelp looks commands up in the
// table.
int CmdHelp(const Args& args, Io io);
int CmdVersion(const Args& args, Io io);

// Built on the first call and kept for the rest of the run. The map sorts by name, so the usage
// text lists commands alphabetically, not in the order written here.
const std::map<std::string, Command>& Commands() {
  static const std::map<std::string, Command> commands = {
      {"export", {CmdExport, "analyse copybooks and write the result as CSV, HTML or COBOL"}},
      {"form", {CmdForm, "write the COBOL entries generated from a FORM definition"}},
      {"layout", {CmdLayout, "analyse copybooks and print the record layout"}},
      {"settings", {CmdSettings, "print the settings in effect"}},
      {"tokens", {CmdTokens, "print the token stream of the given sources"}},
      {"view", {CmdView, "print one record of a data file, item by item"}},
      {"dump", {CmdDump, "stream records of a data file as CSV or JSON lines"}},
      {"encodings", {CmdEncodings, "list the character sets a data file can be read in"}},
      {"search", {CmdSearch, "find the items whose name, picture, usage, value or comment holds a text"}},
      {"copy", {CmdCopy, "print an item and its subordinates as COBOL entries"}},
      {"help", {CmdHelp, "describe a command: rosk help COMMAND is rosk COMMAND --help"}},
      {"version", {CmdVersion, "print the version"}},
  };
  return commands;
}

// The manual page is made from this text and every command's help, so it
// says what the program says.
void PrintUsage(std::ostream& out) {
  out << "usage: rosk COMMAND [OPTIONS] [FILE...]\n"
         "Analyses COBOL record layouts (copybooks and FORM definitions in Shift_JIS)\n"
         "into item sizes, offsets and findings, and reads data files against them:\n"
         "CP932 or host EBCDIC, fixed or variable records. Arguments and output are\n"
         "UTF-8.\n\ncommands:\n";
  // Summaries start in one column because names are padded to 11 characters: "view" gets 7 spaces,
  // "encodings" 2. A name must not be longer than 11, since the unsigned subtraction would wrap
  // round to a huge count.
  for (const auto& [name, command] : Commands()) out << "  " << name << std::string(11 - name.size(), ' ') << command.summary << '\n';
  out << "\noptions:\n"
         "  -h, --help         this text\n"
         "  --version          the version, as rosk version prints it\n"
         "\nExit status (every command):\n"
      << kExitStatusHelp
      << "\n'rosk help COMMAND' or 'rosk COMMAND --help' describes a command.\n";
}

constexpr const char* kHelpHelp =
    "usage: rosk help [COMMAND]\n"
    "Describes COMMAND, as 'rosk COMMAND --help' does; without one, lists the\n"
    "commands.\n";

constexpr const char* kVersionHelp =
    "usage: rosk version\n"
    "Prints the program's name and version, the version that the Windows\n"
    "programs carry in their version resource: rosk (Rosk64) X.Y.Z.W. The same\n"
    "as 'rosk --version'.\n";

// True only when the option stands alone; with anything beside it the handlers below go on to
// their usage errors.
bool AsksForHelp(const Args& args) { return args.size() == 1 && (args[0] == "--help" || args[0] == "-h"); }

int CmdHelp(const Args& args, Io io) {
  if (args.empty()) {
    PrintUsage(io.out);
    return kExitOk;
  }
  if (AsksForHelp(args)) {
    io.out << kHelpHelp;
    return kExitOk;
  }
  // end() stands for both a wrong number of arguments and an unknown name; the message below tells
  // them apart by args.size().
  auto it = args.size() == 1 ? Commands().find(args[0]) : Commands().end();
  if (it == Commands().end()) {
    io.err << "rosk help: " << (args.size() == 1 ? "unknown command '" + Utf8(args[0]) + "'" : "give one command")
           << '\n';
    PrintUsage(io.err);
    return kExitUsage;
  }
  // "rosk help help" comes back into CmdHelp with --help, which the test above answers, so the
  // recursion ends after one step.
  return it->second.run({"--help"}, io);
}

int CmdVersion(const Args& args, Io io) {
  if (AsksForHelp(args)) {
    io.out << kVersionHelp;
    return kExitOk;
  }
  if (!args.empty()) {
    io.err << "rosk version: takes no arguments\n" << kVersionHelp;
    return kExitUsage;
  }
  io.out << "rosk (Rosk64) " << ROSK_VERSION << '\n';
  return kExitOk;
}

}  // namespace

std::string Utf8(std::string_view cp932) {
  std::string out;
  platform::Cp932ToUtf8(cp932, out);
  return out;
}

std::string Cp932Text(std::string_view arg) {
  std::string out;
  platform::Utf8ToCp932(arg, out);
  return out;
}

std::string Shown(const platform::FilePath& path) { return Utf8(path.Display()); }

int Main(const std::vector<std::string>& args, Io io) {
  // The same text serves two cases: asked for, it goes to stdout with status 0; with no arguments
  // it is an error, on stderr with status 2.
  if (args.empty() || args[0] == "--help" || args[0] == "-h") {
    PrintUsage(args.empty() ? io.err : io.out);
    return args.empty() ? kExitUsage : kExitOk;
  }
  // Words after --version are passed on, so CmdVersion refuses them as it does for "rosk version".
  if (args[0] == "--version") return CmdVersion(Args(args.begin() + 1, args.end()), io);
  auto it = Commands().find(args[0]);
  if (it == Commands().end()) {
    io.err << "rosk: unknown command '" << args[0] << "'\n";
    PrintUsage(io.err);
    return kExitUsage;
  }
  return it->second.run(Args(args.begin() + 1, args.end()), io);
}

}  // namespace rosk::cli
