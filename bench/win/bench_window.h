// What the program's benchmarks share: a clock, and running this thread's
// messages until something holds.
#pragma once

#include <windows.h>

namespace rosk::bench {

inline double Now() {
  LARGE_INTEGER f{};
  LARGE_INTEGER t{};
  QueryPerformanceFrequency(&f);
  QueryPerformanceCounter(&t);
  return static_cast<double>(t.QuadPart) / static_cast<double>(f.QuadPart);
}

template <class Done>
void PumpUntil(Done done) {
  while (!done()) {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&msg);
      DispatchMessageW(&msg);
    }
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 5, QS_ALLINPUT);
  }
}

}  // namespace rosk::bench
