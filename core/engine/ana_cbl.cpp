#include "engine/ana_cbl.h"

#include "form/ana_form.h"

namespace rosk {

CAnaCBL::CAnaCBL() = default;

CAnaCBL::~CAnaCBL() { Destroy(); }

int CAnaCBL::Init(IReportSink* sink) {
  Destroy();
  lex_ = std::make_unique<CLexCBL>();
  parser_ = std::make_unique<CParserCBL>();
  form_ = std::make_unique<CAnaForm>();
  findings_.SetNext(sink);
  findings_.Clear();
  lex_->SetSink(&findings_);
  parser_->SetSink(&findings_);
  form_->SetSink(&findings_);
  return 1;
}

void CAnaCBL::Destroy() {
  syntaxTime_ = 0;
  semanticTime_ = 0;
  lex_.reset();
  parser_.reset();
  form_.reset();
}

StageResult CAnaCBL::Run(int seqLength, int lineMaxLength, int mhostSize, const char* skipSigns, int comp1Byte,
                         int pointerSize) {
  if (!lex_ || !parser_) return StageResult::Failed();
  findingCount_ = 0;
  findings_.Clear();
  syntaxTime_ = 0;
  semanticTime_ = 0;
  running_.store(1);
  const char* failure = nullptr;
  const StageResult syntax = lex_->Run(seqLength, lineMaxLength, mhostSize, skipSigns);
  syntaxTime_ = syntax.ms;
  // A cancel raises the flag even when the stage's last step still succeeded.
  if (!syntax.ok || lex_->IsAborted()) {
    failure = "構文解析失敗です";
  } else {
    const StageResult semantic = parser_->Run(lex_->Tokens(), comp1Byte, pointerSize);
    semanticTime_ = semantic.ms;
    if (!semantic.ok || parser_->IsAborted()) failure = "意味解析失敗です";
  }
  // The scan's findings count whether the run then fails or not.
  findingCount_ = lex_->FindingCount();
  if (failure != nullptr) {
    parser_->Report(failure, kLevelProgress, -1);
    running_.store(0);
    return StageResult::Failed();
  }
  findingCount_ += parser_->Totals().FindingCount;
  if (findingCount_ > 0)
    parser_->Reportf(kLevelProgress, -1, "%2d 件の文法的誤りをｺｰﾄﾞから検出しました 確認して下さい", findingCount_);
  running_.store(0);
  return StageResult::Completed(static_cast<std::int64_t>(syntaxTime_) + semanticTime_);
}

void CAnaCBL::Cancel() {
  if (!lex_) return;
  CComCBL* stages[] = {lex_.get(), parser_.get(), form_.get()};
  const char* lines[] = {"構文解析中止...", "意味解析中止...", "フォーム解析中止..."};
  for (int i = 0; i < 3; ++i) {
    CComCBL* stage = stages[i];
    if (stage == nullptr || stage->StageNo() < 0) continue;
    stage->RaiseAbort();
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
