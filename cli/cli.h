// The command-line front end: subcommands over the core library.
#pragma once

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace rosk::cli {

// Exit statuses shared by every subcommand (documented to users, so stable).
enum ExitStatus : int {
  kExitOk = 0,
  kExitBadInput = 1,     // the input is bad: sources not analysable, a data or FORM file not what it should be
  kExitUsage = 2,        // bad arguments or options
  kExitEnvironment = 2,  // a file that cannot be opened or read, an output that cannot be written, no memory
};

// The table of those statuses, as rosk --help and the manual page print it.
inline constexpr const char* kExitStatusHelp =
    "  0  done (a layout with findings, a search without hits: done too)\n"
    "  1  the input is bad: the sources cannot be analysed, a FORM file or a\n"
    "     data file is not what it should be, the item asked for is not there\n"
    "  2  usage or environment: bad arguments, a file that cannot be opened or\n"
    "     read, an output that cannot be written, settings that cannot be used,\n"
    "     too little memory\n";

struct Io {
  std::ostream& out;
  std::ostream& err;
};

// args[0] is the subcommand; every argument is CP932 text.
int Main(const std::vector<std::string>& args, Io io);

// Converts CP932 to UTF-8 for printing.
std::string Utf8(std::string_view cp932);

}  // namespace rosk::cli
