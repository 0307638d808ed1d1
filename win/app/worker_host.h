// The analysis worker on Windows: its thread routine, and the host through
// which the worker reaches the windows of the user-interface thread — every
// call a synchronous message, the start and end posted.
#pragma once

#include <windows.h>

#include "shell/analysis_worker.h"
#include "shell/command_state.h"

namespace rosk::win {

class CWinWorkerHost : public IAnalysisWorkerHost {
 public:
  explicit CWinWorkerHost(HWND mainWindow) : main_(mainWindow) {}

  void Trace(const char* text) override;
  void TraceError(const char* text) override;
  void PostBegin() override;
  void PostEnd(int state) override;
  bool Ready() override;
  void Status(int part, const char* text) override;
  void ShowTraceTab() override;
  void Warning(const char* text) override;
  void ClearLayout() override;
  void SetLayoutStartOffset(int offset) override;
  void FillLayout(const LayoutFill& fill) override;
  void ExpandLayout(int level) override;

 private:
  HWND ListWindow() const;

  HWND main_;
};

// The thread routine; its parameter is the main window. Returns 0.
DWORD WINAPI AnalysisThreadProc(void* mainWindow);

}  // namespace rosk::win
