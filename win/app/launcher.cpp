/*
 * Opens paths with the shell's "open" verb, through a pointer that SetLauncher can redirect.
 */
#include "app/launcher.h"

#include <shellapi.h>

namespace rosk::win {

namespace {

class ShellLauncher : public ILauncher {
 public:
  bool Open(const std::wstring& path) override {
    const auto result = reinterpret_cast<INT_PTR>(
        ShellExecuteW(nullptr, L"open", path.c_str(), nullptr, nullptr, SW_SHOWNORMAL));
    // ShellExecuteW signals success with a value above 32; lower ones are error codes.
    return result > 32;
  }
  bool OpenDocument(HWND owner, const std::wstring& path) override {
    const auto result = reinterpret_cast<INT_PTR>(
        ShellExecuteW(owner, L"open", path.c_str(), nullptr, nullptr, SW_SHOWNORMAL));
    return result > 32;
  }
};

ShellLauncher g_shell;
ILauncher* g_launcher = &g_shell;

}  // namespace

ILauncher& Launcher() { return *g_launcher; }
// The launcher is not owned, so it must outlive its use here.
void SetLauncher(ILauncher* launcher) { g_launcher = launcher != nullptr ? launcher : &g_shell; }

}  // namespace rosk::win
