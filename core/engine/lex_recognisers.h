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
  char quote;
  const char* content;        // as written: a doubled quote stands for one
  std::size_t contentLength;
  bool open;  // no closing quote on the line: a continuation line may carry it on
};

// A literal ends at the first quote of its kind that is not doubled, and
// never runs past the end of its line.
Literal MatchLiteral(const char* p);

// The content of a literal from `content` on, up to its closing quote or
// the line's end (a carriage return before the line feed is not content).
struct LiteralContent {
  std::size_t length;    // content bytes as written
  std::size_t consumed;  // content and, when closed, the closing quote
  bool closed;
};
LiteralContent ScanLiteralContent(const char* content, char quote);

// Copies literal content with each doubled quote made one; cut on a
// character boundary when `room` bytes are not enough. Returns the bytes stored.
std::size_t UndoubleQuotes(const char* content, std::size_t length, char quote, char* out, std::size_t room);

// Picture character-string at p (p is not a separator). Returns its length.
std::size_t PictureLength(const char* p);

// Run of a number: digits, '+', '-', a ',' not followed by a separator, and a
// '.' directly followed by a digit (.5 is a number).
std::size_t NumberLength(const char* p);

// A word: runs to the first separator or '.'.
std::size_t WordLength(const char* p);

// Level numbers a data description entry may start with: 01-49, 66, 77, 78, 88.
bool IsLevelNumber(int value);

}  // namespace rosk::lex
