#include "layout/cobol_copy.h"

#include <algorithm>
#include <cstdio>
#include <string_view>
#include <vector>

#include "engine/levels.h"
#include "text/cp932_match.h"

namespace rosk {

namespace {

constexpr std::string_view kNationalSuffix = " (NC)";
// The name the analysis gives an entry written without one.
constexpr std::string_view kUnnamed = "[No Definition]";
// How far an entry moves left of its level's indentation to stay on one line.
constexpr int kCopyMostPull = 16;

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

// The analysis keeps a literal's characters with its quotes undoubled: put
// between apostrophes when it holds quotation marks and no apostrophe, else
// between quotation marks, doubled inside. Neither mark is ever the trail
// byte of a double-byte character.
std::string Quoted(std::string_view content) {
  const char quote =
      content.find('"') != std::string_view::npos && content.find('\'') == std::string_view::npos ? '\'' : '"';
  std::string text(1, quote);
  for (char c : content) {
    text += c;
    if (c == quote) text += c;
  }
  return text + quote;
}

std::string LiteralOf(std::string_view value, bool numeric) {
  std::string_view digits;
  if (IsHexValue(value, digits)) return "X\"" + std::string(digits) + "\"";
  if (value.size() > kNationalSuffix.size() && value.substr(value.size() - kNationalSuffix.size()) == kNationalSuffix)
    return "NC" + Quoted(value.substr(0, value.size() - kNationalSuffix.size()));
  if (numeric && IsNumericLiteral(value)) return std::string(value);
  return Quoted(value);
}

// The literals of a condition name's values as the analysis lists them,
// "A, B THRU D", each with THRU before it where it ends a range.
std::vector<std::string> ConditionLiterals(std::string_view values, bool numeric) {
  constexpr std::string_view kNext = ", ";
  constexpr std::string_view kThru = " THRU ";
  std::vector<std::string> literals;
  bool thru = false;
  for (;;) {
    const std::size_t next = values.find(kNext);
    const std::size_t range = values.find(kThru);
    const std::size_t end = std::min(next, range);
    // A figurative constant in the list left no text.
    if (end != 0) literals.push_back((thru ? "THRU " : "") + LiteralOf(values.substr(0, end), numeric));
    if (end == std::string_view::npos) return literals;
    thru = end == range;
    values.remove_prefix(end + (thru ? kThru : kNext).size());
  }
}

// The literals of an item's VALUE clause. A constant's number is a number;
// a condition name's values are of its item's class.
std::vector<std::string> ValueLiterals(const CBLITEM& item) {
  if (item.Value[0] == '\0') return {};
  const bool numeric = (item.TypeFlags & kFlagNumeric) != 0 || item.Level == kLevelConstant;
  if (item.Level == kLevelCondition) return ConditionLiterals(item.Value, numeric);
  return {LiteralOf(item.Value, numeric)};
}

void AppendBlanks(std::string& line, int count) { line.append(static_cast<std::size_t>(std::max(count, 0)), ' '); }

int Columns(const std::string& text) { return static_cast<int>(text.size()); }  // a CP932 byte is a column

// The end of the block of the item at i within [i, end): the item and the
// items after it of a greater level.
std::size_t BlockEnd(const ItemAt& at, std::size_t i, std::size_t end) {
  const std::uint32_t level = StructuralLevel(at(i));
  std::size_t j = i + 1;
  while (j < end && StructuralLevel(at(j)) > level) ++j;
  return j;
}

// 66, 77 and 78 entries start in area A whatever their number.
bool StandsAlone(std::uint32_t level) {
  return level == kLevelRenames || level == kLevelIndependent || level == kLevelConstant;
}

}  // namespace

std::size_t CopySpanEnd(std::size_t count, const ItemAt& at, std::size_t first) {
  return first >= count ? count : BlockEnd(at, first, count);
}

std::string CobolLiteral(const CBLITEM& item) {
  std::string text;
  for (const std::string& literal : ValueLiterals(item)) text += (text.empty() ? "" : " ") + literal;
  return text;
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
  if ((item.TypeFlags & kFlagSynchronized) != 0) pieces.emplace_back("SYNC");
  // Each of a condition name's values is a piece of its own, so that a long
  // list goes on in further lines.
  if (std::vector<std::string> literals = ValueLiterals(item); !literals.empty()) {
    literals.front().insert(0, "VALUE ");
    pieces.insert(pieces.end(), literals.begin(), literals.end());
  }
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
  // would take them past column 72; 66, 77 and 78 entries to the record's
  // column. A condition name's values take its item's class.
  int itemIndent = -1;
  std::size_t variable = first;
  while (variable > 0 && at(variable).Level == kLevelCondition) --variable;
  std::uint32_t variableClass = at(variable).TypeFlags & kFlagNumeric;
  CBLITEM condition{};
  auto place = [&](const CBLITEM& item, int* indent) {
    const int fallback = item.Level == kLevelCondition ? (itemIndent >= 0 ? itemIndent + 4 : -1)
                         : StandsAlone(item.Level)     ? std::max(seqLength, 0) + 1
                                                       : -1;
    return CobolEntry(item, seqLength, fallback, indent);
  };
  if (variable != first) place(at(variable), &itemIndent);  // a condition name alone goes where it would under its item
  std::size_t i = first;
  for (;;) {
    while (!skips.empty() && i == skips.back().blockEnd) {
      i = skips.back().copiesEnd;
      skips.pop_back();
    }
    if (i >= end) break;
    const CBLITEM* entryItem = &at(i);
    if (entryItem->Level == kLevelCondition) {
      condition = *entryItem;
      condition.TypeFlags |= variableClass;
      entryItem = &condition;
    } else {
      variableClass = entryItem->TypeFlags & kFlagNumeric;
    }
    const CBLITEM& item = *entryItem;
    int indent = 0;
    const std::string entry = place(item, &indent);
    if (item.Level != kLevelCondition) itemIndent = indent;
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
