#include "app/worker_sink.h"

namespace rosk::win {

CWorkerReportSink::CWorkerReportSink(HWND mainWindow)
    : CPaneReportSink(mainWindow), go_(CreateEventW(nullptr, TRUE, TRUE, nullptr)), uiThread_(GetCurrentThreadId()) {}

CWorkerReportSink::~CWorkerReportSink() {
  if (go_ != nullptr) CloseHandle(go_);
}

// The line is shown first, then held: the trace keeps the order things
// happened in, and the answer's lines come after it.
int CWorkerReportSink::Report(const char* text, int level, int line) {
  const int result = CPaneReportSink::Report(text, level, line);
  if (go_ != nullptr && GetCurrentThreadId() != uiThread_) WaitForSingleObject(go_, INFINITE);
  return result;
}

void CWorkerReportSink::Hold() {
  if (go_ != nullptr) ResetEvent(go_);
}

void CWorkerReportSink::Release() {
  if (go_ != nullptr) SetEvent(go_);
}

}  // namespace rosk::win
