/*
 * Builds the settings object from a given path, or without one when no path is given, leaving
 * history unused either way.
 */
#include "settings_file.h"

#include "platform/platform.h"
#include "report_printer.h"

namespace rosk::cli {

std::unique_ptr<CRoskSetup> ReadSettings(const std::optional<std::string>& iniPath, const char* command, Io io) {
  PrintingSink sink(io.err);
  if (!iniPath) return std::make_unique<CRoskSetup>(&sink, HistoryUse::kNone);
  const platform::FilePath ini = PathArg(*iniPath);
  // Refusing an equal length too leaves room for a terminating zero.
  if (ini.Display().size() >= sizeof(CSetup::IniPath)) {
    io.err << "rosk " << command << ": the settings path is too long (at most 260 bytes)\n";
    return nullptr;
  }
  // Only a folder is refused here; any other path goes on to the constructor.
  if (platform::QueryPath(ini) == platform::PathKind::kFolder) {
    io.err << "rosk " << command << ": " << *iniPath << " is a folder, not a settings file\n";
    return nullptr;
  }
  return std::make_unique<CRoskSetup>(ini, &sink, HistoryUse::kNone);
}

}  // namespace rosk::cli
