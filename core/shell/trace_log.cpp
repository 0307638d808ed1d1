#include "shell/trace_log.h"

namespace rosk {

std::vector<std::string> SplitTraceText(std::string_view text) {
  std::vector<std::string> lines;
  ForEachTraceLine(text, [&](std::string_view line) { lines.emplace_back(line); });
  return lines;
}

bool TraceLog::Append(std::string_view line) {
  bool dropped = false;
  if (lines_.size() >= kTraceMaxLines) {
    lines_.pop_front();
    dropped = true;
  }
  lines_.emplace_back(line);
  return dropped;
}

bool TraceQueue::Push(std::string_view line, bool bringToFront) {
  std::lock_guard lock(mutex_);
  if (waiting_.lines.size() >= kTraceMaxLines) waiting_.lines.pop_front();
  waiting_.lines.emplace_back(line);
  waiting_.bringToFront = waiting_.bringToFront || bringToFront;
  const bool tell = !told_;
  told_ = true;
  return tell;
}

TraceQueue::Batch TraceQueue::Take() {
  std::lock_guard lock(mutex_);
  Batch batch;
  std::swap(batch, waiting_);
  told_ = false;
  return batch;
}

bool TraceQueue::Empty() const {
  std::lock_guard lock(mutex_);
  return waiting_.lines.empty();
}

}  // namespace rosk
