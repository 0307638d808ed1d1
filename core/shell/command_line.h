// How the program's command line becomes the sources to register.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace rosk {

// At most this many arguments after the program's own name are taken.
inline constexpr std::size_t kCommandLineSourceMax = 12;

// Splits a command line (ASCII quotes and blanks in any text the system gives:
// UTF-8 or CP932 alike) into its arguments, the program's own name
// first. An argument that begins with a double quote runs to the next double
// quote and may hold blanks; any other runs to the next blank. Blanks between
// arguments are skipped, however many; an empty quoted argument ends the scan.
// At most maxArgs arguments are returned.
std::vector<std::string> SplitCommandLine(std::string_view line, std::size_t maxArgs);

}  // namespace rosk
