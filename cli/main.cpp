// Entry point of rosk: arguments become CP932 text, output is UTF-8.
#include <iostream>
#include <string>
#include <vector>

#include "cli.h"

#ifdef _WIN32
#include <windows.h>

int wmain(int argc, wchar_t** argv) {
  SetConsoleOutputCP(CP_UTF8);
  std::vector<std::string> args;
  for (int i = 1; i < argc; ++i) {
    int n = WideCharToMultiByte(932, 0, argv[i], -1, nullptr, 0, nullptr, nullptr);
    std::string a(n > 0 ? static_cast<std::size_t>(n - 1) : 0, '\0');
    if (n > 1) WideCharToMultiByte(932, 0, argv[i], -1, a.data(), n, nullptr, nullptr);
    args.push_back(std::move(a));
  }
  return rosk::cli::Main(args, {std::cout, std::cerr});
}
#else
#include "platform/platform.h"

int main(int argc, char** argv) {
  std::ios::sync_with_stdio(false);
  std::vector<std::string> args;
  for (int i = 1; i < argc; ++i) {
    std::string a;
    rosk::platform::Utf8ToCp932(argv[i], a);
    args.push_back(std::move(a));
  }
  int status = rosk::cli::Main(args, {std::cout, std::cerr});
  std::cout.flush();
  return status;
}
#endif
