/*
 * Cuts a command line into arguments in one left-to-right pass, with i always standing just past
 * the last argument taken.
 */
#include "shell/command_line.h"

namespace rosk {

std::vector<std::string> SplitCommandLine(std::string_view line, std::size_t maxArgs) {
  std::vector<std::string> args;
  std::size_t i = 0;
  while (args.size() < maxArgs) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
    if (i >= line.size()) break;
    std::size_t end;
    std::string arg;
    if (line[i] == '"') {
      end = line.find('"', i + 1);
      // An unclosed quote takes the rest of the line, blanks included: "a b without its end quote
      // gives a b.
      if (end == std::string_view::npos) end = line.size();
      arg.assign(line.substr(i + 1, end - i - 1));
      i = end < line.size() ? end + 1 : end;
    } else {
      end = line.find_first_of(" \t", i);
      if (end == std::string_view::npos) end = line.size();
      arg.assign(line.substr(i, end - i));
      i = end;
    }
    if (arg.empty()) break;
    args.push_back(std::move(arg));
  }
  return args;
}

}  // namespace rosk
