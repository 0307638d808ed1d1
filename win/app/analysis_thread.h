// The analysis worker thread as the shell knows it: a handle and an id, both
// empty while no worker exists. Only the user-interface thread writes them.
#pragma once

#include <windows.h>

namespace rosk::win {

struct AnalysisThread {
  HANDLE handle = nullptr;
  DWORD id = 0;
};

AnalysisThread& ShellThread();

// The system still reports the thread as active.
bool ThreadRunning(HANDLE thread);

// Waits up to `ms` for the thread to end while letting messages that other
// threads send to this one through, so a worker blocked on sending a trace
// line can finish. True when the thread has ended.
bool WaitThreadEnd(HANDLE thread, DWORD ms);

}  // namespace rosk::win
