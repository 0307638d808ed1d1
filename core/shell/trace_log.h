// The trace page's lines without the window: how a text becomes trace lines,
// and the cap on how many lines are kept.
#pragma once

#include <cstddef>
#include <deque>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "text/cp932.h"

namespace rosk {

// A trace line is held in a 1024-byte buffer by every sender.
inline constexpr std::size_t kTracePieceBytes = 1023;
inline constexpr std::size_t kTraceMaxLines = 10241;

// Calls emit(std::string_view) once per trace line of text: lines end at line
// feeds, carriage returns are dropped, a final line feed adds no empty line,
// and a longer line goes out in pieces of at most kTracePieceBytes, cut
// between characters.
template <class Emit>
void ForEachTraceLine(std::string_view text, Emit&& emit) {
  std::string line;
  auto flush = [&] {
    std::size_t at = 0;
    do {
      std::size_t n = cp932::FitLength(line.data() + at, line.size() - at, kTracePieceBytes);
      emit(std::string_view(line).substr(at, n));
      at += n;
    } while (at < line.size());
    line.clear();
  };
  for (char c : text) {
    if (c == '\r') continue;
    if (c == '\n') {
      flush();
      continue;
    }
    line.push_back(c);
  }
  if (!line.empty()) flush();
}

std::vector<std::string> SplitTraceText(std::string_view text);

// The lines the trace page shows, oldest first, at most kTraceMaxLines.
class TraceLog {
 public:
  // Appends a line; returns true when the oldest line had to go first.
  bool Append(std::string_view line);
  std::size_t Size() const { return lines_.size(); }
  const std::string& Line(std::size_t i) const { return lines_[i]; }
  void Clear() { lines_.clear(); }

 private:
  std::deque<std::string> lines_;
};

// Lines on their way to the trace page: any thread puts them in, the page's
// thread takes them out in bunches, so writing a line costs a copy and not a
// redraw. At most kTraceMaxLines wait; older ones would leave the page at
// once anyway.
class TraceQueue {
 public:
  struct Batch {
    std::deque<std::string> lines;
    bool bringToFront = false;  // some line asked for the trace tab
  };

  // Adds a line; true when the reader has not been told of waiting lines
  // since it last took them, and must be told now.
  bool Push(std::string_view line, bool bringToFront);
  // Every waiting line in order; the next Push tells the reader again.
  Batch Take();
  bool Empty() const;

 private:
  mutable std::mutex mutex_;
  Batch waiting_;
  bool told_ = false;
};

}  // namespace rosk
