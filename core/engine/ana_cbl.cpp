/*
 * Runs the analysis as two stages in a row, the lexer and then the parser on its tokens. Init must
 * come before Run: it builds the stages and chains their reports, so that a line goes from a stage
 * to recorder_, which keeps its place, then to findings_, then to the caller's sink. Run and
 * Cancel may be on different threads and meet in running_ and cancelled_, by which Run tells a
 * user's stop from a failure.
 */
#include "engine/ana_cbl.h"

#include "form/ana_form.h"

namespace rosk {

int PlaceRecorder::Report(const char* text, int level, int line) {
  return next_ != nullptr ? next_->Report(text, level, line) : -1;
}

int PlaceRecorder::ReportAt(const char* text, int level, const SourcePlace& place) {
  if (level != kLevelProgress && place.Known()) {
    // The lock covers only the list; the next sink is called after it is released.
    std::lock_guard lock(mutex_);
    try {
      places_.push_back(place);
    } catch (const std::bad_alloc&) {
      // Only a mark in the list is lost; the line still goes out.
    }
  }
  return next_ != nullptr ? next_->ReportAt(text, level, place) : -1;
}

void PlaceRecorder::Clear() {
  std::lock_guard lock(mutex_);
  places_.clear();
}

std::vector<SourcePlace> PlaceRecorder::Places() const {
  std::lock_guard lock(mutex_);
  // The copy is made under the lock, so the caller can walk it while lines still come in.
  return places_;
}

CAnaCBL::CAnaCBL() = default;

CAnaCBL::~CAnaCBL() { Destroy(); }

int CAnaCBL::Init(IReportSink* sink) {
  Destroy();
  lex_ = std::make_unique<CLexCBL>();
  parser_ = std::make_unique<CParserCBL>();
  form_ = std::make_unique<CAnaForm>();
  // findings_ keeps the findings for the exports; recorder_ their places.
  findings_.SetNext(sink);
  findings_.Clear();
  recorder_.SetNext(&findings_);
  recorder_.Clear();
  lex_->SetSink(&recorder_);
  parser_->SetSink(&recorder_);
  form_->SetSink(&recorder_);
  return 1;
}

// findings_ and recorder_ keep their contents here; Init and Run clear them.
void CAnaCBL::Destroy() {
  syntaxTime_ = 0;
  semanticTime_ = 0;
  lex_.reset();
  parser_.reset();
  form_.reset();
}

StageResult CAnaCBL::Run(int seqLength, int lineMaxLength, int mhostSize, const char* skipSigns, int comp1Byte,
                         int pointerSize) {
  lastEnd_ = RunEnd::kFailed;
  if (!lex_ || !parser_) return StageResult::Failed();
  findingCount_ = 0;
  findings_.Clear();
  syntaxTime_ = 0;
  semanticTime_ = 0;
  recorder_.Clear();
  // cancelled_ is cleared before running_ is set: Cancel raises it only during a run, and in the
  // other order a cancel arriving between the two would be wiped out.
  cancelled_.store(false);
  running_.store(1);
  const char* failure = nullptr;
  bool partial = false;
  const StageResult syntax = lex_->Run(seqLength, lineMaxLength, mhostSize, skipSigns);
  syntaxTime_ = syntax.ms;
  // A cancel raises the flag even when the stage's last step still succeeded.
  if (!syntax.ok || lex_->IsAborted() || cancelled_.load()) {
    failure = "構文解析失敗です";
    // An error in the text: the entries before it are still worth showing.
    if (keepPartial_ && !cancelled_.load() && lex_->HasPartialTokens()) {
      const StageResult semantic = parser_->Run(lex_->Tokens(), comp1Byte, pointerSize);
      // A partial result needs at least one item. The run still returns Failed, and LastEnd tells
      // it from a plain failure.
      partial = semantic.ok && !parser_->IsAborted() && parser_->ItemCount() > 0;
    }
  } else {
    const StageResult semantic = parser_->Run(lex_->Tokens(), comp1Byte, pointerSize);
    semanticTime_ = semantic.ms;
    if (!semantic.ok || parser_->IsAborted()) failure = "意味解析失敗です";
  }
  // The scan's findings count whether the run then fails or not.
  findingCount_ = lex_->FindingCount();
  if (failure != nullptr) {
    // A stop the user asked for is no failure.
    if (cancelled_.load()) {
      lastEnd_ = RunEnd::kCancelled;
    } else {
      parser_->Report(failure, kLevelProgress, -1);
      lastEnd_ = partial ? RunEnd::kPartial : RunEnd::kFailed;
      if (partial) findingCount_ += parser_->Totals().FindingCount;
    }
    running_.store(0);
    return StageResult::Failed();
  }
  findingCount_ += parser_->Totals().FindingCount;
  if (findingCount_ > 0)
    parser_->Reportf(kLevelProgress, -1, "%2d 件の文法的誤りをｺｰﾄﾞから検出しました 確認して下さい", findingCount_);
  running_.store(0);
  lastEnd_ = RunEnd::kCompleted;
  return StageResult::Completed(static_cast<std::int64_t>(syntaxTime_) + semanticTime_);
}

void CAnaCBL::Cancel() {
  if (!lex_) return;
  if (running_.load() != 0) cancelled_.store(true);
  CComCBL* stages[] = {lex_.get(), parser_.get(), form_.get()};
  const char* lines[] = {"構文解析中止...", "意味解析中止...", "フォーム解析中止..."};
  for (int i = 0; i < 3; ++i) {
    CComCBL* stage = stages[i];
    // An idle stage has the number -1 and is passed over, so it gets no stop line.
    if (stage == nullptr || stage->StageNo() < 0) continue;
    // The cancel must be raised before Finish, which reports an error for a stage that is aborted
    // but not cancelled.
    stage->RaiseCancel();
    stage->Finish();
    lex_->Report(lines[i], kLevelProgress, -1);
  }
}

int CAnaCBL::Remove(int orderNo) {
  if (!lex_) return -1;
  return orderNo < 0 ? lex_->RemoveAll() : lex_->Remove(orderNo);
}

int CAnaCBL::Reload(int orderNo) {
  if (!lex_) return -1;
  return orderNo < 0 ? lex_->ReloadAll() : lex_->Reload(orderNo);
}

int CAnaCBL::DisplayName(int position, char* buffer, std::size_t size) const {
  if (!lex_) return -1;
  return lex_->DisplayName(position, buffer, size);
}

}  // namespace rosk
