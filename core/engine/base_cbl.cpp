/*
 * Gives the analysis stages their start, finish and reporting. Start takes the timer period,
 * clears the flags and sets the stage number; Finish undoes this and reports an abort that was not
 * a cancel. The timer flag and stage number are taken by atomic exchange, so when two threads
 * finish a stage at once each step is done by one of them.
 */
#include "engine/base_cbl.h"

#include <cstdarg>
#include <cstdio>

#include "platform/platform.h"
#include "text/cp932.h"

namespace rosk {

CBaseCBL::~CBaseCBL() {
  // Ends the period if it is still held, as when Finish was not reached.
  if (timerFlag_.exchange(1) == 0) platform::EndTimerPeriod();
}

int CComCBL::Start(int stageNumber) {
  timerFlag_.store(platform::BeginTimerPeriod());
  abort_.store(0, std::memory_order_relaxed);
  cancel_.store(0, std::memory_order_relaxed);
  stageNo_.store(stageNumber, std::memory_order_relaxed);
  return 0;
}

int CComCBL::Finish() {
  // A cancel on another thread and the stage itself may both finish it:
  // whichever takes the stage number first finishes, the other does nothing.
  const int stage = stageNo_.exchange(kStageIdle);
  if (timerFlag_.exchange(1) == 0) platform::EndTimerPeriod();
  if (stage == kStageIdle) return 0;
  if (IsAborted() && !IsCancelled()) Reportf(kLevelError, -1, "解析中にエラーが発生しました STAGE%d", stage);
  return 0;
}

int CComCBL::Report(const char* text, int level, int line) {
  if (sink_ == nullptr) return -1;
  return sink_->Report(text, level, line);
}

int CComCBL::ReportAt(const char* text, int level, const SourcePlace& place) {
  if (sink_ == nullptr) return -1;
  return sink_->ReportAt(text, level, place);
}

namespace {
constexpr std::size_t kReportBytes = 2048;
}  // namespace

// Both printf-style reports: the text is cut on a character boundary rather
// than leave half a double-byte character.
int CComCBL::ReportFormatted(int level, const SourcePlace* place, int line, const char* format, va_list args) {
  char buffer[kReportBytes];
  const int n = std::vsnprintf(buffer, sizeof buffer, format, args);
  // vsnprintf returns the full length: for a text of 3000 bytes the buffer holds the first 2047,
  // and the cut may fall slightly earlier.
  if (n >= static_cast<int>(sizeof buffer)) buffer[cp932::FitLength(buffer, sizeof buffer, sizeof buffer - 1)] = '\0';
  return place != nullptr ? ReportAt(buffer, level, *place) : Report(buffer, level, line);
}

int CComCBL::Reportf(int level, int line, const char* format, ...) {
  va_list args;
  va_start(args, format);
  const int result = ReportFormatted(level, nullptr, line, format, args);
  va_end(args);
  return result;
}

int CComCBL::ReportfAt(int level, const SourcePlace& place, const char* format, ...) {
  va_list args;
  va_start(args, format);
  const int result = ReportFormatted(level, &place, place.line, format, args);
  va_end(args);
  return result;
}

// Finish comes last because it reads the abort flag: unless the stage was cancelled, it adds its
// own STAGE line after this text. It also takes the stage number, so a later Finish reports
// nothing.
void CComCBL::Fail(const char* text, int level) {
  Report(text, level, -1);
  RaiseAbort();
  Finish();
}

void CComCBL::FailAt(const char* text, int level, const SourcePlace& place) {
  ReportAt(text, level, place);
  RaiseAbort();
  Finish();
}

}  // namespace rosk
