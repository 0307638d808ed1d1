// The analysis stages' report lines as the main window takes them, with a
// hold: while the user is asked whether to stop the run, the worker waits
// after its next line, so the answer finds the run where the question found
// it (a run near its end would otherwise finish while the box is open, and
// Yes would stop nothing).
#pragma once

#include <windows.h>

#include "app/output_trace.h"

namespace rosk::win {

class CWorkerReportSink : public CPaneReportSink {
 public:
  explicit CWorkerReportSink(HWND mainWindow);
  ~CWorkerReportSink() override;
  CWorkerReportSink(const CWorkerReportSink&) = delete;
  CWorkerReportSink& operator=(const CWorkerReportSink&) = delete;

  // On the user-interface thread the line is never held: that thread's own
  // lines (a cancel's) go through while the worker waits.
  int Report(const char* text, int level, int line) override;
  int ReportAt(const char* text, int level, const SourcePlace& place) override;
  void Hold();
  void Release();

 private:
  void WaitWhileHeld() const;

  HANDLE go_;  // manual reset; signalled while no question is open
  DWORD uiThread_;
};

// Holds the worker for one question.
class WorkerHold {
 public:
  explicit WorkerHold(CWorkerReportSink& sink) : sink_(sink) { sink_.Hold(); }
  ~WorkerHold() { sink_.Release(); }
  WorkerHold(const WorkerHold&) = delete;
  WorkerHold& operator=(const WorkerHold&) = delete;

 private:
  CWorkerReportSink& sink_;
};

}  // namespace rosk::win
