// The layout list's search over every node and its copy as COBOL text.
#include <string>
#include <vector>

#include "app/analysis_list.h"
#include "app/clipboard_text.h"
#include "app/output_trace.h"
#include "app/output_wnd.h"
#include "app/shell_ids.h"
#include "layout/cobol_copy.h"
#include "shell/trace_log.h"

namespace rosk::win {

namespace {

// The search's lines go to the trace page, its rows to the search page. The
// lines are held and handed over at once: thousands of hits should not
// redraw the trace page thousands of times.
class CPaneSearchOutput : public ISearchOutput {
 public:
  explicit CPaneSearchOutput(HWND mainWindow) : main_(mainWindow) {}
  ~CPaneSearchOutput() override {
    if (COutputWnd* output = OutputOf(main_)) output->AppendTraceLines(lines_);
  }
  void Trace(const char* line) override {
    ForEachTraceLine(line, [this](std::string_view piece) { lines_.emplace_back(piece); });
  }
  void ClearResults() override {
    if (COutputWnd* output = OutputOf(main_)) SendMessageW(output->Window(), UM_OUTPUT_SEARCH, 0, -1);
  }
  void AddResults(const std::vector<SearchHit>& hits) override {
    if (COutputWnd* output = OutputOf(main_)) output->AppendSearchRows(hits);
  }

 private:
  HWND main_;
  std::vector<std::string> lines_;
};

}  // namespace

int CAnalysisList::SearchLayout(const SearchOptions& options) {
  if (window_ == nullptr) return -1;
  CPaneSearchOutput output(main_);
  return rosk::SearchLayout(model_, options, output);
}

void CAnalysisList::CopyAsCobol(HWND owner, int seqLength) {
  const int row = rows_.Count() > 0 ? SelectedRow() : -1;
  const int node = row >= 0 ? NodeOfRow(row) : -1;
  if (node < 0 || node >= model_.NodeCount()) return;
  const CobolCopy copy = CopyAsCobolText(
      static_cast<std::size_t>(model_.NodeCount()),
      [this](std::size_t i) -> const CBLITEM& { return *model_.Node(static_cast<int>(i)).Item; },
      static_cast<std::size_t>(node), seqLength, kCopyTextBytes);
  if (copy.text.empty()) return;
  if (PutClipboardText(owner, copy.text) && copy.cut)
    OutputTracef(main_, 0, "クリップボードに収まる %d 項目 (%d バイト) までをコピーしました", copy.entries,
                 static_cast<int>(copy.text.size()));
}

}  // namespace rosk::win
