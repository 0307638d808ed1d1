/*
 * Carries text to the trace page of the output window, which is reached from the main window
 * through its splitter. The plain and the printf-style calls meet in WriteLines, which splits the
 * text and hands each piece to WriteTrace as an entry of its own. The sink for the stages' reports
 * goes to WriteTrace directly, with its text unsplit. A warning is an entry with the pinned mark
 * set.
 */
#include "app/output_trace.h"

#include <cstdarg>
#include <cstdio>
#include <string>

#include "app/output_wnd.h"
#include "app/shell_objects.h"
#include "app/shell_ids.h"
#include "shell/trace_log.h"
#include "text/cp932.h"
#include "ui/wnd_splitter.h"

namespace rosk::win {

namespace {

int WriteLines(HWND mainWindow, const char* text, int bringToFront, bool pinned, const SourcePlace& place) {
  const auto* splitter = SplitterOf(mainWindow);
  if (splitter == nullptr) return 0;
  COutputWnd* output = COutputWnd::Of(splitter->InnerWindow());
  // Still 1: the splitter exists, the text is just dropped.
  if (output == nullptr || text == nullptr) return 1;
  ForEachTraceLine(text, [&](std::string_view line) {
    output->WriteTrace(TraceEntry{std::string(line), pinned, place}, bringToFront);
  });
  return 1;
}

}  // namespace

int OutputTrace(HWND mainWindow, const char* text, int bringToFront) {
  return WriteLines(mainWindow, text, bringToFront, false, {});
}

int OutputWarningTrace(HWND mainWindow, const char* text, int bringToFront) {
  return WriteLines(mainWindow, text, bringToFront, true, {});
}

namespace {

__attribute__((format(printf, 4, 0))) int WriteFormatted(HWND mainWindow, int bringToFront, bool pinned,
                                                         const char* format, va_list args) {
  char buffer[kTracePieceBytes + 1];
  const int n = std::vsnprintf(buffer, sizeof buffer, format, args);
  // vsnprintf returns the length the whole text needs. In the 1024-byte buffer 1023 fits and 1024
  // is a cut, and a cut text gets its end set again through FitLength.
  if (n >= static_cast<int>(sizeof buffer)) buffer[cp932::FitLength(buffer, sizeof buffer, sizeof buffer - 1)] = '\0';
  return WriteLines(mainWindow, buffer, bringToFront, pinned, {});
}

}  // namespace

int OutputTracef(HWND mainWindow, int bringToFront, const char* format, ...) {
  va_list args;
  va_start(args, format);
  const int result = WriteFormatted(mainWindow, bringToFront, false, format, args);
  va_end(args);
  return result;
}

int OutputWarningTracef(HWND mainWindow, const char* format, ...) {
  va_list args;
  va_start(args, format);
  const int result = WriteFormatted(mainWindow, 0, true, format, args);
  va_end(args);
  return result;
}

// The line number is dropped and the entry gets a default place.
int CPaneReportSink::Report(const char* text, int level, int /*line*/) { return ReportAt(text, level, {}); }

// The level serves twice: 0 neither pins the entry nor changes the tab, 2 does both.
int CPaneReportSink::ReportAt(const char* text, int level, const SourcePlace& place) {
  const auto* splitter = SplitterOf(main_);
  if (splitter == nullptr) return -1;
  if (COutputWnd* output = COutputWnd::Of(splitter->InnerWindow()); output != nullptr && text != nullptr)
    output->WriteTrace(TraceEntry{text, level != 0, place}, level);
  return 0;
}

}  // namespace rosk::win
