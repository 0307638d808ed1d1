/*
 * Brings the program up, runs its message loop and takes it down again. RunRosk creates the main
 * window first, since the settings are reached through it, then readies COM and the accelerators,
 * places and shows the window, and only then takes up the command line, which may start an
 * analysis at once. The loop's quit code becomes the result after the teardown.
 */
#include "app/app_entry.h"
#include "platform/platform.h"

#include <objbase.h>
#include <objidl.h>
#include <gdiplus.h>

#include <vector>

#include "app/add_sources.h"
#include "app/analysis_thread.h"
#include "app/main_keys.h"
#include "app/main_wnd.h"
#include "app/shell_objects.h"
#include "app/shell_ids.h"
#include "app/shell_setup.h"
#include "app/user_prompt.h"
#include "ui/wide.h"
#include "ui/work_area.h"
#include "../res/resource.h"

namespace rosk::win {

namespace {

// Set once CoInitializeEx has succeeded, so that CoUninitialize is called only to balance a
// success.
bool g_comReady = false;

struct GdiplusSession {
  GdiplusSession() {
    Gdiplus::GdiplusStartupInput input;  // version 1, no debug callback
    Gdiplus::GdiplusStartup(&token, &input, nullptr);
  }
  ~GdiplusSession() { Shutdown(); }
  // Clearing the token makes a second call harmless: RunRosk shuts GDI+ down itself at the normal
  // end, and the destructor covers the early returns.
  void Shutdown() {
    if (token != 0) Gdiplus::GdiplusShutdown(token);
    token = 0;
  }
  ULONG_PTR token = 0;
};

int RunMessageLoop(HWND mainWindow, HACCEL accelerators) {
  MSG msg{};
  for (;;) {
    // GetMessageW has three outcomes: 0 for WM_QUIT, -1 for an error and any other value for a
    // message, so the result cannot be tested as a plain bool.
    const BOOL got = GetMessageW(&msg, nullptr, 0, 0);
    if (got == 0) break;
    if (got == -1) {
      ShowSystemError(nullptr, "ﾒｲﾝﾒｯｾｰｼﾞﾙｰﾌﾟでｴﾗｰが発生");
      break;
    }
    // A message taken here, such as an accelerator key, must not be dispatched a second time.
    if (PreTranslateMainMessage(mainWindow, accelerators, msg)) continue;
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
  return static_cast<int>(msg.wParam);
}

}  // namespace

int PlaceMainWindow(HWND mainWindow, int showCommand) {
  auto* setup = SetupOf(mainWindow);
  if (setup == nullptr) return showCommand;
  // Four zeros stand for a placement that was never saved.
  const bool saved =
      setup->WindowLeft != 0 || setup->WindowTop != 0 || setup->WindowRight != 0 || setup->WindowBottom != 0;
  if (setup->RestorWindowRect != 0 && saved) {
    // The settings hold edges while MoveWindow wants a size: left 100 and right 900 give a width
    // of 800.
    MoveWindow(mainWindow, setup->WindowLeft, setup->WindowTop, setup->WindowRight - setup->WindowLeft,
               setup->WindowBottom - setup->WindowTop, TRUE);
    ClampToWorkArea(mainWindow);  // a rectangle saved on a larger screen
    if (setup->WindowMaximize != 0) {
      // The window is shown at its restored rectangle first and maximized by the caller's
      // ShowWindow afterwards, so restoring it down returns to the saved rectangle.
      ShowWindow(mainWindow, showCommand);
      showCommand = SW_SHOWMAXIMIZED;
    }
  } else {
    // With nothing to restore, the settings take over the rectangle the window has now.
    RECT r{};
    GetWindowRect(mainWindow, &r);
    setup->WindowLeft = r.left;
    setup->WindowTop = r.top;
    setup->WindowRight = r.right;
    setup->WindowBottom = r.bottom;
  }
  if (setup->ShowOutputWindow == 0) SendMessageW(mainWindow, WM_COMMAND, MAKEWPARAM(IDM_TOGGLE_OUTPUT, 0), 0);
  return showCommand;
}

int BootCommandLine(HWND mainWindow, const char* commandLine) {
  const int sources = AddCommandLineSources(mainWindow, commandLine);
  if (const auto* setup = SetupOf(mainWindow);
      sources > 0 && setup != nullptr && setup->CommandLineBoot != 0)
    SendMessageW(mainWindow, WM_COMMAND, MAKEWPARAM(IDM_START_ANALYSIS, 0), 0);
  return sources;
}

HACCEL LoadMainAccelerators(HINSTANCE instance) {
  HACCEL table = LoadAcceleratorsW(instance, MAKEINTRESOURCEW(IDR_ACCEL_MAIN));
  if (table == nullptr) return nullptr;
  // A call without a buffer only returns the number of keys, which sizes the copy. The loaded
  // table cannot be edited, so a new one is built from the keys that remain.
  std::vector<ACCEL> keys(static_cast<std::size_t>(CopyAcceleratorTableW(table, nullptr, 0)));
  CopyAcceleratorTableW(table, keys.data(), static_cast<int>(keys.size()));
  DestroyAcceleratorTable(table);
  std::erase_if(keys, [](const ACCEL& key) { return !CMainWnd::HandlesCommand(key.cmd); });
  return CreateAcceleratorTableW(keys.data(), static_cast<int>(keys.size()));
}

int RunRosk(HINSTANCE instance, int showCommand) {
  GdiplusSession gdiplus;
  if (!CMainWnd::RegisterWindowClass(instance)) {
    ShowSystemError(nullptr, "ｳｨﾝﾄﾞｳｸﾗｽの登録に失敗");
    return 0;
  }
  HWND mainWindow = CMainWnd::Create(instance);
  if (mainWindow == nullptr) {
    ShowSystemError(nullptr, "ｳｨﾝﾄﾞｳ作成に失敗");
    return 0;
  }
  // A COM failure is reported but start-up goes on, unlike the failures around it, which end the
  // program.
  if (!g_comReady) {
    if (SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)))
      g_comReady = true;
    else
      ShowSystemError(nullptr, "COMの初期化に失敗");
  }
  HACCEL accelerators = LoadMainAccelerators(instance);
  if (accelerators == nullptr) {
    ShowSystemError(nullptr, "ｱｸｾﾗﾚｰﾀﾃｰﾌﾞﾙのﾛｰﾄﾞに失敗");
    return 0;
  }
  ShowWindow(mainWindow, PlaceMainWindow(mainWindow, showCommand));
  UpdateWindow(mainWindow);

  // The names as the system spells them: one outside CP932 opens too.
  BootCommandLine(mainWindow, platform::PathFromWide(GetCommandLineW()).Native().c_str());

  const int quitCode = RunMessageLoop(mainWindow, accelerators);
  // A worker that did not stop at close: the settings are saved, and no more
  // of this process may run, since that thread may hold a lock it needs.
  if (ThreadRunning(ShellThread().handle)) TerminateProcess(GetCurrentProcess(), static_cast<UINT>(quitCode));
  DestroyAcceleratorTable(accelerators);
  // Done by hand so that GDI+ ends before COM does; the destructor would run only after
  // CoUninitialize.
  gdiplus.Shutdown();
  if (g_comReady) CoUninitialize();
  g_comReady = false;
  return quitCode;
}

}  // namespace rosk::win
