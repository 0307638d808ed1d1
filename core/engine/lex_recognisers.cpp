/*
 * Recognises the pieces of COBOL text at a given position: keywords, literals, pictures, numbers
 * and words. The functions hold no state and do not move the caller's pointer; the matchers and
 * length functions report how many bytes belong to the piece, with 0 meaning no match. They look
 * ahead without a length argument, so the text must be NUL-terminated. MatchLiteral leaves doubled
 * quotes in the content it points to, and UndoubleQuotes makes the reduced copy.
 */
#include "engine/lex_recognisers.h"

#include <cstring>

#include "engine/usage_words.h"
#include "text/cp932.h"

namespace rosk::lex {

namespace {

using cp932::ToUpperAscii;

constexpr bool EndsKeyword(char c, bool periodEnds) { return IsSeparator(c) || (periodEnds && c == '.'); }

struct KeywordRow {
  const char* word;
  TokenKind kind;
  bool periodEnds;  // a "." may directly follow the keyword
  bool picture;
};

// Tried in this order; the usage rows are special-cased for MHostSize below.
constexpr KeywordRow kKeywords[] = {
    {"REDEFINES", kTokRedefines, false, false},
    {"OCCURS", kTokOccurs, false, false},
    {"TIMES", kTokTimesBy, true, false},
    {"INDEXED", kTokIndexed, false, false},
    {"BY", kTokTimesBy, false, false},
    {"VALUES", kTokValue, false, false},
    {"VALUE", kTokValue, false, false},
    {"BIT", kTokBit, true, false},
};

constexpr KeywordRow kPictureKeywords[] = {
    {"PICTURE", kTokPic, false, true},
    {"PIC", kTokPic, false, true},
};

std::size_t Length(const char* s) {
  std::size_t n = 0;
  while (s[n] != '\0') ++n;
  return n;
}

}  // namespace

// Only the text is folded to upper case, so word must be given in capitals. This is a prefix test:
// PIC also matches the start of PICTURE, and callers check the character after it.
bool StartsWithWord(const char* p, const char* word) {
  for (std::size_t i = 0; word[i] != '\0'; ++i)
    if (p[i] == '\0' || ToUpperAscii(p[i]) != word[i]) return false;
  return true;
}

Keyword MatchKeyword(const char* p, bool mhostSize) {
  // A keyword or usage word with another initial would never reach the tables, so adding one means
  // adding its letter here too.
  switch (ToUpperAscii(p[0])) {  // every keyword starts with one of these
    case 'B': case 'C': case 'F': case 'I': case 'O': case 'P': case 'R': case 'T': case 'V':
      break;
    default:
      return {0, kTokWord, false};
  }
  for (const KeywordRow& row : kKeywords) {
    std::size_t n = Length(row.word);
    if (StartsWithWord(p, row.word) && EndsKeyword(p[n], row.periodEnds)) return {n, row.kind, false};
  }
  for (const UsageWord& row : UsageWords()) {
    std::size_t n = Length(row.word);
    if (!StartsWithWord(p, row.word) || !EndsKeyword(p[n], true)) continue;
    // With mhostSize set, rows marked hostPacked change from binary to packed, which later selects
    // a different size formula.
    const bool packed = row.usage == UsageClass::kPacked || row.usage == UsageClass::kUnsignedPacked ||
                        (mhostSize && row.hostPacked);
    return {n, packed ? kTokPackedUsage : kTokBinaryUsage, false};
  }
  for (const KeywordRow& row : kPictureKeywords) {
    std::size_t n = Length(row.word);
    if (StartsWithWord(p, row.word) && EndsKeyword(p[n], row.periodEnds)) return {n, row.kind, true};
  }
  return {0, kTokWord, false};
}

// p[4] is read only after all four letters matched, so the test cannot run past the terminating
// NUL.
std::size_t MatchSync(const char* p) { return StartsWithWord(p, "SYNC") && EndsKeyword(p[4], true) ? 4 : 0; }

// For the content A''B' with a single quote as delimiter, the doubled pair is stepped over and the
// last quote closes: length 4, consumed 5.
LiteralContent ScanLiteralContent(const char* content, char quote) {
  const char* q = content;
  for (; *q != '\0' && *q != '\n'; ++q) {
    if (*q != quote) continue;
    if (q[1] == quote) {
      ++q;
      continue;
    }
    const auto length = static_cast<std::size_t>(q - content);
    return {length, length + 1, true};
  }
  // An unclosed literal ends at the line end. A carriage return before the newline is left out of
  // the length but still consumed: AB, CR, LF gives length 2 and consumed 3.
  const char* end = q;
  if (end > content && end[-1] == '\r' && *end == '\n') --end;
  return {static_cast<std::size_t>(end - content), static_cast<std::size_t>(q - content), false};
}

// Returns the bytes written and adds no NUL. A''B becomes A'B, 3 bytes. Copying stops at the first
// character that does not fit whole, so a double-byte character is never cut in half.
std::size_t UndoubleQuotes(const char* content, std::size_t length, char quote, char* out, std::size_t room) {
  std::size_t n = 0;
  for (std::size_t i = 0; i < length;) {
    std::size_t step = cp932::IsLeadByte(static_cast<unsigned char>(content[i])) && i + 1 < length ? 2 : 1;
    if (n + step > room) break;
    std::memcpy(out + n, content + i, step);
    n += step;
    i += (step == 1 && content[i] == quote && i + 1 < length && content[i + 1] == quote) ? 2 : step;
  }
  return n;
}

// Test consumed, not kind, for a match: an empty literal such as X"" has already set kind, quote
// and content when it is turned down. X"1F" gives consumed 5 and contentLength 2.
Literal MatchLiteral(const char* p) {
  Literal lit{0, kTokAlnumLiteral, '\0', nullptr, 0, false};
  std::size_t open = 0;
  const char first = ToUpperAscii(p[0]);
  if (IsQuote(p[0])) {
    open = 1;
  } else if ((first == 'B' || first == 'X') && IsQuote(p[1])) {
    open = 2;
    lit.kind = kTokHexLiteral;
  } else if ((first == 'N' || first == 'G') && IsQuote(p[1])) {
    open = 2;  // N"..." and G"...": national and double-byte literals without NC
    lit.kind = kTokNationalLiteral;
  } else if (first == 'N' && (ToUpperAscii(p[1]) == 'C' || ToUpperAscii(p[1]) == 'A') && IsQuote(p[2])) {
    open = 3;
    lit.kind = kTokNationalLiteral;
  } else {
    return lit;
  }
  lit.quote = p[open - 1];
  lit.content = p + open;
  const LiteralContent rest = ScanLiteralContent(lit.content, lit.quote);
  if (rest.length == 0) return lit;  // an empty content is not a literal
  lit.consumed = open + rest.consumed;
  lit.contentLength = rest.length;
  lit.open = !rest.closed;
  return lit;
}

// Symbols that may follow a printed decimal point inside a picture.
constexpr bool ContinuesPicture(const char* p) {
  switch (p[0]) {
    case '9': case '-': case '+': case 'B': case 'b': case 'Z': case 'z': case '\\': case '$':
    case '0': case '/': case 'C': case 'c': case 'D': case 'd': case 'E': case 'e': case 'P': case 'p':
      return true;
    case '*':
      return p[1] != '>';  // "*>" opens a comment
    default:
      return false;
  }
}

// A period belongs to the picture only if a picture symbol follows it. In "Z9.99." the first point
// is kept and the last one, which ends the entry, is left: length 5.
std::size_t PictureLength(const char* p) {
  std::size_t n = 0;
  for (;; ++n) {
    char c = p[n];
    if (c == '\0' || IsSeparator(c)) break;
    if (c == '.' && !ContinuesPicture(p + n + 1)) break;
  }
  return n;
}

std::size_t NumberLength(const char* p) {
  std::size_t n = 0;
  for (;; ++n) {
    char c = p[n];
    if (IsDigit(c) || c == '+' || c == '-') continue;
    if (c == ',' && !IsSeparator(p[n + 1])) continue;  // a comma before a blank separates
    if (c == '.' && IsDigit(p[n + 1])) continue;
    // A floating-point literal: 1.5E10, 2.5E-3.
    if ((c == 'E' || c == 'e') && n > 0 && IsDigit(p[n - 1])) {
      const std::size_t sign = (p[n + 1] == '+' || p[n + 1] == '-') ? 1 : 0;
      if (IsDigit(p[n + 1 + sign])) {
        // In 2.5E-3 this moves n from the E to the minus, and the loop's own step then reaches the
        // 3; the whole literal has length 6.
        n += sign;
        continue;
      }
    }
    break;
  }
  return n;
}

// Stops before a period so that it can be read as a token of its own; the result is 0 when the
// text starts with a separator or a period.
std::size_t WordLength(const char* p) {
  std::size_t n = 0;
  while (p[n] != '\0' && !IsSeparator(p[n]) && p[n] != '.') ++n;
  return n;
}

// The special levels repeat the constants of levels.h as plain numbers, so a level added there
// must be added here as well.
bool IsLevelNumber(int value) {
  return (value >= 1 && value <= 49) || value == 66 || value == 77 || value == 78 || value == 88;
}

}  // namespace rosk::lex
