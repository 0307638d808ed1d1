/*
 * Keeps data file formats by file name pattern in the fixed slots of the settings, each slot a
 * text "pattern|format". A lookup parses the slots in order and takes the first whose pattern fits
 * the last part of the path. Storing rebuilds the whole array with the new entry in front, so slot
 * order is age order. Patterns and names are split into CP932 characters before they are compared.
 */
#include "settings/data_file_patterns.h"

#include <cstring>
#include <vector>

#include "text/cp932.h"

namespace rosk {

namespace {

// The result is a view into `path`; a path that ends in a separator gives an empty name.
std::string_view NameOf(std::string_view path) {
  // A trail byte of CP932 may be a backslash: walk characters, not bytes.
  std::size_t start = 0;
  for (std::size_t i = 0; i < path.size(); ++i) {
    if (cp932::IsLeadByte(static_cast<unsigned char>(path[i])) && i + 1 < path.size()) {
      ++i;
      continue;
    }
    if (path[i] == '\\' || path[i] == '/') start = i + 1;
  }
  return path.substr(start);
}

// Characters of CP932 text, a double-byte character as one.
std::vector<std::string_view> Characters(std::string_view s) {
  std::vector<std::string_view> chars;
  for (std::size_t i = 0; i < s.size();) {
    // A lead byte at the very end has no partner and counts as one character, so `i` cannot run
    // past the end.
    const std::size_t n = cp932::IsLeadByte(static_cast<unsigned char>(s[i])) && i + 1 < s.size() ? 2 : 1;
    chars.push_back(s.substr(i, n));
    i += n;
  }
  return chars;
}

bool Match(const std::vector<std::string_view>& p, std::size_t pi, const std::vector<std::string_view>& n,
           std::size_t ni) {
  // Iterative with one backtrack point, as wildcard matchers go.
  std::size_t star = std::string_view::npos, resume = 0;
  while (ni < n.size()) {
    if (pi < p.size() && (p[pi] == "?" || cp932::EqualNoCase(p[pi], n[ni]))) {
      ++pi;
      ++ni;
    } else if (pi < p.size() && p[pi] == "*") {
      star = pi++;
      resume = ni;
    } else if (star != std::string_view::npos) {
      // On a mismatch the last star takes one more character and matching restarts behind it.
      // "*.b" on "a.a.b" first tries the dot at index 1, fails on the second "a", and succeeds
      // from the dot at index 3.
      pi = star + 1;
      ni = ++resume;
    } else {
      return false;
    }
  }
  while (pi < p.size() && p[pi] == "*") ++pi;
  // Stars left over match nothing, but any other leftover fails: "*.*" does not fit "README".
  return pi == p.size();
}

// A slot's text as pattern and format; nothing for an empty or broken slot.
std::optional<RememberedFormat> ReadSlot(const char* slot) {
  std::string_view text(slot);
  const std::size_t bar = text.find('|');
  // An empty slot has no bar, and a bar at 0 means an empty pattern. The first bar splits, which
  // is why RememberFormat refuses one in the pattern.
  if (bar == 0 || bar == std::string_view::npos) return std::nullopt;
  RememberedFormat r;
  r.pattern = std::string(text.substr(0, bar));
  if (!ParseDataFileFormat(text.substr(bar + 1), r.format)) return std::nullopt;
  return r;
}

}  // namespace

bool MatchesFilePattern(std::string_view pattern, std::string_view path) {
  return Match(Characters(pattern), 0, Characters(NameOf(path)), 0);
}

std::optional<RememberedFormat> RememberedFormatFor(const CRoskSetup& setup, std::string_view path) {
  for (const auto& slot : setup.DataFileFormats)
    if (auto r = ReadSlot(slot); r && MatchesFilePattern(r->pattern, path)) return r;
  return std::nullopt;
}

bool RememberFormat(CRoskSetup& setup, std::string_view pattern, const DataFileFormat& format) {
  if (pattern.empty() || pattern.find('|') != std::string_view::npos) return false;
  const std::string entry = std::string(pattern) + "|" + FormatText(format);
  // The equal case is refused too, since the slot needs a byte for the NUL. Nothing has been
  // written yet, so the old slots stay.
  if (entry.size() >= sizeof setup.DataFileFormats[0]) return false;
  // Holds copies, because the loop at the end overwrites the slots being read.
  std::vector<std::string> kept{entry};
  for (const auto& slot : setup.DataFileFormats) {
    auto r = ReadSlot(slot);
    if (r && !cp932::EqualNoCase(r->pattern, pattern) && kept.size() < kDataFormatSlots) kept.emplace_back(slot);
  }
  // Slots beyond the kept entries are emptied; broken ones were not kept, so the entries close up.
  for (std::size_t i = 0; i < kDataFormatSlots; ++i)
    cp932::CopyField(setup.DataFileFormats[i], i < kept.size() ? kept[i].c_str() : "");
  return true;
}

std::string SuggestedPattern(std::string_view path) {
  const std::string_view name = NameOf(path);
  // CP932 trail bytes start at 0x40, so a byte search cannot hit half a character. "a.tar.gz"
  // gives "*.gz", while ".cfg" and "name." are returned whole.
  const std::size_t dot = name.rfind('.');
  if (dot == std::string_view::npos || dot == 0 || dot + 1 == name.size()) return std::string(name);
  return "*" + std::string(name.substr(dot));
}

}  // namespace rosk
