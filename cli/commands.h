// One function per subcommand; args exclude the subcommand itself.
#pragma once

#include <string>
#include <vector>

#include "cli.h"

namespace rosk::cli {

using Args = std::vector<std::string>;

int CmdExport(const Args& args, Io io);
int CmdSettings(const Args& args, Io io);
int CmdForm(const Args& args, Io io);
int CmdTokens(const Args& args, Io io);
int CmdLayout(const Args& args, Io io);
int CmdView(const Args& args, Io io);
int CmdDump(const Args& args, Io io);
int CmdEncodings(const Args& args, Io io);
int CmdSearch(const Args& args, Io io);
int CmdCopy(const Args& args, Io io);

}  // namespace rosk::cli
