#include "shell/trace_log.h"

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <utility>

namespace rosk {

namespace {

// The progress lines a long run writes over and over, by their fixed parts.
// A counted kind carries no count of its own, so its line says how many
// lines it stands for.
struct SummaryRule {
  std::string_view prefix;
  std::string_view suffix;
  bool counted;
};
constexpr SummaryRule kSummaryRules[] = {
    {"構文解析 ", "行目を完了", false},
    {"繰り返し項目の展開 ", " 行目を完了", false},
    {"集団項目の展開 ", " グループを完了", false},
    {"[", "]の展開中...", true},
    {"[", "] ﾉｰﾄﾞｺﾞｳｹｲ 1000 Over!! Σ(ﾟДﾟ;)", true},
};
constexpr std::size_t kRuleCount = std::size(kSummaryRules);

std::string CountedText(std::string_view line, std::int32_t count) {
  std::string text(line);
  if (count > 1) {
    char tail[32];
    std::snprintf(tail, sizeof tail, " (計 %d 件)", count);
    text += tail;
  }
  return text;
}

}  // namespace

std::vector<std::string> SplitTraceText(std::string_view text) {
  std::vector<std::string> lines;
  ForEachTraceLine(text, [&](std::string_view line) { lines.emplace_back(line); });
  return lines;
}

int TraceSummaryKind(std::string_view line) {
  for (std::size_t r = 0; r < kRuleCount; ++r) {
    const SummaryRule& rule = kSummaryRules[r];
    if (line.size() > rule.prefix.size() + rule.suffix.size() && line.starts_with(rule.prefix) &&
        line.ends_with(rule.suffix))
      return static_cast<int>(r);
  }
  return -1;
}

bool TraceLog::Append(std::string_view line) { return Append(TraceEntry{std::string(line), false, {}}); }

std::size_t TraceLog::IndexOf(std::uint64_t id) const {
  const auto at = std::lower_bound(lines_.begin(), lines_.end(), id,
                                   [](const Stored& s, std::uint64_t want) { return s.id < want; });
  return at != lines_.end() && at->id == id ? static_cast<std::size_t>(at - lines_.begin()) : lines_.size();
}

// The oldest progress line goes; warnings and errors only when they hold
// half the page or more, so the newest lines always find room.
bool TraceLog::DropOne() {
  if (lines_.empty()) return false;
  std::size_t victim = 0;
  if (pinned_ < kTraceMaxLines / 2)
    while (victim < lines_.size() && lines_[victim].entry.pinned) ++victim;
  if (victim == lines_.size()) victim = 0;
  if (lines_[victim].entry.pinned) --pinned_;
  for (std::uint64_t& open : open_)
    if (open == lines_[victim].id) open = 0;
  lines_.erase(lines_.begin() + static_cast<std::ptrdiff_t>(victim));
  return true;
}

bool TraceLog::Append(TraceEntry entry) {
  if (open_.size() != kRuleCount) open_.assign(kRuleCount, 0);
  bool moved = false;
  entry.count = std::max(entry.count, 1);
  const int kind = entry.pinned ? -1 : TraceSummaryKind(entry.text);
  std::string shown;
  if (kind >= 0) {
    // The kind's earlier line goes; this one stands for both, at the bottom.
    if (const std::size_t at = IndexOf(open_[static_cast<std::size_t>(kind)]); at < lines_.size()) {
      entry.count += lines_[at].entry.count;
      moved = at + 1 != lines_.size();
      lines_.erase(lines_.begin() + static_cast<std::ptrdiff_t>(at));
    }
    shown = kSummaryRules[static_cast<std::size_t>(kind)].counted ? CountedText(entry.text, entry.count) : entry.text;
  } else {
    shown = entry.text;
  }
  if (kind < 0 && !entry.pinned) {
    // A line of its own kind ends every summing-up: the next run starts anew.
    std::fill(open_.begin(), open_.end(), 0);
  }
  bool dropped = false;
  while (lines_.size() >= kTraceMaxLines) dropped = DropOne() || dropped;
  if (entry.pinned) ++pinned_;
  const std::uint64_t id = nextId_++;
  lines_.push_back(Stored{std::move(entry), std::move(shown), id});
  if (kind >= 0) open_[static_cast<std::size_t>(kind)] = id;
  return dropped || moved;
}

void TraceLog::Clear() {
  lines_.clear();
  open_.clear();
  pinned_ = 0;
}

std::deque<TraceEntry> TraceLog::TakeAll() {
  std::deque<TraceEntry> all;
  for (Stored& s : lines_) all.push_back(std::move(s.entry));
  Clear();
  return all;
}

bool TraceQueue::Push(std::string_view line, bool bringToFront) {
  return Push(TraceEntry{std::string(line), false, {}}, bringToFront);
}

bool TraceQueue::Push(TraceEntry entry, bool bringToFront) {
  std::lock_guard lock(mutex_);
  waiting_.Append(std::move(entry));
  bringToFront_ = bringToFront_ || bringToFront;
  const bool tell = !told_;
  told_ = true;
  return tell;
}

TraceQueue::Batch TraceQueue::Take() {
  std::lock_guard lock(mutex_);
  Batch batch;
  batch.lines = waiting_.TakeAll();
  batch.bringToFront = bringToFront_;
  bringToFront_ = false;
  told_ = false;
  return batch;
}

bool TraceQueue::Empty() const {
  std::lock_guard lock(mutex_);
  return waiting_.Size() == 0;
}

}  // namespace rosk
