#include "engine/base_cbl.h"

#include <cstdarg>
#include <cstdio>

#include "platform/platform.h"
#include "text/cp932.h"

namespace rosk {

CBaseCBL::~CBaseCBL() {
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

__attribute__((format(printf, 2, 0))) void FormatReport(char (&buffer)[kReportBytes], const char* format,
                                                        va_list args) {
  const int n = std::vsnprintf(buffer, sizeof buffer, format, args);
  if (n >= static_cast<int>(sizeof buffer)) {
    // Cut on a character boundary rather than leave half a double-byte character.
    buffer[cp932::FitLength(buffer, sizeof buffer, sizeof buffer - 1)] = '\0';
  }
}

}  // namespace

int CComCBL::Reportf(int level, int line, const char* format, ...) {
  char buffer[kReportBytes];
  va_list args;
  va_start(args, format);
  FormatReport(buffer, format, args);
  va_end(args);
  return Report(buffer, level, line);
}

int CComCBL::ReportfAt(int level, const SourcePlace& place, const char* format, ...) {
  char buffer[kReportBytes];
  va_list args;
  va_start(args, format);
  FormatReport(buffer, format, args);
  va_end(args);
  return ReportAt(buffer, level, place);
}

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
