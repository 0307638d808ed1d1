#include "engine/lex_recognisers.h"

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

bool StartsWithWord(const char* p, const char* word) {
  for (std::size_t i = 0; word[i] != '\0'; ++i)
    if (p[i] == '\0' || ToUpperAscii(p[i]) != word[i]) return false;
  return true;
}

Keyword MatchKeyword(const char* p, bool mhostSize) {
  switch (ToUpperAscii(p[0])) {  // every keyword starts with one of these
    case 'B': case 'C': case 'I': case 'O': case 'P': case 'R': case 'T': case 'V':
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
    if (StartsWithWord(p, row.word) && EndsKeyword(p[n], true))
      return {n, (row.usage == UsageClass::kPacked || mhostSize) ? kTokPackedUsage : kTokBinaryUsage, false};
  }
  for (const KeywordRow& row : kPictureKeywords) {
    std::size_t n = Length(row.word);
    if (StartsWithWord(p, row.word) && EndsKeyword(p[n], row.periodEnds)) return {n, row.kind, true};
  }
  return {0, kTokWord, false};
}

std::size_t MatchSync(const char* p) { return StartsWithWord(p, "SYNC") && EndsKeyword(p[4], true) ? 4 : 0; }

Literal MatchLiteral(const char* p) {
  Literal lit{0, kTokAlnumLiteral, nullptr, 0};
  std::size_t open = 0;
  if (IsQuote(p[0])) {
    open = 1;
  } else if ((ToUpperAscii(p[0]) == 'B' || ToUpperAscii(p[0]) == 'X') && IsQuote(p[1])) {
    open = 2;
    lit.kind = kTokHexLiteral;
  } else if (ToUpperAscii(p[0]) == 'N' && (ToUpperAscii(p[1]) == 'C' || ToUpperAscii(p[1]) == 'A') && IsQuote(p[2])) {
    open = 3;
    lit.kind = kTokNationalLiteral;
  } else {
    return lit;
  }
  const char quote = p[open - 1];
  const char* content = p + open;
  // First choice: a closing quote directly followed by a period (or the end
  // of the text) on this line; else the last quote on the line; else the
  // line's end.
  const char* closing = nullptr;
  const char* lastQuote = nullptr;
  const char* q = content;
  for (; *q != '\0' && *q != '\n'; ++q) {
    if (*q != quote) continue;
    if (q[1] == '.' || q[1] == '\0') {
      closing = q;
      break;
    }
    lastQuote = q;
  }
  if (closing == nullptr) closing = lastQuote;
  const char* end = closing;
  std::size_t consumed;
  if (closing != nullptr) {
    consumed = static_cast<std::size_t>(closing - p) + 1;
  } else {
    end = q;  // line end: the line feed or the text's end
    consumed = static_cast<std::size_t>(q - p);
    if (end > content && end[-1] == '\r' && *end == '\n') --end;
  }
  if (end == content) return lit;  // an empty content is not a literal
  lit.consumed = consumed;
  lit.content = content;
  lit.contentLength = static_cast<std::size_t>(end - content);
  return lit;
}

std::size_t PictureLength(const char* p) {
  std::size_t n = 0;
  for (;; ++n) {
    char c = p[n];
    if (c == '\0' || IsSeparator(c)) break;
    if (c == '.') {
      char d = p[n + 1];
      bool printedPoint = d == '9' || d == '-' || d == 'B' || d == 'Z' || d == '\\' || d == 'b' || d == 'z';
      if (!printedPoint) break;
    }
  }
  return n;
}

std::size_t NumberLength(const char* p) {
  std::size_t n = 0;
  for (;; ++n) {
    char c = p[n];
    if (IsDigit(c) || c == '+' || c == ',' || c == '-') continue;
    if (c == '.' && n > 0 && IsDigit(p[n + 1])) continue;
    break;
  }
  return n;
}

std::size_t WordLength(const char* p) {
  std::size_t n = 0;
  while (p[n] != '\0' && !IsSeparator(p[n]) && p[n] != '.') ++n;
  return n;
}

}  // namespace rosk::lex
