#include "support/cli_runner.h"

#include <cstdio>
#include <cstdlib>
#include <sstream>
#ifndef _WIN32
#include <sys/wait.h>
#endif

#include "cli.h"
#include "platform/platform.h"

namespace rosk::test {

CliResult RunCli(const std::vector<std::string>& utf8Args) {
  // The arguments as the system gives them: UTF-8 bytes on POSIX, and on
  // Windows the UTF-16 command line as UTF-8.
  std::ostringstream out;
  std::ostringstream err;
  int status = cli::Main(utf8Args, {out, err});
  return {status, out.str(), err.str()};
}

CliResult RunCliBinary(const std::string& shellArgs) {
#ifdef _WIN32
  (void)shellArgs;
  return {-1, "", "", false};
#else
  const char* binary = std::getenv("ROSK_CLI");
  if (binary == nullptr) return {-1, "", "", false};
  std::string command = std::string(binary) + " " + shellArgs + " 2>&1";
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return {-1, "", "cannot start the shell", true};
  std::string out;
  char buffer[4096];
  std::size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, n);
  const int status = pclose(pipe);
  // The shell reports a child killed by a signal as 128 + the signal.
  if (WIFEXITED(status) && WEXITSTATUS(status) <= 128) return {WEXITSTATUS(status), out, "", true};
  const int signal = WIFEXITED(status) ? WEXITSTATUS(status) - 128 : WIFSIGNALED(status) ? WTERMSIG(status) : -1;
  return {-1, out, "", true, signal};
#endif
}

}  // namespace rosk::test
