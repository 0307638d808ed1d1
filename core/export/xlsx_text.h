// Text as the parts of a workbook hold it: UTF-8 XML with its escapes, cell
// references, sheet names Excel accepts, and the numbers a cell may hold.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace rosk::xlsx {

// Rows and columns a sheet holds at most.
inline constexpr std::uint32_t kMaxRows = 1048576;
inline constexpr std::uint32_t kMaxColumns = 16384;
// Characters (UTF-16 units) a cell holds at most.
inline constexpr std::size_t kMaxCellChars = 32767;

// UTF-8 text as XML element content or attribute value: & < > and " as
// entities; control characters, which XML cannot hold, and a "_" that would
// read as the start of one of their escapes, as the "_xHHHH_" escapes the
// format gives them. Returns what it wrote to `out`; worst case 7 bytes a byte.
char* PutXmlText(std::string_view utf8, char* out);
void AppendXmlText(std::string_view utf8, std::string& out);
inline constexpr std::size_t kXmlTextGrowth = 7;

// CP932 text as UTF-8 (what does not convert becomes U+FFFD).
std::string Utf8Of(std::string_view cp932);

// UTF-16 units of UTF-8 text.
std::size_t Utf16Length(std::string_view utf8);
// The longest start of UTF-8 text of at most `units` UTF-16 units.
std::string_view Utf16Prefix(std::string_view utf8, std::size_t units);

// Column letters of a 0-based column: 0 "A", 25 "Z", 26 "AA".
std::string ColumnName(std::uint32_t column);
// "B7" for column 1, row 7 (1-based).
std::string CellName(std::uint32_t column, std::uint64_t row);

// A sheet name Excel takes, unlike every name in `taken` (compared without
// case): none of : \ / ? * [ ], no apostrophe at either end, at most 31
// characters, not "History"; "Sheet" when nothing is left; " (2)" and on for
// one already taken. UTF-8.
std::string SheetName(std::string_view wanted, const std::vector<std::string>& taken);
// The name as a formula refers to it: 'Name' with apostrophes doubled.
std::string QuotedSheetName(std::string_view name);

// The value of a number cell for a decimal text ("-00123.40" -> "-123.40"):
// an optional "-", digits, an optional point with digits; false for any
// other text (blanks, signs elsewhere, letters, exponents).
bool DecimalCellValue(std::string_view text, std::string& value);
// The same written at `out` (room for the text's length and one): the end,
// or nullptr for no number.
char* PutDecimalCell(std::string_view text, char* out);

}  // namespace rosk::xlsx
