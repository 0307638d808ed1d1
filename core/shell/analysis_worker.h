// The analysis worker's routine: prepares the view, runs the driver,
// publishes the result and tells the main window when it starts and ends.
// Everything it touches on the user-interface side goes through the host,
// which the Windows program carries out by synchronous window messages.
#pragma once

#include "engine/ana_cbl.h"
#include "engine/cbl_records.h"

#include <vector>

namespace rosk {

// What the layout view is filled with after a run: the items, the places of
// the run's findings (their rows are marked) and whether the items stop
// short at an error in the text.
struct LayoutFill {
  const CParserCBL* parser = nullptr;
  std::vector<SourcePlace> findings;
  bool incomplete = false;
};

class IAnalysisWorkerHost {
 public:
  virtual ~IAnalysisWorkerHost() = default;
  // A text for the trace tab, split into lines there; no tab change.
  virtual void Trace(const char* text) = 0;
  // A failure for the trace tab: kept there when progress lines fill it.
  virtual void TraceError(const char* text) { Trace(text); }
  virtual void PostBegin() = 0;           // UM_ANALYSIS_BEGIN, state 1
  virtual void PostEnd(int state) = 0;    // UM_ANALYSIS_END, state 2 or 0
  // The objects the routine needs are all there.
  virtual bool Ready() = 0;
  // Status bar part 0, 1 or 2: the icon goes, the text is set.
  virtual void Status(int part, const char* text) = 0;
  virtual void ShowTraceTab() = 0;
  virtual void Warning(const char* text) = 0;  // message box, caption "Rosk64 Free"
  // The layout view.
  virtual void ClearLayout() = 0;
  virtual void SetLayoutStartOffset(int offset) = 0;
  virtual void FillLayout(const LayoutFill& fill) = 0;
  virtual void ExpandLayout(int level) = 0;
};

inline constexpr const char* kAnalysisStoppedText = "解析を中止しました";
inline constexpr const char* kIncompleteLayoutText = " 不完全な解析結果 (構文エラー)";

struct WorkerSettings {
  AnalysisOptions options;
  int DefaultExpandLevel = 1;
};

// The thread's routine; returns 0.
int RunAnalysisWorker(IAnalysisWorkerHost& host, CAnaCBL& driver, const WorkerSettings& settings);

}  // namespace rosk
