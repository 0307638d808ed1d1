// The smallest analysis driver the shell can hold while the driver's own code
// is not in core yet: it owns a syntax stage (so sources can be registered
// and listed) and a FORM stage, reports through the sink, and analyses
// nothing. The build uses it only when core has no driver of its own.
#include "engine/ana_cbl.h"
#include "form/ana_form.h"

namespace rosk {

CAnaCBL::CAnaCBL() = default;

CAnaCBL::~CAnaCBL() { Destroy(); }

int CAnaCBL::Init(IReportSink* sink) {
  Destroy();
  lex_ = std::make_unique<CLexCBL>();
  lex_->SetSink(sink);
  form_ = std::make_unique<CAnaForm>();
  form_->SetSink(sink);
  return 1;
}

void CAnaCBL::Destroy() {
  form_.reset();
  parser_.reset();
  lex_.reset();
}

void CAnaCBL::Cancel() {
  if (lex_ != nullptr && lex_->StageNo() >= 0) lex_->RaiseAbort();
}

}  // namespace rosk
