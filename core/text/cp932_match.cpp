/*
 * Searches and compares CP932 text by whole characters. The constructor turns the wanted text into
 * character codes and a table of possible first bytes; FoundIn walks a field one character at a
 * time and runs the full comparison only where that table allows. FoldCase serves both sides, so
 * they must be folded alike.
 */
#include "text/cp932_match.h"

#include <cstring>

namespace rosk::cp932 {

namespace {

// Lower-case runs and where their upper-case forms start.
struct CaseRun {
  std::uint16_t first;
  std::uint16_t last;
  std::uint16_t upper;
};
constexpr CaseRun kCaseRuns[] = {
    {'a', 'z', 'A'},
    {0x8281, 0x829A, 0x8260},  // full-width Latin
    {0x83BF, 0x83D6, 0x839F},  // Greek
    {0x8470, 0x847E, 0x8440},  // Cyrillic, before the unused 0x847F
    {0x8480, 0x8491, 0x844F},
    {0xEEEF, 0xEEF8, 0x8754},  // Roman numerals, in both extension rows
    {0xFA40, 0xFA49, 0x8754},
};

}  // namespace

std::uint16_t FoldCase(std::uint16_t code) {
  for (const CaseRun& run : kCaseRuns)
    if (code >= run.first && code <= run.last) return static_cast<std::uint16_t>(run.upper + (code - run.first));
  return code;
}

// text_ is a view, not a copy, so the caller's bytes must outlive a matcher that respects case.
TextMatcher::TextMatcher(std::string_view text, bool ignoreCase) : text_(text), ignoreCase_(ignoreCase) {
  for (std::size_t i = 0, length = 0; i < text.size(); i += length) {
    const std::uint16_t code = CharAt(text, i, length);
    codes_.push_back(ignoreCase ? FoldCase(code) : code);
  }
  if (codes_.empty()) return;
  // The first byte rules out most positions: the text's own, and with case
  // ignored those of the other case of its first letter.
  auto firstByte = [](std::uint16_t code) { return code > 0xFF ? code >> 8 : code; };
  startBytes_[firstByte(codes_[0])] = true;
  if (!ignoreCase) return;
  // Runs can share upper-case forms: a first code of 0x8754 also allows 0xEE and 0xFA as first
  // bytes, so the loop must not stop at one hit.
  for (const CaseRun& run : kCaseRuns)
    if (codes_[0] >= run.upper && codes_[0] <= run.upper + (run.last - run.first))
      startBytes_[firstByte(static_cast<std::uint16_t>(run.first + (codes_[0] - run.upper)))] = true;
}

bool TextMatcher::MatchesAt(std::string_view field, std::size_t at) const {
  // FoundIn passes an offset inside the field, so the subtraction cannot wrap.
  if (!ignoreCase_) return field.size() - at >= text_.size() && std::memcmp(field.data() + at, text_.data(), text_.size()) == 0;
  std::size_t i = at;
  for (std::uint16_t want : codes_) {
    if (i >= field.size()) return false;
    std::size_t length = 0;
    if (FoldCase(CharAt(field, i, length)) != want) return false;
    i += length;
  }
  return true;
}

bool TextMatcher::FoundIn(std::string_view field) const {
  if (codes_.empty() || field.empty()) return false;
  for (std::size_t i = 0, length = 0; i < field.size(); i += length) {
    const auto c = static_cast<unsigned char>(field[i]);
    // Stepping over both bytes keeps a trail byte from being tried as a start.
    length = IsLeadByte(c) && i + 1 < field.size() ? 2 : 1;
    if (startBytes_[c] && MatchesAt(field, i)) return true;
  }
  return false;
}

bool TextMatcher::FoundIn(const char* field) const { return FoundIn(std::string_view(field)); }

bool SameText(std::string_view a, std::string_view b, bool ignoreCase) {
  if (!ignoreCase) return a == b;
  std::size_t i = 0;
  std::size_t j = 0;
  while (i < a.size() && j < b.size()) {
    std::size_t la = 0;
    std::size_t lb = 0;
    if (FoldCase(CharAt(a, i, la)) != FoldCase(CharAt(b, j, lb))) return false;
    i += la;
    j += lb;
  }
  // Both must be used up, or "ab" would equal "abc".
  return i == a.size() && j == b.size();
}

}  // namespace rosk::cp932
