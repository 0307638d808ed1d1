// Recognisers for the clauses of a data description entry. Each looks at the
// prepared text at p (NUL-terminated, so look-ahead stops at the end) and
// tells how many bytes it would consume; 0 means it does not apply.
#pragma once

#include <cstddef>
#include <cstdint>

#include "engine/cbl_records.h"

namespace rosk::lex {

constexpr bool IsSeparator(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }
constexpr bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\x1a'; }
constexpr bool IsDigit(char c) { return c >= '0' && c <= '9'; }
constexpr bool IsLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
constexpr bool IsQuote(char c) { return c == '"' || c == '\''; }

// Letters match in either case, everything else exactly. `word` is upper case.
bool StartsWithWord(const char* p, const char* word);

struct Keyword {
  std::size_t consumed;
  TokenKind kind;
  bool expectsPicture;
};

// REDEFINES, OCCURS, TIMES, INDEXED, BY, VALUE(S), BIT, the usage words and
// PIC / PICTURE, in that order. The SIGN phrase has its own recogniser.
Keyword MatchKeyword(const char* p, bool mhostSize);

// SYNC (a separate rule after the word rule).
std::size_t MatchSync(const char* p);

struct Literal {
  std::size_t consumed;  // 0: not a literal
  TokenKind kind;
  const char* content;
  std::size_t contentLength;
};

// A literal never runs past the end of its line.
Literal MatchLiteral(const char* p);

// Picture character-string at p (p is not a separator). Returns its length.
std::size_t PictureLength(const char* p);

// Run of a number: digits, '+', ',', '-', and a '.' directly followed by a digit.
std::size_t NumberLength(const char* p);

// A word: runs to the first separator or '.'.
std::size_t WordLength(const char* p);

}  // namespace rosk::lex
