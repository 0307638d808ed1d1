#include "cli.h"

#include <map>

#include "commands.h"
#include "platform/platform.h"

namespace rosk::cli {

namespace {

struct Command {
  int (*run)(const Args&, Io);
  const char* summary;
};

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
  };
  return commands;
}

void PrintUsage(std::ostream& out) {
  out << "usage: rosk COMMAND [OPTIONS] FILE...\n\ncommands:\n";
  for (const auto& [name, command] : Commands()) out << "  " << name << std::string(10 - name.size(), ' ') << command.summary << '\n';
  out << "\n'rosk COMMAND --help' describes a command.\n";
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
  if (args.empty() || args[0] == "--help" || args[0] == "-h") {
    PrintUsage(args.empty() ? io.err : io.out);
    return args.empty() ? kExitUsage : kExitOk;
  }
  auto it = Commands().find(args[0]);
  if (it == Commands().end()) {
    io.err << "rosk: unknown command '" << args[0] << "'\n";
    PrintUsage(io.err);
    return kExitUsage;
  }
  return it->second.run(Args(args.begin() + 1, args.end()), io);
}

}  // namespace rosk::cli
