// The command-line front end: subcommands over the core library.
#pragma once

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "platform/file_path.h"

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
