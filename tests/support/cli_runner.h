// Runs the command line in-process, as the binary would.
#pragma once

#include <string>
#include <vector>

namespace rosk::test {

struct CliResult {
  int status;
  std::string out;  // UTF-8
  std::string err;  // UTF-8
  bool available = true;  // false: no binary to run (the test is skipped)
  int signal = 0;         // the signal that killed the binary, or 0
};

// Arguments are UTF-8, as typed in a terminal.
CliResult RunCli(const std::vector<std::string>& utf8Args);

// Runs the built rosk binary through the shell (ROSK_CLI names it). Without
// a binary `available` is false; a binary killed by a signal has status -1
// and the signal, which callers treat as a failure.
CliResult RunCliBinary(const std::string& shellArgs);

}  // namespace rosk::test
