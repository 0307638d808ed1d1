// An Excel workbook (Office Open XML, .xlsx) written front to back: sheets
// one after another, each streamed through deflate as its rows come, so a
// sheet of a million rows takes no more memory than one of ten. The parts:
// [Content_Types].xml, _rels/.rels, xl/workbook.xml with its relationships,
// xl/styles.xml and xl/worksheets/sheetN.xml (frozen header row, column
// widths, autofilter, row outline, print settings). Strings are inline, so
// nothing grows with the rows. Callers write the rows' XML themselves
// (see XlsxRow for the small sheets).
//
// A sheet is written whole before the next begins; a caller that fills
// several at once (one per record type) writes each to a spool first.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "export/export_writers.h"
#include "export/xlsx_text.h"

namespace rosk {

class ZipWriter;

enum class XlsxFill : std::uint8_t {
  kNone,
  kHeader,   // the column headings
  kGroup,    // a group item's row of the layout
  kInvalid,  // a value that could not be read from the record: red
  kNoted,    // a value whose text met characters it cannot show: yellow
};

struct XlsxStyle {
  bool bold = false;
  XlsxFill fill = XlsxFill::kNone;
  int decimals = -1;  // 0 or more: a number shown with that many decimals
  bool text = false;  // the text format "@": what is typed in stays text
  int indent = 0;     // steps of indentation
  bool center = false;
  bool border = false;
  bool wrap = false;
  bool operator==(const XlsxStyle&) const = default;
};

struct XlsxSheetSetup {
  std::string name;            // UTF-8 as wanted; made one Excel takes, unlike the others
  std::vector<double> widths;  // per column, in characters
  std::uint32_t frozenRows = 1;
  bool outline = false;   // rows grouped under the row above them (a group item's)
  int outlineLevels = 0;  // the deepest outline level of the rows
};

struct XlsxSheetEnd {
  std::uint64_t rows = 0;  // rows written, the heading included
  std::uint32_t columns = 0;
  bool autoFilter = true;  // over the heading and the rows under it
};

class XlsxWorkbook {
 public:
  explicit XlsxWorkbook(IExportOutput& out);
  ~XlsxWorkbook();
  XlsxWorkbook(const XlsxWorkbook&) = delete;
  XlsxWorkbook& operator=(const XlsxWorkbook&) = delete;

  // The style's index for the cells' s attribute; 0 is the plain one.
  int Style(const XlsxStyle& style);

  bool BeginSheet(const XlsxSheetSetup& setup);
  // Rows of the open sheet: <row> elements.
  bool Write(std::string_view xml);
  // Bytes of XML the open sheet holds so far.
  std::uint64_t SheetBytes() const { return sheetBytes_; }
  bool EndSheet(const XlsxSheetEnd& end);
  // The workbook, the styles and the zip directory; at least one sheet.
  bool Finish();

  std::size_t SheetCount() const { return sheets_.size(); }
  // The name the open or last sheet got.
  const std::string& SheetName() const { return sheets_.back().name; }
  bool Failed() const;

 private:
  struct Sheet {
    std::string name;
    std::uint64_t rows = 0;
    std::uint32_t columns = 0;
    bool autoFilter = false;
  };
  bool Flush();
  bool Part(const char* name, const std::string& xml);
  std::string StylesXml() const;
  std::string WorkbookXml() const;

  std::unique_ptr<ZipWriter> zip_;
  std::vector<XlsxStyle> styles_;
  std::vector<Sheet> sheets_;
  std::string buffer_;
  std::uint64_t sheetBytes_ = 0;
  bool open_ = false;
};

// One row of a small sheet, cells from column A on, with their references.
class XlsxRow {
 public:
  // <row r="n"> with the row's style and outline level (0: none).
  XlsxRow(std::string& xml, std::uint64_t row, int style = 0, int outlineLevel = 0);
  void Text(std::string_view utf8, int style = 0);
  void Cp932(std::string_view text, int style = 0) { Text(xlsx::Utf8Of(text), style); }
  // A number cell from a decimal text; a text cell when it is no number.
  void Number(std::string_view decimal, int style = 0);
  void Number(std::int64_t value, int style = 0);
  void Empty(int style = 0);
  void End();

 private:
  void Open(int style, const char* type);

  std::string& xml_;
  std::uint64_t row_;
  std::uint32_t column_ = 0;
};

}  // namespace rosk
