// The analysis driver: owns the three stages, runs syntax then semantic
// analysis as one run, and cancels whatever stage is running.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "engine/cbl_records.h"
#include "engine/finding_log.h"
#include "engine/lex_cbl.h"
#include "engine/parser_cbl.h"
#include "engine/report_sink.h"

namespace rosk {

class CAnaForm;

// How the last run ended.
enum class RunEnd {
  kCompleted,
  kFailed,
  kCancelled,  // stopped by Cancel: no failure to report
  kPartial,    // an error in the text stopped it; the items before it were analysed
};

// Passes every line on to the sink it wraps and keeps the places of the
// findings and errors among them (levels above 0), for marking the items
// they are about. Any thread may report; read them after the run.
class PlaceRecorder : public IReportSink {
 public:
  void SetNext(IReportSink* next) { next_ = next; }
  int Report(const char* text, int level, int line) override;
  int ReportAt(const char* text, int level, const SourcePlace& place) override;
  void Clear();
  std::vector<SourcePlace> Places() const;

 private:
  IReportSink* next_ = nullptr;
  mutable std::mutex mutex_;
  std::vector<SourcePlace> places_;
};

class CAnaCBL {
 public:
  CAnaCBL();
  virtual ~CAnaCBL();
  CAnaCBL(const CAnaCBL&) = delete;
  CAnaCBL& operator=(const CAnaCBL&) = delete;

  // Creates fresh stages reporting to `sink` (all sources and results are dropped). Returns 1.
  int Init(IReportSink* sink);
  void Destroy();

  // Syntax then semantic analysis; the time is both stages' together.
  // skipSigns: ErrorSkipSign1..5 side by side.
  StageResult Run(int seqLength, int lineMaxLength, int mhostSize, const char* skipSigns, int comp1Byte,
                  int pointerSize = kDefaultPointerSize);
  StageResult Run(const AnalysisOptions& o) {
    return Run(o.SeqLength, o.LineMaxLength, o.MHostSize, o.SkipSigns, o.Comp1Byte, o.PointerSize);
  }
  // Stops every running stage; safe from another thread, and on an idle driver.
  void Cancel();
  bool IsRunning() const { return running_.load() != 0; }
  RunEnd LastEnd() const { return lastEnd_; }
  // Whether a run stopped by an error in the text still analyses the entries
  // read whole before it (RunEnd::kPartial). Off unless asked for.
  void SetKeepPartial(bool keep) { keepPartial_ = keep; }
  // The places the last run's findings and errors are about, in the order
  // they were reported.
  std::vector<SourcePlace> FindingPlaces() const { return recorder_.Places(); }

  // Source operations; -1 without a syntax stage. A negative number means all sources.
  int Remove(int orderNo);
  int Reload(int orderNo);
  int DisplayName(int position, char* buffer, std::size_t size) const;

  CLexCBL* Lex() const { return lex_.get(); }
  CParserCBL* Parser() const { return parser_.get(); }
  CAnaForm* Form() const { return form_.get(); }

  // Milliseconds of the last run's stages (0 for a stage that failed).
  std::int32_t SyntaxTime() const { return syntaxTime_; }
  std::int32_t SemanticTime() const { return semanticTime_; }
  std::int32_t FindingCount() const { return findingCount_; }
  // The last run's findings, as reported.
  const FindingLog& Findings() const { return findings_; }

 private:
  std::unique_ptr<CLexCBL> lex_;
  std::unique_ptr<CParserCBL> parser_;
  std::unique_ptr<CAnaForm> form_;
  std::int32_t syntaxTime_ = 0;
  std::int32_t semanticTime_ = 0;
  std::int32_t findingCount_ = 0;
  FindingLog findings_;  // the stages report through it
  std::atomic<int> running_{0};
  std::atomic<bool> cancelled_{false};
  RunEnd lastEnd_ = RunEnd::kFailed;
  bool keepPartial_ = false;
  PlaceRecorder recorder_;
};

}  // namespace rosk
