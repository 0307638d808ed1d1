// Runs the command line in-process, as the binary would.
#pragma once

#include <string>
#include <vector>

namespace rosk::test {

struct CliResult {
  int status;
  std::string out;  // UTF-8
  std::string err;  // UTF-8
};

// Arguments are UTF-8, as typed in a terminal.
CliResult RunCli(const std::vector<std::string>& utf8Args);

// Runs the built rosk binary through the shell (ROSK_CLI names it); the
// status is the exit status, or -1 when the binary is unknown.
CliResult RunCliBinary(const std::string& shellArgs);

}  // namespace rosk::test
