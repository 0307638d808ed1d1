// The base every analysis stage derives from: a stage number while it runs,
// an abort flag any thread may raise, the 1 ms timer period, and reporting.
#pragma once

#include <atomic>
#include <cstdarg>
#include <cstdint>

#include "engine/report_sink.h"

namespace rosk {

enum StageNumber : int {
  kStageIdle = -1,
  kStageSyntax = 1,
  kStageSemantic = 2,
  kStageFormRead = 3,
  kStageFormWrite = 4,
};

enum ReportLevel : int {
  kLevelProgress = 0,
  kLevelHeap = 1,
  kLevelSource = 2,
  kLevelError = 3,
  kLevelFinding = 9,
};

class CBaseCBL {
 public:
  CBaseCBL() = default;
  CBaseCBL(const CBaseCBL&) = delete;
  CBaseCBL& operator=(const CBaseCBL&) = delete;

  virtual int Start(int stageNumber) = 0;
  virtual int Finish() = 0;
  virtual ~CBaseCBL();
  virtual int Report(const char* text, int level, int line) = 0;

  bool IsAborted() const { return abort_.load(std::memory_order_relaxed) != 0; }
  void RaiseAbort() { abort_.store(1, std::memory_order_relaxed); }
  // Stops the stage as the user asked: finishing it then reports no error.
  void RaiseCancel() {
    cancel_.store(1, std::memory_order_relaxed);
    RaiseAbort();
  }
  bool IsCancelled() const { return cancel_.load(std::memory_order_relaxed) != 0; }
  int StageNo() const { return stageNo_.load(std::memory_order_relaxed); }
  bool TimerHeld() const { return timerFlag_.load() == 0; }

 protected:
  std::atomic<int> timerFlag_{1};  // 0 while the 1 ms period is held; finish may run on either thread
  std::atomic<int> abort_{0};
  std::atomic<int> cancel_{0};
  std::atomic<int> stageNo_{kStageIdle};
};

class CComCBL : public CBaseCBL {
 public:
  CComCBL() = default;
  ~CComCBL() override = default;

  int Start(int stageNumber) override;
  int Finish() override;
  int Report(const char* text, int level, int line) override;

  // printf-style report; the text is cut at 2047 bytes.
  int Reportf(int level, int line, const char* format, ...) __attribute__((format(printf, 4, 5)));
  // A line about a place in the sources (a finding, an error at a line).
  int ReportAt(const char* text, int level, const SourcePlace& place);
  int ReportfAt(int level, const SourcePlace& place, const char* format, ...) __attribute__((format(printf, 4, 5)));

  void SetSink(IReportSink* sink) { sink_ = sink; }
  IReportSink* Sink() const { return sink_; }

 protected:
  // Reports the error, raises the abort flag and finishes: how every fatal
  // error inside a stage ends it.
  void Fail(const char* text, int level);
  void FailAt(const char* text, int level, const SourcePlace& place);

 private:
  int ReportFormatted(int level, const SourcePlace* place, int line, const char* format, va_list args)
      __attribute__((format(printf, 5, 0)));

  IReportSink* sink_ = nullptr;
};

}  // namespace rosk
