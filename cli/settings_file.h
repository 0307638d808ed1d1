// The settings a command reads: a given file (--ini) or the user's.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "cli.h"
#include "settings/setup.h"

namespace rosk::cli {

inline constexpr const char* kIniOptionHelp =
    "  --ini PATH         settings file to read (default: the user's Rosk64.ini)\n";

// Null after printing why (a path too long or naming a folder). Never
// writes: the history file is left alone.
std::unique_ptr<CRoskSetup> ReadSettings(const std::optional<std::string>& iniPath, const char* command, Io io);

}  // namespace rosk::cli
