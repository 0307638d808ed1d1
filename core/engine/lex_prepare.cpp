// Preparing a source's working text for the scan: tabs to their stops,
// columns past the line maximum blanked, and text past column 72 noticed
// when no maximum is set.
#include <algorithm>
#include <cstdio>
#include <cstring>

#include "engine/lex_cbl.h"
#include "text/cp932.h"
#include "util/heap.h"

namespace rosk {

namespace {

constexpr std::size_t kTabWidth = 8;  // as the compilers expand tabs in fixed-format lines
constexpr std::size_t kLastCodeColumn = 72;

bool IsFillBlank(char c) { return c == ' ' || c == '\r' || c == '\x1a'; }

// A text of 100 MiB takes a while at every step below: each one hears a
// cancel after every mebibyte (`stopped` is polled; false from the helpers
// means it said stop).
constexpr std::size_t kPollBytes = std::size_t{1} << 20;

// Bytes of the text with every tab widened to the next tab stop.
template <class Stopped>
bool ExpandedLength(const char* text, std::size_t n, std::size_t& length, Stopped stopped) {
  length = 0;
  std::size_t column = 0;
  for (std::size_t i = 0; i < n; ++i) {
    if ((i & (kPollBytes - 1)) == 0 && stopped()) return false;
    if (text[i] == '\n') {
      column = 0;
      ++length;
    } else if (text[i] == '\t') {
      std::size_t next = (column / kTabWidth + 1) * kTabWidth;
      length += next - column;
      column = next;
    } else {
      ++column;
      ++length;
    }
  }
  return true;
}

template <class Stopped>
bool CopyExpanded(char* out, const char* text, std::size_t n, Stopped stopped) {
  std::size_t column = 0;
  for (std::size_t i = 0; i < n; ++i) {
    if ((i & (kPollBytes - 1)) == 0 && stopped()) return false;
    if (text[i] == '\t') {
      std::size_t next = (column / kTabWidth + 1) * kTabWidth;
      std::memset(out, ' ', next - column);
      out += next - column;
      column = next;
      continue;
    }
    column = text[i] == '\n' ? 0 : column + 1;
    *out++ = text[i];
  }
  return true;
}

template <class Stopped>
bool CopyPlain(char* out, const char* text, std::size_t n, Stopped stopped) {
  for (std::size_t at = 0; at < n; at += kPollBytes) {
    if (stopped()) return false;
    std::memcpy(out + at, text + at, std::min(kPollBytes, n - at));
  }
  return true;
}

// The length up to the first NUL byte (n when there is none), and whether
// a tab comes before it.
template <class Stopped>
bool MeasureText(const char* text, std::size_t n, std::size_t& size, bool& tabs, Stopped stopped) {
  size = 0;
  tabs = false;
  while (size < n) {
    if (stopped()) return false;
    const std::size_t chunk = std::min(kPollBytes, n - size);
    const std::size_t length = strnlen(text + size, chunk);
    tabs = tabs || std::memchr(text + size, '\t', length) != nullptr;
    size += length;
    if (length < chunk) break;
  }
  return true;
}

}  // namespace

void CLexCBL::FreeWorkingText() {
  if (working_ != nullptr) heap::Free(working_);
  working_ = nullptr;
  workingLength_ = 0;
}

bool CLexCBL::PrepareText(int position) {
  FreeWorkingText();
  wideLine_ = -1;
  const CBLSRC& src = sources_[static_cast<std::size_t>(position)];
  // Every refusal names the source: the line before may be another's start line.
  const std::string title = SourceTitle(position);
  const SourcePlace start{position, 0, -1};
  if (src.Size == 0) {
    ReportfAt(kLevelError, start, "指定されたソースコードが不正です サイズが0Byteです [%s]", title.c_str());
    return false;
  }
  if (src.Size < static_cast<std::uint32_t>(seqLength_)) {
    ReportfAt(kLevelError, start, "指定されたソースコードが不正です サイズが小さすぎます [%s]", title.c_str());
    return false;
  }
  // The scan stops at a NUL byte; one inside the text would silently end it
  // there, so the text is refused with the line that holds it.
  auto stopped = [this] { return IsAborted(); };
  std::size_t size = 0;
  bool tabs = false;
  if (!MeasureText(src.Text, src.Size, size, tabs, stopped)) return false;
  if (size < src.Size) {
    const auto line = 1 + std::count(src.Text, src.Text + size, '\n');
    ReportfAt(kLevelError, SourcePlace{position, static_cast<int>(line - 1), -1},
              "ソースコードの %lld 行目に NUL 文字があります 解析は不可能です [%s]", static_cast<long long>(line),
              title.c_str());
    return false;
  }
  std::size_t expanded = size;
  if (tabs && !ExpandedLength(src.Text, size, expanded, stopped)) return false;
  working_ = static_cast<char*>(heap::Alloc(expanded + 2));
  if (working_ == nullptr) {
    Report("メモリ不足が発生しています", kLevelHeap, -1);
    return false;
  }
  if (!(tabs ? CopyExpanded(working_, src.Text, size, stopped) : CopyPlain(working_, src.Text, size, stopped)))
    return false;
  std::size_t n = expanded;
  if (n == 0 || working_[n - 1] != '\n') working_[n++] = '\n';
  workingLength_ = n;

  // Past the last significant column everything becomes blank; a
  // double-byte character that straddles it goes as a whole. Without a
  // maximum, the first line with text past column 72 is remembered.
  const std::size_t limit = lineMaxLength_ > 0 ? static_cast<std::size_t>(lineMaxLength_) : 0;
  std::size_t column = 0;
  std::int64_t line = 0;
  for (std::size_t i = 0; i < n;) {
    if (working_[i] == '\n') {
      column = 0;
      ++line;
      ++i;
      if ((line & 0xFFF) == 0 && IsAborted()) return false;  // a cancel, every few thousand lines
      continue;
    }
    const std::size_t width =
        cp932::IsLeadByte(static_cast<unsigned char>(working_[i])) && i + 1 < n && working_[i + 1] != '\n' ? 2 : 1;
    if (limit != 0) {
      if (column + width > limit) std::memset(working_ + i, ' ', width);
    } else if (wideLine_ < 0 && column + width > kLastCodeColumn && !IsFillBlank(working_[i])) {
      wideLine_ = line;
    }
    column += width;
    i += width;
  }
  return true;
}

}  // namespace rosk
