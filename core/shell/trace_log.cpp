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

}  // namespace rosk
