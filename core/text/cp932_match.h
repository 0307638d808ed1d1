// Finding a text inside another, character by character: a match never
// starts on the second byte of a double-byte character. Ignoring case folds
// the letters that have a case in CP932: ASCII, full-width Latin, Greek,
// Cyrillic and the Roman numerals.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "text/cp932.h"

namespace rosk::cp932 {

// The character starting at s[i]: its code (a byte, or lead << 8 | trail)
// and how many bytes it takes. A lead byte at the very end stands alone.
inline std::uint16_t CharAt(std::string_view s, std::size_t i, std::size_t& length) {
  const auto lead = static_cast<unsigned char>(s[i]);
  if (IsLeadByte(lead) && i + 1 < s.size()) {
    length = 2;
    return static_cast<std::uint16_t>(lead << 8 | static_cast<unsigned char>(s[i + 1]));
  }
  length = 1;
  return lead;
}

// The upper-case form of a character code; every other code as it is.
std::uint16_t FoldCase(std::uint16_t code);

// A text to look for, prepared once for many fields.
class TextMatcher {
 public:
  TextMatcher(std::string_view text, bool ignoreCase);
  // Whether the field holds the text starting at a character boundary. An
  // empty text or field holds nothing.
  bool FoundIn(std::string_view field) const;
  bool FoundIn(const char* field) const;

 private:
  bool MatchesAt(std::string_view field, std::size_t at) const;

  std::string_view text_;
  bool ignoreCase_;
  std::vector<std::uint16_t> codes_;  // the text's characters, folded when ignoring case
  bool startBytes_[256] = {};         // bytes a match may start with
};

// Equal as whole texts under the same rule as TextMatcher.
bool SameText(std::string_view a, std::string_view b, bool ignoreCase);

}  // namespace rosk::cp932
