// Stands in for the editor that Rosk64.exe starts on a source: it writes
// down how it was started, replaces the file it was given with the file
// named by ROSK_PROBE_REPLACEMENT (when set), waits while the event
// "RoskLaunchProbeHold" exists (at most 20 s), and exits with code 3.
#include <windows.h>
#include <shellapi.h>

#include <string>

namespace {

void WriteUtf8(const std::wstring& path, const std::wstring& text) {
  const int n = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr);
  std::string bytes(static_cast<std::size_t>(n), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), bytes.data(), n, nullptr, nullptr);
  HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  if (file == INVALID_HANDLE_VALUE) return;
  DWORD written = 0;
  WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
  CloseHandle(file);
}

}  // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
  wchar_t self[MAX_PATH] = {};
  GetModuleFileNameW(nullptr, self, MAX_PATH);
  std::wstring folder = self;
  folder.resize(folder.rfind(L'\\'));
  wchar_t current[MAX_PATH] = {};
  GetCurrentDirectoryW(MAX_PATH, current);
  int argc = 0;
  wchar_t** argv = CommandLineToArgvW(GetCommandLineW(), &argc);
  std::wstring seen = std::wstring(GetCommandLineW()) + L"\n" + current + L"\n";
  if (argv != nullptr && argc >= 2) seen += std::wstring(argv[1]) + L"\n";
  WriteUtf8(folder + L"\\seen.txt", seen);

  wchar_t replacement[MAX_PATH] = {};
  if (argv != nullptr && argc >= 2 && GetEnvironmentVariableW(L"ROSK_PROBE_REPLACEMENT", replacement, MAX_PATH) > 0)
    CopyFileW(replacement, argv[1], FALSE);
  if (HANDLE hold = OpenEventW(SYNCHRONIZE, FALSE, L"RoskLaunchProbeHold")) {
    WaitForSingleObject(hold, 20000);
    CloseHandle(hold);
  }
  LocalFree(argv);
  return 3;
}
