// Reads back a zip archive as the workbook writer makes it: every local
// header, its deflated data and data descriptor checked against the central
// directory, and the parts inflated (zlib).
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace rosk::test {

struct ZipContents {
  std::vector<std::string> names;              // in the archive's order
  std::map<std::string, std::string> parts;    // name -> bytes
  std::string error;                           // empty when the archive is sound
};

ZipContents ReadZip(std::string_view archive);

// The rows of a sheet's XML, each "<row ...>...</row>".
std::vector<std::string> SheetRows(const std::string& sheetXml);
// The cells of a row, each "<c .../>" or "<c ...>...</c>".
std::vector<std::string> RowCells(const std::string& rowXml);
// The text of an inline string cell or the value of a number cell (UTF-8,
// entities and _xHHHH_ escapes left as written).
std::string CellValue(const std::string& cellXml);
// The values of a row's cells by column (by their references where they
// have them, else one after another), at least `width` of them.
std::vector<std::string> RowValues(const std::string& rowXml, std::size_t width = 0);
// An attribute of the element the text starts with, or "" when it has none.
std::string Attribute(std::string_view element, std::string_view name);

}  // namespace rosk::test
