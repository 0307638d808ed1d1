/*
 * Turns a site's text list into sections of code and text pairs and answers lookups from them.
 * Parse brings the input to CP932, walks it line by line with a pointer to the open section, then
 * sorts each section, keeps one entry per code and removes empty sections. Find needs that order
 * for its binary search. The views it returns point into the stored entries, so a later Parse
 * makes them invalid.
 */
#include "text/user_gaiji.h"

#include <algorithm>
#include <charconv>

#include "platform/platform.h"
#include "text/cp932.h"

namespace rosk::host {

namespace {

// Counted after conversion to CP932, so 16 double-byte characters fit. The message in Parse spells
// the number out and has to change with it.
constexpr std::size_t kMaxTextBytes = 32;

struct FamilyName {
  const char* name;
  HostFamily family;
};
constexpr FamilyName kFamilies[] = {
    {"ibm", HostFamily::kIbm}, {"jef", HostFamily::kFujitsu}, {"keis", HostFamily::kHitachi}, {"jips", HostFamily::kNec}};

// Blank and tab lie below the CP932 trail bytes (0x40 and up), so trimming never splits a
// character. The carriage return goes so that CRLF files read the same.
std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
  return s;
}

bool IsValidUtf8(std::string_view s) {
  std::size_t i = 0;
  while (i < s.size()) {
    const auto c = static_cast<unsigned char>(s[i]);
    // The lead byte sets the length: 0xE3 >> 4 is 0xE, so three bytes. A continuation byte such as
    // 0x81 in this place matches no pattern, gives 0 and fails.
    const std::size_t n = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
    if (n == 0 || i + n > s.size()) return false;
    for (std::size_t k = 1; k < n; ++k)
      if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return false;
    i += n;
  }
  return true;
}

// Whole CP932 characters only: a lead byte cut off would take the next
// character's byte as its own when the text is shown.
bool IsWholeCp932(std::string_view s) {
  for (std::size_t i = 0; i < s.size(); ++i) {
    const auto c = static_cast<unsigned char>(s[i]);
    if (cp932::IsLeadByte(c)) {
      if (i + 1 >= s.size()) return false;
      const auto t = static_cast<unsigned char>(s[++i]);
      if (t < 0x40 || t == 0x7F || t > 0xFC) return false;
    } else if (c == 0x80 || c == 0xA0 || c >= 0xFD || c < 0x20) {
      return false;
    }
  }
  return true;
}

std::string Problem(std::size_t line, const char* why) { return "line " + std::to_string(line) + ": " + why; }

}  // namespace

bool UserGaiji::Parse(std::string_view text, std::vector<std::string>& problems) {
  // Cleared before anything can fail, so a failed conversion leaves the list empty instead of
  // holding the previous file's entries.
  sections_.clear();
  std::string cp932;
  const bool bom = text.substr(0, 3) == "\xEF\xBB\xBF";
  if (bom) text.remove_prefix(3);
  // CP932 text is rarely valid UTF-8 once it holds any kanji; UTF-8 always is.
  bool hasHigh = false;
  for (char c : text) hasHigh = hasHigh || static_cast<unsigned char>(c) >= 0x80;
  if (bom || (hasHigh && IsValidUtf8(text))) {
    if (!platform::Utf8ToCp932(text, cp932)) {
      problems.push_back("the file is UTF-8 with characters CP932 cannot show");
      return false;
    }
    text = cp932;
  }
  Section* current = nullptr;
  std::size_t lineNo = 0, tried = 0;
  while (!text.empty()) {
    ++lineNo;
    const std::size_t end = text.find('\n');
    std::string_view line = Trim(text.substr(0, end));
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    if (line.empty() || line[0] == '#' || line[0] == ';') continue;
    if (line[0] == '[') {
      const std::size_t close = line.find(']');
      const std::string_view name = close == std::string_view::npos ? std::string_view() : Trim(line.substr(1, close - 1));
      // Reset first, so entries under an unknown heading are reported instead of joining the
      // section above. The pointer stays good until the next emplace_back, which also replaces it.
      current = nullptr;
      for (const FamilyName& f : kFamilies)
        if (cp932::EqualNoCase(name, f.name)) current = &sections_.emplace_back(Section{"", f.family, {}});
      if (current == nullptr)
        if (const HostCodePage* page = FindHostCodePage(name))
          current = &sections_.emplace_back(Section{page->name, page->family, {}});
      if (current == nullptr)
        problems.push_back(Problem(lineNo, "the section names no maker (ibm, jef, keis, jips) and no character set"));
      continue;
    }
    ++tried;
    std::size_t cut = 0;
    while (cut < line.size() && line[cut] != ' ' && line[cut] != '\t') ++cut;
    const std::string_view hex = line.substr(0, cut);
    const std::string_view shown = Trim(line.substr(cut));
    unsigned code = 0;
    // Base 16 takes no 0x prefix here: "0x41" stops at the x and is reported. At most four digits
    // keep the cast to 16 bits lossless, and "41" and "0041" are the same code.
    const auto [at, error] = std::from_chars(hex.data(), hex.data() + hex.size(), code, 16);
    if (current == nullptr) {
      problems.push_back(Problem(lineNo, "an entry outside a known [section]"));
    } else if (error != std::errc() || at != hex.data() + hex.size() || (hex.size() != 2 && hex.size() != 4)) {
      problems.push_back(Problem(lineNo, "the code is not 2 or 4 hexadecimal digits"));
    } else if (shown.empty()) {
      problems.push_back(Problem(lineNo, "no text after the code"));
    } else if (shown.size() > kMaxTextBytes) {
      problems.push_back(Problem(lineNo, "the text is longer than 32 bytes"));
    } else if (!IsWholeCp932(shown)) {
      problems.push_back(Problem(lineNo, "the text is not whole CP932 characters"));
    } else {
      current->entries.push_back({static_cast<std::uint16_t>(code), std::string(shown)});
    }
  }
  std::size_t kept = 0;
  for (Section& s : sections_) {
    // The last entry for a code wins, as the file reads top to bottom.
    std::stable_sort(s.entries.begin(), s.entries.end(), [](const Entry& a, const Entry& b) { return a.code < b.code; });
    // Running backwards makes unique keep the latest of equal codes. With 41 a, 41 b, 42 c the
    // survivors 41 b and 42 c end up at the back, and last.base() marks where they start.
    auto last = std::unique(s.entries.rbegin(), s.entries.rend(),
                            [](const Entry& a, const Entry& b) { return a.code == b.code; });
    s.entries.erase(s.entries.begin(), last.base());
    kept += s.entries.size();
  }
  std::erase_if(sections_, [](const Section& s) { return s.entries.empty(); });
  return kept != 0 || tried == 0;
}

std::string_view UserGaiji::Find(const HostCodePage& page, std::uint16_t code) const {
  // The first pass covers all sections by name, so a maker's section placed earlier in the file
  // cannot win. Sections with the same heading are not merged: the first one holding the code
  // answers.
  for (bool exact : {true, false}) {
    for (const Section& s : sections_) {
      if (exact ? s.name != page.name : !(s.name.empty() && s.family == page.family)) continue;
      const auto it = std::lower_bound(s.entries.begin(), s.entries.end(), code,
                                       [](const Entry& e, std::uint16_t c) { return e.code < c; });
      if (it != s.entries.end() && it->code == code) return it->text;
    }
  }
  return {};
}

std::size_t UserGaiji::Size() const {
  std::size_t n = 0;
  for (const Section& s : sections_) n += s.entries.size();
  return n;
}

}  // namespace rosk::host
