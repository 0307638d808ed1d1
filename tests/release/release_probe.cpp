// Starts an unpacked Rosk64.exe on a copybook and waits until its window has
// come up and analysed it, then closes it. Exit status 0 when all of that
// happened in time.
#include <windows.h>

#include <cstdio>
#include <cwchar>
#include <string>

namespace {

struct Found {
  DWORD process;
  HWND window;
};

BOOL CALLBACK FindMain(HWND wnd, LPARAM param) {
  auto* found = reinterpret_cast<Found*>(param);
  DWORD process = 0;
  GetWindowThreadProcessId(wnd, &process);
  wchar_t cls[64] = {};
  GetClassNameW(wnd, cls, 64);
  if (process == found->process && std::wcscmp(cls, L"Rosk_WindowClass") == 0) {
    found->window = wnd;
    return FALSE;
  }
  return TRUE;
}

std::wstring TextOf(HWND wnd) {
  wchar_t text[512] = {};
  DWORD_PTR got = 0;
  SendMessageTimeoutW(wnd, WM_GETTEXT, 512, reinterpret_cast<LPARAM>(text), SMTO_ABORTIFHUNG, 2000, &got);
  return text;
}

bool WaitFor(DWORD ms, const auto& done) {
  for (DWORD waited = 0; waited < ms; waited += 100) {
    if (done()) return true;
    Sleep(100);
  }
  return done();
}

int Fail(const char* what, HANDLE process) {
  std::fprintf(stderr, "release probe: %s\n", what);
  if (process != nullptr) TerminateProcess(process, 1);
  return 1;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: release_probe ROSK64_EXE COPYBOOK\n");
    return 2;
  }
  std::wstring exe = argv[1];
  std::wstring folder = exe.substr(0, exe.find_last_of(L"\\/"));
  std::wstring command = L"\"" + exe + L"\" \"" + argv[2] + L"\"";
  STARTUPINFOW si{};
  si.cb = sizeof si;
  PROCESS_INFORMATION pi{};
  if (!CreateProcessW(exe.c_str(), command.data(), nullptr, nullptr, FALSE, 0, nullptr, folder.c_str(), &si, &pi))
    return Fail("the program did not start", nullptr);
  CloseHandle(pi.hThread);

  Found found{pi.dwProcessId, nullptr};
  if (!WaitFor(60000, [&] {
        EnumWindows(FindMain, reinterpret_cast<LPARAM>(&found));
        return found.window != nullptr;
      }))
    return Fail("no main window came up", pi.hProcess);
  // The title names the analysed source once the analysis runs; the status
  // bar says it is done.
  // (The window exists before its creation has made the status bar.)
  HWND status = nullptr;
  if (!WaitFor(60000, [&] {
        status = GetDlgItem(found.window, 1004);
        return TextOf(found.window).find(L" - ") != std::wstring::npos && status != nullptr &&
               TextOf(status).find(L"解析完了") != std::wstring::npos;
      }))
  {
    std::fwprintf(stderr, L"title [%ls] status [%ls]\n", TextOf(found.window).c_str(),
                  status != nullptr ? TextOf(status).c_str() : L"(none)");
    return Fail("the example was not analysed", pi.hProcess);
  }
  std::fwprintf(stdout, L"analysed: %ls\n", TextOf(found.window).c_str());
  PostMessageW(found.window, WM_CLOSE, 0, 0);
  if (WaitForSingleObject(pi.hProcess, 30000) != WAIT_OBJECT_0) return Fail("the program did not end", pi.hProcess);
  DWORD code = 1;
  GetExitCodeProcess(pi.hProcess, &code);
  CloseHandle(pi.hProcess);
  if (code != 0) return Fail("the program ended with an error", nullptr);
  return 0;
}
