// rosk settings: the settings in effect, every key as the program would
// write it, after the corrections loading makes.
#include "commands.h"
#include "options.h"
#include "settings/ini_file.h"
#include "settings_file.h"

namespace rosk::cli {

namespace {

// Prints the settings in effect in the form of the settings file. ReadSettings loads them, from
// the path given with --ini if there is one, and the resulting setup stores its keys into an
// in-memory IniFile, whose serialized text is shown as UTF-8.
constexpr const char* kHelp =
    "usage: rosk settings [--ini PATH]\n"
    "Prints every setting in effect, in the form of the settings file: a comment\n"
    "line naming the file, then [Section] and key=value lines. A missing file\n"
    "gives the defaults. The settings file is not written.\n\noptions:\n";

}  // namespace

int CmdSettings(const Args& args, Io io) {
  ArgReader reader(args);
  std::optional<std::string> ini;
  while (!reader.Done()) {
    std::string arg = reader.Next();
    if (arg == "--help" || arg == "-h") {
      io.out << kHelp << kIniOptionHelp;
      return kExitOk;
    }
    if (arg == "--ini") {
      ini = reader.NonEmptyValue(arg);
    } else {
      reader.SetError("unexpected argument " + arg);
      break;
    }
  }
  if (!reader.Error().empty()) {
    io.err << "rosk settings: " << reader.Error() << "\n" << kHelp << kIniOptionHelp;
    return kExitUsage;
  }
  std::unique_ptr<CRoskSetup> setup = ReadSettings(ini, "settings", io);
  // No setup means no output on stdout, and the failure is returned as a usage error.
  if (setup == nullptr) return kExitUsage;

  IniFile file;
  setup->StoreKeys(file);
  std::string text = file.Serialize();
  std::string lines;
  // Drops CR so that only LF goes to the text stream. Doing this before the conversion is sound,
  // as the second byte of a CP932 character is never CR.
  for (char c : text)
    if (c != '\r') lines += c;
  io.out << "; " << Utf8(setup->IniPath) << '\n' << Utf8(lines);
  return kExitOk;
}

}  // namespace rosk::cli
