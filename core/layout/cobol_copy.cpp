#include "layout/cobol_copy.h"

#include <algorithm>
#include <cstdio>
#include <string_view>
#include <vector>

#include "text/cp932_match.h"

namespace rosk {

namespace {

constexpr std::string_view kNationalSuffix = " (NC)";
// The name the analysis gives an entry written without one.
constexpr std::string_view kUnnamed = "[No Definition]";
// How far an entry moves left of its level's indentation to stay on one line.
constexpr int kCopyMostPull = 16;

constexpr const char* kFigurativeWords[] = {
    "SPACE", "SPACES", "ZERO", "ZEROS", "ZEROES", "HIGH-VALUE", "HIGH-VALUES", "LOW-VALUE",
    "LOW-VALUES", "QUOTE", "QUOTES", "NULL", "NULLS",
};

bool IsHexDigit(char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f'); }

// A hexadecimal literal's value as the analysis stores it: its digits, a
// blank and the digits' value in parentheses. The digits are given back.
bool IsHexValue(std::string_view value, std::string_view& digits) {
  const std::size_t open = value.rfind(" (");
  if (open == std::string_view::npos || open == 0 || value.back() != ')') return false;
  digits = value.substr(0, open);
  if (!std::all_of(digits.begin(), digits.end(), IsHexDigit)) return false;
  std::uint32_t v = 0;
  for (char c : digits) v = v * 16u + static_cast<std::uint32_t>(c <= '9' ? c - '0' : (c | 0x20) - 'a' + 10);
  return value.substr(open + 2, value.size() - open - 3) == std::to_string(static_cast<std::int32_t>(v));
}

// Digits with an optional sign and decimal point, as a numeric literal has them.
bool IsNumericLiteral(std::string_view value) {
  std::size_t i = value[0] == '+' || value[0] == '-' ? 1 : 0;
  bool digits = false;
  bool point = false;
  for (; i < value.size(); ++i) {
    const char c = value[i];
    if (c >= '0' && c <= '9') {
      digits = true;
    } else if ((c == '.' || c == ',') && !point && i + 1 < value.size()) {
      point = true;
    } else {
      return false;
    }
  }
  return digits;
}

bool IsFigurative(std::string_view value) {
  if (value.size() > 4 && cp932::SameText(value.substr(0, 4), "ALL ", true)) return true;
  for (const char* word : kFigurativeWords)
    if (cp932::SameText(value, word, true)) return true;
  return false;
}

// Whether every `quote` in the text is one of a doubled pair, as inside a
// literal delimited by that quote.
bool QuotesPaired(std::string_view text, char quote, bool& anyPair) {
  anyPair = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (cp932::IsLeadByte(static_cast<unsigned char>(text[i])) && i + 1 < text.size()) {
      ++i;
      continue;
    }
    if (text[i] != quote) continue;
    if (i + 1 >= text.size() || text[i + 1] != quote) return false;
    anyPair = true;
    ++i;
  }
  return true;
}

// The analysis keeps a literal's characters as written between its quotes,
// doubled quotes included: they go back between the quote they stood in.
std::string Quoted(std::string_view content) {
  bool doublePairs = false;
  bool singlePairs = false;
  const bool inDouble = QuotesPaired(content, '"', doublePairs);
  const bool inSingle = QuotesPaired(content, '\'', singlePairs);
  if (inSingle && singlePairs && !(inDouble && doublePairs) && content.find('"') == std::string_view::npos)
    return "'" + std::string(content) + "'";
  if (inDouble) return "\"" + std::string(content) + "\"";
  if (inSingle) return "'" + std::string(content) + "'";
  std::string text = "\"";  // neither fits: double the quotation marks
  for (char c : content) {
    text += c;
    if (c == '"') text += c;
  }
  return text + "\"";
}

void AppendBlanks(std::string& line, int count) { line.append(static_cast<std::size_t>(std::max(count, 0)), ' '); }

int Columns(const std::string& text) { return static_cast<int>(text.size()); }  // a CP932 byte is a column

// The end of the block of the item at i within [i, end): the item and the
// items after it of a greater level.
std::size_t BlockEnd(const ItemAt& at, std::size_t i, std::size_t end) {
  const std::uint32_t level = at(i).Level;
  std::size_t j = i + 1;
  while (j < end && at(j).Level > level) ++j;
  return j;
}

bool InSpan(std::uint32_t spanLevel, std::uint32_t level) {
  if (level == 77) return false;
  if (level == 66) return spanLevel == 1;
  return level > spanLevel;
}

}  // namespace

std::size_t CopySpanEnd(std::size_t count, const ItemAt& at, std::size_t first) {
  if (first >= count) return count;
  const std::uint32_t level = at(first).Level;
  std::size_t i = first + 1;
  while (i < count && InSpan(level, at(i).Level)) ++i;
  return i;
}

std::string CobolLiteral(const CBLITEM& item) {
  const std::string_view value(item.Value);
  if (value.empty()) return {};
  std::string_view digits;
  if (IsHexValue(value, digits)) return "X\"" + std::string(digits) + "\"";
  if (value.size() > kNationalSuffix.size() && value.substr(value.size() - kNationalSuffix.size()) == kNationalSuffix)
    return "NC" + Quoted(value.substr(0, value.size() - kNationalSuffix.size()));
  if (IsFigurative(value)) return std::string(value);
  if ((item.TypeFlags & kFlagNumeric) != 0 && IsNumericLiteral(value)) return std::string(value);
  return Quoted(value);
}

std::string CobolEntry(const CBLITEM& item, int seqLength, int fallbackIndent, int* usedIndent) {
  const int sequence = std::max(seqLength, 0);
  const int areaA = sequence + 1;  // blanks before the level number's column
  const int areaB = sequence + 5;
  // Lines are kept to column 72 only where a fixed-format line has room.
  const bool wrap = areaB + 20 <= kCopyLastColumn;

  char number[16];
  std::snprintf(number, sizeof number, "%02u ", item.Level);
  std::vector<std::string> pieces;
  // An entry written without a name is analysed to that name again.
  pieces.push_back(std::string_view(item.Descriptor) == kUnnamed ? std::string(number, 2)
                                                                   : number + std::string(item.Descriptor));
  // REDEFINES must follow the name directly.
  if (item.HasRedefines && item.Redefines[0] != '\0') pieces.push_back(std::string("REDEFINES ") + item.Redefines);
  if (item.TypeDef[0] != '\0') pieces.push_back(std::string("PIC ") + item.TypeDef);
  if (item.HasOccurs) {
    pieces.push_back("OCCURS " + std::to_string(item.OccursCount) + " TIMES");
    if (item.OccursIndexed[0] != '\0') pieces.push_back(std::string("INDEXED BY ") + item.OccursIndexed);
  }
  if (item.UsageKind != kUsageDisplay && item.Compress[0] != '\0') pieces.emplace_back(item.Compress);
  if (const std::string literal = CobolLiteral(item); !literal.empty()) pieces.push_back("VALUE " + literal);
  if (item.ValueEx[0] != '\0') pieces.emplace_back(item.ValueEx);
  pieces.back() += '.';

  std::string text;
  std::string line;
  int indent = std::min(sequence + static_cast<int>(std::min<std::uint32_t>(item.Level, 99)), kCopyIndentMax);
  if (wrap) {
    // An entry that would pass column 72 moves left a little when that keeps
    // it on one line (the deep levels, 88 above all); else its clauses go on
    // in further lines. A name too long for its column moves as far as needed.
    int oneLine = -1;
    for (const std::string& piece : pieces) oneLine += 1 + Columns(piece);
    if (indent + oneLine > kCopyLastColumn) {
      if (fallbackIndent >= areaA && fallbackIndent + oneLine <= kCopyLastColumn)
        indent = fallbackIndent;
      else if (kCopyLastColumn - oneLine >= std::max(areaB, indent - kCopyMostPull))
        indent = kCopyLastColumn - oneLine;
      else if (indent + Columns(pieces[0]) > kCopyLastColumn)
        indent = std::max(areaA, kCopyLastColumn - Columns(pieces[0]));
    }
  }
  if (usedIndent != nullptr) *usedIndent = indent;
  AppendBlanks(line, indent);
  line += pieces[0];
  // A piece that does not fit goes on in a line of its own, indented under
  // the name as far as it fits.
  auto add = [&](const std::string& piece) {
    if (!wrap || Columns(line) + 1 + Columns(piece) <= kCopyLastColumn) {
      line += ' ';
      line += piece;
      return;
    }
    text += line + "\r\n";
    line.clear();
    AppendBlanks(line, std::max(areaB, std::min(indent + 4, kCopyLastColumn - Columns(piece))));
    line += piece;
  };
  for (std::size_t p = 1; p < pieces.size(); ++p) add(pieces[p]);
  if (item.Comment[0] != '\0') add(std::string("*> ") + item.Comment);
  return text + line + "\r\n";
}

CobolCopy CopyAsCobolText(std::size_t count, const ItemAt& at, std::size_t first, int seqLength,
                          std::size_t maxBytes) {
  CobolCopy copy;
  if (first >= count) return copy;
  const std::size_t end = CopySpanEnd(count, at, first);
  // The copies of an OCCURS entry's block follow the block, at the entry's
  // level: where the walk reaches a block's end it goes on after its copies.
  struct Skip {
    std::size_t blockEnd;
    std::size_t copiesEnd;
  };
  std::vector<Skip> skips;
  // Condition names go under the item before them when their own level
  // would take them past column 72; 66 and 77 entries to the record's column.
  int itemIndent = -1;
  std::size_t i = first;
  for (;;) {
    while (!skips.empty() && i == skips.back().blockEnd) {
      i = skips.back().copiesEnd;
      skips.pop_back();
    }
    if (i >= end) break;
    const CBLITEM& item = at(i);
    const bool independent = item.Level == 66 || item.Level == 77;
    const int fallback = item.Level == 88 ? (itemIndent >= 0 ? itemIndent + 4 : -1)
                         : independent    ? std::max(seqLength, 0) + 1
                                          : -1;
    int indent = 0;
    const std::string entry = CobolEntry(item, seqLength, fallback, &indent);
    if (item.Level != 88 && !independent) itemIndent = indent;
    if (maxBytes > 0 && copy.text.size() + entry.size() > maxBytes) {
      copy.cut = true;
      break;
    }
    copy.text += entry;
    ++copy.entries;
    if (item.HasOccurs && item.OccursCount > 1) {
      const std::size_t blockEnd = BlockEnd(at, i, end);
      std::size_t copiesEnd = blockEnd;
      for (std::int32_t k = 1; k < item.OccursCount && copiesEnd < end; ++k) {
        const CBLITEM& next = at(copiesEnd);
        if (next.Level != item.Level || next.OccursGroup != item.OccursGroup || next.HasOccurs != 0 ||
            next.OccursIndex != k)
          break;
        copiesEnd = BlockEnd(at, copiesEnd, end);
      }
      if (copiesEnd > blockEnd) skips.push_back(Skip{blockEnd, copiesEnd});
    }
    ++i;
  }
  return copy;
}

}  // namespace rosk
