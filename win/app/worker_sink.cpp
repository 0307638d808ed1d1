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
  WaitWhileHeld();
  return result;
}

int CWorkerReportSink::ReportAt(const char* text, int level, const SourcePlace& place) {
  const int result = CPaneReportSink::ReportAt(text, level, place);
  WaitWhileHeld();
  return result;
}

void CWorkerReportSink::WaitWhileHeld() const {
  if (go_ != nullptr && GetCurrentThreadId() != uiThread_) WaitForSingleObject(go_, INFINITE);
}

void CWorkerReportSink::Hold() {
  if (go_ != nullptr) ResetEvent(go_);
}

void CWorkerReportSink::Release() {
  if (go_ != nullptr) SetEvent(go_);
}

}  // namespace rosk::win
