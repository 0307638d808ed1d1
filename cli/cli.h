// The command-line front end: subcommands over the core library.
#pragma once

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace rosk::cli {

// Exit statuses shared by every subcommand.
enum ExitStatus : int {
  kExitOk = 0,
  kExitFailed = 1,   // the work itself failed (analysis aborted, write failed)
  kExitUsage = 2,    // bad arguments or unreadable inputs
};

struct Io {
  std::ostream& out;
  std::ostream& err;
};

// args[0] is the subcommand; every argument is CP932 text.
int Main(const std::vector<std::string>& args, Io io);

// Converts CP932 to UTF-8 for printing.
std::string Utf8(std::string_view cp932);

}  // namespace rosk::cli
