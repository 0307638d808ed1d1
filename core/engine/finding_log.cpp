#include "engine/finding_log.h"

#include "engine/base_cbl.h"

namespace rosk {

int FindingLog::Report(const char* text, int level, int line) {
  if (level == kLevelFinding && text != nullptr) {
    if (kept_.size() < kMaxKept) {
      kept_.push_back({line, text});
    } else {
      ++dropped_;
    }
  }
  return next_ != nullptr ? next_->Report(text, level, line) : -1;
}

}  // namespace rosk
