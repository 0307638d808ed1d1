/*
 * Turns text, names and decimal strings into the bytes that the XML parts of a workbook hold.
 * PutXmlText looks each byte up in a class table and copies it, replaces it by an entity or
 * escapes it; AppendXmlText does the same at the end of a string. Lengths and cuts count UTF-16
 * units over UTF-8 bytes, and SheetName relies on that cut for its limit. PutDecimalCell checks a
 * number in full before it writes a byte. The functions share no mutable state.
 */
#include "export/xlsx_text.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "platform/platform.h"

namespace rosk::xlsx {

namespace {

// What a byte of UTF-8 needs in XML: nothing, an entity, an escape.
enum : unsigned char { kPlain = 0, kEntity = 1, kControl = 2, kUnderscore = 3 };

// Tab and line feed are set back to plain after the loop has marked all bytes below 0x20, so the
// order matters. A carriage return stays a control and becomes _x000D_, as an XML parser would
// turn a bare one into a line feed.
constexpr auto kXmlClass = [] {
  std::array<unsigned char, 256> t{};
  for (int c = 0; c < 0x20; ++c) t[static_cast<std::size_t>(c)] = kControl;
  t['\t'] = t['\n'] = kPlain;
  t['&'] = t['<'] = t['>'] = t['"'] = kEntity;
  t['_'] = kUnderscore;
  return t;
}();

bool IsHex(char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f'); }

// "_x" four hexadecimal digits "_" at `at`: what a reader would take for an escape.
bool LooksLikeEscape(std::string_view s, std::size_t at) {
  if (at + 7 > s.size() || (s[at + 1] != 'x' && s[at + 1] != 'X') || s[at + 6] != '_') return false;
  for (std::size_t k = at + 2; k < at + 6; ++k)
    if (!IsHex(s[k])) return false;
  return true;
}

char* PutEscape(unsigned code, char* out) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  // Two hex digits are enough, since the callers pass a byte below 0x20 or '_': 0x0B becomes
  // _x000B_ and '_' becomes _x005F_.
  std::memcpy(out, "_x00", 4);
  out[4] = kHex[(code >> 4) & 0xF];
  out[5] = kHex[code & 0xF];
  out[6] = '_';
  return out + 7;
}

bool IsContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool SameName(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return Lower(x) == Lower(y); });
}

constexpr std::size_t kSheetNameChars = 31;

}  // namespace

char* PutXmlText(std::string_view s, char* out) {
  for (std::size_t i = 0; i < s.size(); ++i) {
    const char c = s[i];
    switch (kXmlClass[static_cast<unsigned char>(c)]) {
      case kPlain:
        *out++ = c;
        break;
      case kEntity: {
        const char* entity = c == '&' ? "&amp;" : c == '<' ? "&lt;" : c == '>' ? "&gt;" : "&quot;";
        const std::size_t n = std::strlen(entity);
        std::memcpy(out, entity, n);
        out += n;
        break;
      }
      case kControl:
        out = PutEscape(static_cast<unsigned char>(c), out);
        break;
      case kUnderscore:
        // Only the underscore is escaped and the rest passes as plain: the literal text _x0041_ is
        // written as _x005F_x0041_ and reads back as typed.
        if (LooksLikeEscape(s, i)) {
          out = PutEscape('_', out);
        } else {
          *out++ = c;
        }
        break;
    }
  }
  return out;
}

void AppendXmlText(std::string_view utf8, std::string& out) {
  const std::size_t at = out.size();
  // PutXmlText does not check bounds, so room for the worst case is made first and cut back after.
  // utf8 must not point into out, whose buffer may move here.
  out.resize(at + kXmlTextGrowth * utf8.size());
  char* end = PutXmlText(utf8, out.data() + at);
  out.resize(static_cast<std::size_t>(end - out.data()));
}

std::string Utf8Of(std::string_view cp932) {
  std::string utf8;
  platform::Cp932ToUtf8(cp932, utf8);
  return utf8;
}

std::size_t Utf16Length(std::string_view utf8) {
  std::size_t units = 0;
  for (unsigned char c : utf8) {
    if (IsContinuation(c)) continue;
    units += c >= 0xF0 ? 2 : 1;
  }
  return units;
}

std::string_view Utf16Prefix(std::string_view utf8, std::size_t units) {
  std::size_t used = 0;
  for (std::size_t i = 0; i < utf8.size(); ++i) {
    const auto c = static_cast<unsigned char>(utf8[i]);
    if (IsContinuation(c)) continue;
    const std::size_t take = c >= 0xF0 ? 2 : 1;
    // The cut falls on a lead byte, so no character is split: with one unit left, a character of
    // two units is left out whole.
    if (used + take > units) return utf8.substr(0, i);
    used += take;
  }
  return utf8;
}

std::string ColumnName(std::uint32_t column) {
  std::string name;
  // The letters form a base-26 number without a zero, hence n - 1: column 27 gives n = 28, 27 % 26
  // = 1 for B, then n = 27 / 26 = 1 for A, so "AB". The 64 bits keep column + 1 from wrapping.
  for (std::uint64_t n = std::uint64_t{column} + 1; n > 0; n = (n - 1) / 26)
    name.insert(name.begin(), static_cast<char>('A' + (n - 1) % 26));
  return name;
}

std::string CellName(std::uint32_t column, std::uint64_t row) { return ColumnName(column) + std::to_string(row); }

std::string SheetName(std::string_view wanted, const std::vector<std::string>& taken) {
  std::string base;
  // strchr also finds the terminator of its string, so a NUL byte is kept from matching here and
  // is left to the control step.
  for (char c : wanted) base.push_back(std::strchr(":\\/?*[]", c) != nullptr && c != '\0' ? '_' : c);
  // Control characters have no place in a name either.
  std::replace_if(base.begin(), base.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20; }, '_');
  while (!base.empty() && base.front() == '\'') base.erase(base.begin());
  while (!base.empty() && base.back() == '\'') base.pop_back();
  if (base.empty()) base = "Sheet";
  if (SameName(base, "History")) base += "_";
  base = std::string(Utf16Prefix(base, kSheetNameChars));
  std::string name = base;
  for (int n = 2; std::any_of(taken.begin(), taken.end(), [&](const std::string& t) { return SameName(t, name); }); ++n) {
    const std::string suffix = " (" + std::to_string(n) + ")";
    // The stem is cut from base anew in each round, so suffixes do not pile up: " (2)" leaves it
    // 27 characters, " (10)" leaves 26.
    std::string stem(Utf16Prefix(base, kSheetNameChars - suffix.size()));
    while (!stem.empty() && stem.back() == '\'') stem.pop_back();
    name = stem + suffix;
  }
  return name;
}

std::string QuotedSheetName(std::string_view name) {
  std::string quoted = "'";
  for (char c : name) {
    if (c == '\'') quoted += '\'';
    quoted += c;
  }
  return quoted + "'";
}

char* PutDecimalCell(std::string_view text, char* out) {
  const char* p = text.data();
  const char* const end = p + text.size();
  const bool negative = p != end && *p == '-';
  if (negative) ++p;
  const char* intStart = p;
  while (p != end && *p >= '0' && *p <= '9') ++p;
  const char* intEnd = p;
  const char* decStart = p;
  const char* decEnd = p;
  if (p != end && *p == '.') {
    decStart = ++p;
    while (p != end && *p >= '0' && *p <= '9') ++p;
    decEnd = p;
    if (decStart == decEnd) return nullptr;
  }
  if (p != end || (intStart == intEnd && decStart == decEnd)) return nullptr;
  while (intStart != intEnd && *intStart == '0') ++intStart;
  const char* firstDigit = decStart;  // the first significant digit after the point
  // With no integer digits left, zeros right after the point are not significant either: 0.00012
  // counts two digits.
  if (intStart == intEnd)
    while (firstDigit != decEnd && *firstDigit == '0') ++firstDigit;
  // Digits past the fifteenth are not kept by a number cell.
  const std::size_t significant = static_cast<std::size_t>(intEnd - intStart) +
                                  static_cast<std::size_t>(decEnd - (intStart == intEnd ? firstDigit : decStart));
  // Trailing zeros do count, so 1.50 has three digits. A refusal lets the caller keep a longer
  // number as text with all its digits.
  if (significant > 15) return nullptr;
  // A zero loses its sign whatever its decimals: "-0.00" becomes "0.00".
  if (negative && !(intStart == intEnd && firstDigit == decEnd)) *out++ = '-';
  if (intStart == intEnd) {
    *out++ = '0';
  } else {
    std::memcpy(out, intStart, static_cast<std::size_t>(intEnd - intStart));
    out += intEnd - intStart;
  }
  if (decStart != decEnd) {
    *out++ = '.';
    std::memcpy(out, decStart, static_cast<std::size_t>(decEnd - decStart));
    out += decEnd - decStart;
  }
  return out;
}

bool DecimalCellValue(std::string_view text, std::string& value) {
  value.resize(text.size() + 2);
  char* end = PutDecimalCell(text, value.data());
  value.resize(end != nullptr ? static_cast<std::size_t>(end - value.data()) : 0);
  return end != nullptr;
}

}  // namespace rosk::xlsx
