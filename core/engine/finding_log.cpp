/*
 * Copies finding-level lines into a capped list on their way to another sink; both report calls
 * keep first, then forward the line whatever its level, and return -1 when no next sink is set.
 */
#include "engine/finding_log.h"

#include "engine/base_cbl.h"

namespace rosk {

void FindingLog::Keep(const char* text, int level, int line) {
  if (level != kLevelFinding || text == nullptr) return;
  if (kept_.size() < kMaxKept) {
    kept_.push_back({line, text});
  } else {
    ++dropped_;
  }
}

int FindingLog::Report(const char* text, int level, int line) {
  Keep(text, level, line);
  return next_ != nullptr ? next_->Report(text, level, line) : -1;
}

int FindingLog::ReportAt(const char* text, int level, const SourcePlace& place) {
  Keep(text, level, place.line);
  return next_ != nullptr ? next_->ReportAt(text, level, place) : -1;
}

}  // namespace rosk
