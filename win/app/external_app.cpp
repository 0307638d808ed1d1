/*
 * Hands a registered source to an outside program and takes the source in again once that program
 * ends. The entry and the setup decide the target; with an application named, the file is opened
 * by a child process while the main window is disabled and only repainted. Afterwards a form is
 * regenerated, another source reloaded, and the source tab refreshed.
 */
#include "app/external_app.h"

#include "app/launcher.h"
#include "app/output_trace.h"
#include "app/shell_ids.h"
#include "app/shell_objects.h"
#include "app/shell_status.h"
#include "app/source_reload.h"
#include "app/user_prompt.h"
#include "engine/ana_cbl.h"
#include "shell/external_launch.h"
#include "ui/wide.h"

namespace rosk::win {

namespace {

// Repaints while the process runs; everything else waits, input is dropped.
void WaitRepainting(HWND mainWindow, HANDLE process) {
  // Remembered before the window is disabled, since disabling it can take the focus away.
  HWND focus = GetFocus();
  // EnableWindow returns nonzero if the window was disabled already; in that case it is left
  // disabled at the end.
  const bool wasDisabled = EnableWindow(mainWindow, FALSE) != FALSE;
  for (;;) {
    const DWORD woke = MsgWaitForMultipleObjects(1, &process, FALSE, INFINITE, QS_PAINT | QS_SENDMESSAGE | QS_INPUT);
    if (woke != WAIT_OBJECT_0 + 1) break;  // the process ended, or the wait failed
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE | PM_QS_PAINT)) DispatchMessageW(&msg);
    // Input is taken off the queue and not dispatched. Left there, the clicks and keys would act
    // on the window as soon as it is enabled again.
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE | PM_QS_INPUT)) {
    }
  }
  // Returns at once when the process has ended; it matters when the loop above stopped because its
  // own wait failed.
  WaitForSingleObject(process, INFINITE);
  if (!wasDisabled) EnableWindow(mainWindow, TRUE);
  if (focus != nullptr && IsWindow(focus)) SetFocus(focus);
}

}  // namespace

bool LaunchAndWait(HWND mainWindow, const std::string& application, const std::string& file) {
  // CreateProcessW may write into the command line, so it needs a modifiable string rather than
  // c_str().
  std::wstring commandLine = Wide(LaunchCommandLine(application, file));
  const std::wstring folder = Wide(LaunchWorkingFolder(application));
  OutputTracef(mainWindow, 0, "[%s]の実行開始...", application.c_str());
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESHOWWINDOW;
  startup.wShowWindow = SW_SHOWNORMAL;
  PROCESS_INFORMATION process{};
  // The child inherits no handle of ours.
  if (!CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE, NORMAL_PRIORITY_CLASS, nullptr,
                      folder.empty() ? nullptr : folder.c_str(), &startup, &process)) {
    OutputWarningTracef(mainWindow, "[%s]は実行出来ません Σ(ﾟдﾟlll)", application.c_str());
    return false;
  }
  CloseHandle(process.hThread);
  // Said on the status bar too: the trace tab may not be the one in front.
  Announce(mainWindow, "ｱﾌﾟﾘｹｰｼｮﾝの終了を監視します...操作は一切受付けません");
  WaitRepainting(mainWindow, process.hProcess);
  SetStatusText(mainWindow, kReadyText);
  // The exit code is read while the process handle is still open.
  DWORD exitCode = 0;
  GetExitCodeProcess(process.hProcess, &exitCode);
  CloseHandle(process.hProcess);
  OutputTracef(mainWindow, 0, "[%s]は終了ｺｰﾄﾞ %d で終了しました", application.c_str(), static_cast<int>(exitCode));
  return true;
}

// Returns 0 once a target file is known, even if the launch or the reload then fails; those
// failures are only reported to the user.
int OpenInExternalApplication(HWND mainWindow, int orderNo) {
  auto* driver = DriverOf(mainWindow);
  const auto* setup = SetupOf(mainWindow);
  if (orderNo < 0 || StatusBarOf(mainWindow) == nullptr || driver == nullptr || driver->Lex() == nullptr ||
      setup == nullptr)
    return -1;
  CBLSRC entry{};
  if (driver->Lex()->CopyEntry(orderNo, &entry) != 0) return -1;
  const ExternalTarget target = ExternalTargetOf(entry, *setup);
  if (target.file.empty()) return -1;
  if (target.application.empty()) {
    Launcher().OpenDocument(mainWindow, Wide(target.file));  // its failure is the shell's to say
  } else if (LaunchAndWait(mainWindow, target.application, target.file)) {
    // The two calls signal failure differently: RegenerateFormSource with 0, ReloadSource with a
    // negative number.
    if (target.form) {
      if (RegenerateFormSource(mainWindow, orderNo) == 0) ShowSystemError(nullptr, "FORMソースのリロードが失敗");
    } else if (ReloadSource(mainWindow, orderNo) < 0) {
      OutputWarningTrace(mainWindow, "ソースの更新失敗");
      SetStatusText(mainWindow, "ソース更新に失敗しました");
    }
  }
  // Reached on each path past the target check, also after a failed launch.
  RefreshSourceTab(mainWindow, true);
  return 0;
}

}  // namespace rosk::win
