// The command-line front end: subcommands over the core library.
#pragma once

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "platform/file_path.h"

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

// args[0] is the subcommand. Arguments are as the system gave them: on
// POSIX the bytes of argv, on Windows the UTF-16 command line as UTF-8
// (WTF-8). File names are opened with exactly those bytes; texts (a search
// text, an item name) are converted to CP932 where they are used.
int Main(const std::vector<std::string>& args, Io io);

// Converts CP932 to UTF-8 for printing.
std::string Utf8(std::string_view cp932);

// An argument as the program's CP932 text; what CP932 lacks becomes '?'.
std::string Cp932Text(std::string_view arg);
// An argument that names a file.
inline platform::FilePath PathArg(std::string_view arg) { return platform::FilePath::FromNative(arg); }
// A file's name to print (UTF-8): what CP932 cannot show as the substitute,
// like every name the core reports.
std::string Shown(const platform::FilePath& path);

}  // namespace rosk::cli
