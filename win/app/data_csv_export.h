// The data exports of the main window (CSV, Excel) on a thread of their own:
// the status bar's progress bar follows one, Esc stops it, and the layout
// list stays usable meanwhile. Whatever would free what it reads (a new analysis, the
// data file closed, the window destroyed) stops it first.
#pragma once

#include <windows.h>

#include <cstdint>
#include <memory>

#include "export/data_export.h"

namespace rosk::win {

class CDataExportRunner {
 public:
  explicit CDataExportRunner(HWND mainWindow) : main_(mainWindow) {}
  ~CDataExportRunner() { Stop(); }
  CDataExportRunner(const CDataExportRunner&) = delete;
  CDataExportRunner& operator=(const CDataExportRunner&) = delete;

  bool Running() const { return thread_ != nullptr; }
  // Starts exporting the open data file to `path`, a CSV in `text`; false after a warning.
  bool Start(const char* path, DataExportFormat format = DataExportFormat::kCsv, CsvText text = CsvText::kCp932);
  // The texts of the export running, or of the last.
  const DataExportTexts& Texts() const { return DataExportTextsOf(format_); }
  // Esc: the thread stops soon after; its end message finishes.
  void Cancel();
  // Stops a running export now and finishes it (the partial file removed).
  void Stop();

  // The thread's messages.
  void OnProgress(WPARAM run, LPARAM perMille);
  void OnEnd(WPARAM run);

 private:
  static DWORD WINAPI ThreadProc(void* self);
  void Finish();
  void ShowProgress(int perMille) const;

  HWND main_;
  HANDLE thread_ = nullptr;
  unsigned run_ = 0;  // numbers each export, so a late message of an earlier one is ignored
  std::unique_ptr<DataExport> job_;
  DataExportFormat format_ = DataExportFormat::kCsv;
  StreamOutcome outcome_;
};

}  // namespace rosk::win
