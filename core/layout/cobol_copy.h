// An item and everything subordinate to it as COBOL data description
// entries, rebuilt from the analysed items so that the text, analysed again,
// gives the same layout: repeated items are written once with their OCCURS
// clause, literals in the form their kind needs, and no code past column 72.
#pragma once

#include <cstddef>
#include <string>

#include "engine/cbl_records.h"
#include "layout/layout_search.h"

namespace rosk {

// What the clipboard takes at most.
inline constexpr std::size_t kCopyTextBytes = 65535;
inline constexpr int kCopyIndentMax = 63;
// The last column of code in a fixed-format line.
inline constexpr int kCopyLastColumn = 72;

// The end (one past the last index) of the span of the item at `first`: the
// item and the items after it that stand below it (a 66 below its record
// only, a 77 with its condition names, a 78 alone).
std::size_t CopySpanEnd(std::size_t count, const ItemAt& at, std::size_t first);

// The literals of an item's VALUE clause as the source needs them written: a
// number bare, hexadecimal and national literals with their prefix, any
// other text between quotes, a condition name's values and ranges each in
// its item's class. Empty without a value.
std::string CobolLiteral(const CBLITEM& item);

// One entry, its lines ended by CR LF: indentation by level, level and name,
// REDEFINES, PICTURE, OCCURS and INDEXED BY, usage, SYNC, VALUE, sign or RENAMES phrase,
// period and comment. An entry that its level's indentation would take past
// column 72 is indented by `fallbackIndent` when it fits there (the copy
// puts condition names under their item that way), else moved left or
// continued in further lines. `indent` gets the indentation used.
std::string CobolEntry(const CBLITEM& item, int seqLength, int fallbackIndent = -1, int* indent = nullptr);

struct CobolCopy {
  std::string text;
  int entries = 0;
  bool cut = false;  // entries were left out to stay within the byte limit
};

// The entries of the span of the item at `first`. The copies that the
// analysis made for further occurrences are not written: the OCCURS entry
// stands for them. With maxBytes above 0 the text holds the whole entries
// that fit in that many bytes.
CobolCopy CopyAsCobolText(std::size_t count, const ItemAt& at, std::size_t first, int seqLength,
                          std::size_t maxBytes);

}  // namespace rosk
