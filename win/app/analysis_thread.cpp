/*
 * Holds the shell's one record of the analysis worker and finds out whether a thread has ended, by
 * its exit code or by a wait with a time limit.
 */
#include "app/analysis_thread.h"

namespace rosk::win {

AnalysisThread& ShellThread() {
  static AnalysisThread thread;
  return thread;
}

bool ThreadRunning(HANDLE thread) {
  DWORD code = 0;
  return thread != nullptr && GetExitCodeThread(thread, &code) && code == STILL_ACTIVE;
}

bool WaitThreadEnd(HANDLE thread, DWORD ms) {
  const DWORD until = GetTickCount() + ms;
  for (;;) {
    const DWORD now = GetTickCount();
    // The signed difference keeps the deadline right when the tick count wraps past zero.
    const DWORD left = static_cast<LONG>(until - now) > 0 ? until - now : 0;
    const DWORD woke = MsgWaitForMultipleObjects(1, &thread, FALSE, left, QS_SENDMESSAGE);
    if (woke == WAIT_OBJECT_0) return true;
    // On a timeout or a failed wait, the exit code decides.
    if (woke != WAIT_OBJECT_0 + 1) return !ThreadRunning(thread);
    MSG msg;
    PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);  // runs the sent messages
  }
}

}  // namespace rosk::win
