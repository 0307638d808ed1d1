// Entry point of rosk: arguments as the system gives them (file names are
// opened by exactly those bytes), output UTF-8 through a checked stream.
#include <iostream>
#include <new>
#include <string>
#include <vector>

#include "cli.h"
#include "platform/platform.h"
#include "standard_output.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <signal.h>
#endif

namespace {

// Runs the command; what its output met decides the end as much as it does.
int Run(const std::vector<std::string>& args) {
  const std::string command = "rosk" + (args.empty() ? std::string() : " " + args[0]);
  rosk::cli::StandardOutput standard;
  // std::cout itself writes through the checked buffer, so that commands can
  // still tell the process's standard output (a terminal) by its address.
  std::ostream& out = std::cout;
  std::streambuf* const previous = out.rdbuf(&standard);
  struct Restore {
    std::ostream& stream;
    std::streambuf* buffer;
    ~Restore() { stream.rdbuf(buffer); }
  } restore{out, previous};
  int status = rosk::cli::kExitOk;
  try {
    status = rosk::cli::Main(args, {out, std::cerr});
  } catch (const std::bad_alloc&) {
    // What the budgets did not foresee ends the command, not the process.
    out.flush();
    std::cerr << command << ": " << rosk::cli::Utf8("メモリ不足のため中止しました") << '\n';
    return rosk::cli::kExitEnvironment;
  }
  out.flush();
  if (standard.Error() != rosk::platform::FileError::kNone) {
    std::cerr << command << ": " << rosk::cli::Utf8("標準出力に書き込めません (")
              << rosk::cli::Utf8(rosk::platform::FileErrorText(standard.Error())) << ")\n";
    if (status == rosk::cli::kExitOk) status = rosk::cli::kExitEnvironment;
  }
  return status;
}

}  // namespace

#ifdef _WIN32
int wmain(int argc, wchar_t** argv) {
  SetConsoleOutputCP(CP_UTF8);
  std::vector<std::string> args;
  for (int i = 1; i < argc; ++i) args.push_back(rosk::platform::PathFromWide(argv[i]).Native());
  return Run(args);
}
#else
int main(int argc, char** argv) {
  std::ios::sync_with_stdio(false);
  // A file size limit makes a write fail (and be told) instead of ending the process.
  signal(SIGXFSZ, SIG_IGN);
  return Run(std::vector<std::string>(argv + 1, argv + argc));
}
#endif
