// Writing lines to the trace page of the output pane, from any part of the
// program and from the analysis worker.
#pragma once

#include <windows.h>

#include "engine/report_sink.h"

namespace rosk::win {

// Writes the text to the trace page, one trace line per text line (see
// ForEachTraceLine); a non-zero flag brings the trace tab to the
// front. 1, or 0 when the main window has no splitter.
int OutputTrace(HWND mainWindow, const char* text, int bringToFront);

// A warning (a refused command, a failure): written as OutputTrace does, and
// kept when progress lines fill the page.
int OutputWarningTrace(HWND mainWindow, const char* text, int bringToFront = 0);

// printf-style OutputTrace and OutputWarningTrace (no tab change); the text
// is cut at 1023 bytes like every line.
int OutputTracef(HWND mainWindow, int bringToFront, const char* format, ...) __attribute__((format(printf, 3, 4)));
int OutputWarningTracef(HWND mainWindow, const char* format, ...) __attribute__((format(printf, 2, 3)));

// Where the analysis stages' report lines go: each line is queued for the
// trace page with its level as the bring-to-front flag; the stage does not
// wait for the page to draw it. Lines above level 0 are warnings and errors,
// kept when progress lines fill the page; a line about a place in the
// sources keeps the place, so a double-click can open it.
class CPaneReportSink : public IReportSink {
 public:
  explicit CPaneReportSink(HWND mainWindow) : main_(mainWindow) {}
  // -1 without a main window or a splitter, else 0 (also when the splitter
  // has no output window and the line goes nowhere).
  int Report(const char* text, int level, int line) override;
  int ReportAt(const char* text, int level, const SourcePlace& place) override;

 private:
  HWND main_;
};

}  // namespace rosk::win
