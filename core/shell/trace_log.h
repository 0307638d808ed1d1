// The trace page's lines without the window: how a text becomes trace lines,
// and the cap on how many lines are kept.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "engine/report_sink.h"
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

// One line of the trace page.
struct TraceEntry {
  std::string text;
  bool pinned = false;  // a warning or an error: progress lines go first when the page is full
  SourcePlace place;    // the place in the sources the line is about, when it is about one
  std::int32_t count = 1;  // lines of a summed-up kind this one stands for
};

// The lines the trace page shows, oldest first, at most kTraceMaxLines.
// Progress lines that a long run repeats by the thousand (a count every few
// hundred lines, one line per group opened) are summed up: each such kind
// keeps one line, at the bottom, showing its latest text, until a line of
// another kind follows that is no warning or error. When the page is full
// the oldest progress line goes, not a warning or an error, while those
// take at most half the page.
class TraceLog {
 public:
  // Appends a line (no warning, no place); true when lines other than the
  // newest changed (one went, or a summed-up line moved down).
  bool Append(std::string_view line);
  bool Append(TraceEntry entry);
  std::size_t Size() const { return lines_.size(); }
  // The text shown: a summed-up line of a kind without a count of its own
  // says how many lines it stands for.
  const std::string& Line(std::size_t i) const { return lines_[i].shown; }
  const TraceEntry& Entry(std::size_t i) const { return lines_[i].entry; }
  void Clear();
  // The entries, oldest first, leaving the log empty.
  std::deque<TraceEntry> TakeAll();

 private:
  struct Stored {
    TraceEntry entry;
    std::string shown;
    std::uint64_t id;
  };
  std::size_t IndexOf(std::uint64_t id) const;
  bool DropOne();

  std::deque<Stored> lines_;
  std::vector<std::uint64_t> open_;  // per summary kind, the id of its line; 0 when none
  std::uint64_t nextId_ = 1;
  std::size_t pinned_ = 0;
};

// The summary kind of a progress line: which repeated text it is, or -1.
int TraceSummaryKind(std::string_view line);

// Lines on their way to the trace page: any thread puts them in, the page's
// thread takes them out in bunches, so writing a line costs a copy and not a
// redraw. They wait summed up and capped as on the page, so a reader that
// falls behind loses progress lines first.
class TraceQueue {
 public:
  struct Batch {
    std::deque<TraceEntry> lines;
    bool bringToFront = false;  // some line asked for the trace tab
  };

  // Adds a line; true when the reader has not been told of waiting lines
  // since it last took them, and must be told now.
  bool Push(std::string_view line, bool bringToFront);
  bool Push(TraceEntry entry, bool bringToFront);
  // Every waiting line in order; the next Push tells the reader again.
  Batch Take();
  bool Empty() const;

 private:
  mutable std::mutex mutex_;
  TraceLog waiting_;
  bool bringToFront_ = false;
  bool told_ = false;
};

}  // namespace rosk
