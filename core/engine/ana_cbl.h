// The analysis driver: owns the three stages, runs syntax then semantic
// analysis as one run, and cancels whatever stage is running.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>

#include "engine/cbl_records.h"
#include "engine/finding_log.h"
#include "engine/lex_cbl.h"
#include "engine/parser_cbl.h"
#include "engine/report_sink.h"

namespace rosk {

class CAnaForm;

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
};

}  // namespace rosk
