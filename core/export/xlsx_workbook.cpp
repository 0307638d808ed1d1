/*
 * Builds an .xlsx package by passing XML to a zip writer, one part after another. BeginSheet opens
 * a worksheet part and writes what precedes the rows, Write gathers row XML and hands it on once
 * 256 KiB have collected, and EndSheet closes the part; one sheet is open at a time. Styles and
 * sheet facts stay in memory meanwhile, because the parts that Finish writes last depend on them.
 * Write failures stick in the zip writer, so a caller can also ask Failed later. XlsxRow only
 * appends cells to a string, which can then be given to Write.
 */
#include "export/xlsx_workbook.h"

#include <algorithm>
#include <cstdio>

#include "export/zip_writer.h"

namespace rosk {

namespace {

constexpr const char* kXmlHead = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\r\n";
constexpr const char* kMain = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
constexpr const char* kRelations = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
constexpr const char* kPackageRelations = "http://schemas.openxmlformats.org/package/2006/relationships";
constexpr std::size_t kFlushBytes = std::size_t{1} << 18;
constexpr int kFirstCustomFormat = 164;  // ids below are the built-in formats
constexpr int kTextFormat = 49;          // "@"

// The font of every cell: the one Japanese Excel starts with.
std::string FontName() {
  // A char8_t literal is UTF-8 whatever character set the program is built with; sizeof less one
  // drops the terminator.
  static const char8_t kName[] = u8"游ゴシック";
  return std::string(reinterpret_cast<const char*>(kName), sizeof kName - 1);
}

struct FillColours {
  const char* fill;  // ARGB
  const char* font;  // ARGB, or nullptr for the plain colour
};

FillColours ColoursOf(XlsxFill fill) {
  switch (fill) {
    case XlsxFill::kHeader:
      return {"FFBDD7EE", nullptr};
    case XlsxFill::kGroup:
      return {"FFDDEBF7", nullptr};
    case XlsxFill::kInvalid:
      return {"FFFFC7CE", "FF9C0006"};
    case XlsxFill::kNoted:
      return {"FFFFEB9C", "FF9C5700"};
    case XlsxFill::kNone:
      break;
  }
  return {nullptr, nullptr};
}

// Fonts: plain and bold, in each fill's font colour.
int FontIndex(const XlsxStyle& s) {
  // The result is the font's place in StylesXml, which writes plain and then bold for each colour
  // in this same order: bold on a kNoted fill gives 2 * 2 + 1 = 5. The two have to change
  // together.
  int colour = 0;
  if (s.fill == XlsxFill::kInvalid) colour = 1;
  if (s.fill == XlsxFill::kNoted) colour = 2;
  return colour * 2 + (s.bold ? 1 : 0);
}

std::string DecimalFormat(int decimals) { return decimals == 0 ? "0" : "0." + std::string(static_cast<std::size_t>(decimals), '0'); }

std::string Attr(const char* name, const std::string& value) {
  std::string s = " ";
  s += name;
  s += "=\"";
  xlsx::AppendXmlText(value, s);
  s += '"';
  return s;
}

std::string Width(double width) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f", width);
  return text;
}

}  // namespace

XlsxWorkbook::XlsxWorkbook(IExportOutput& out) : zip_(std::make_unique<ZipWriter>(out)) {
  // Index 0 has to be the plain style: XlsxRow leaves out the s attribute for it, and a cell
  // without one takes entry 0 of cellXfs.
  styles_.push_back(XlsxStyle{});
}

// Defined here, where ZipWriter is a complete type, as the deleter of unique_ptr needs.
XlsxWorkbook::~XlsxWorkbook() = default;

bool XlsxWorkbook::Failed() const { return zip_->Failed(); }

int XlsxWorkbook::Style(const XlsxStyle& style) {
  const auto found = std::find(styles_.begin(), styles_.end(), style);
  // Equal styles share one index, and entries are not moved or removed, so an index stays valid
  // for cells already written. The styles part is made in Finish, so new ones may be added until
  // then.
  if (found != styles_.end()) return static_cast<int>(found - styles_.begin());
  styles_.push_back(style);
  return static_cast<int>(styles_.size() - 1);
}

bool XlsxWorkbook::Part(const char* name, const std::string& xml) {
  return zip_->BeginEntry(name) && zip_->Write(xml) && zip_->EndEntry();
}

bool XlsxWorkbook::Flush() {
  const bool ok = buffer_.empty() || zip_->Write(buffer_);
  // The buffer is emptied even when the write failed; the zip writer keeps the failure and Failed
  // reports it.
  buffer_.clear();
  return ok;
}

bool XlsxWorkbook::BeginSheet(const XlsxSheetSetup& setup) {
  if (open_ || Failed()) return false;
  std::vector<std::string> taken;
  for (const Sheet& s : sheets_) taken.push_back(s.name);
  // The entry goes in before the part is opened because the new count numbers the part: the first
  // sheet is sheet1.xml, the same number that Finish puts in its relationships.
  sheets_.push_back({xlsx::SheetName(setup.name, taken)});
  const std::string part = "xl/worksheets/sheet" + std::to_string(sheets_.size()) + ".xml";
  if (!zip_->BeginEntry(part)) return false;
  open_ = true;
  sheetBytes_ = 0;

  // The format fixes the order of a worksheet's children: sheetPr, sheetViews, sheetFormatPr,
  // cols, sheetData, then what EndSheet adds. A new element has to go in at its own place.
  std::string xml = kXmlHead;
  xml += "<worksheet xmlns=\"" + std::string(kMain) + "\" xmlns:r=\"" + kRelations + "\">";
  xml += "<sheetPr>";
  // The outline's buttons sit on the group's row, which comes before its members.
  if (setup.outline) xml += "<outlinePr summaryBelow=\"0\"/>";
  // fitToPage makes the fitToWidth and fitToHeight written by EndSheet take effect.
  xml += "<pageSetUpPr fitToPage=\"1\"/></sheetPr>";
  xml += "<sheetViews><sheetView workbookViewId=\"0\"";
  if (sheets_.size() == 1) xml += " tabSelected=\"1\"";
  xml += ">";
  if (setup.frozenRows > 0) {
    const std::string top = "A" + std::to_string(setup.frozenRows + 1);
    xml += "<pane ySplit=\"" + std::to_string(setup.frozenRows) + "\" topLeftCell=\"" + top +
           "\" activePane=\"bottomLeft\" state=\"frozen\"/><selection pane=\"bottomLeft\" activeCell=\"" + top +
           "\" sqref=\"" + top + "\"/>";
  }
  xml += "</sheetView></sheetViews>";
  xml += "<sheetFormatPr defaultRowHeight=\"18.75\"";
  // The format takes outline levels up to 7; XlsxRow caps each row the same way.
  if (setup.outlineLevels > 0) xml += " outlineLevelRow=\"" + std::to_string(std::min(setup.outlineLevels, 7)) + "\"";
  xml += "/>";
  if (!setup.widths.empty()) {
    xml += "<cols>";
    // Columns count from 1 in the file, and widths past the last column a sheet can have are
    // dropped.
    for (std::size_t c = 0; c < setup.widths.size() && c < xlsx::kMaxColumns; ++c) {
      const std::string n = std::to_string(c + 1);
      xml += "<col min=\"" + n + "\" max=\"" + n + "\" width=\"" + Width(setup.widths[c]) + "\" customWidth=\"1\"/>";
    }
    xml += "</cols>";
  }
  xml += "<sheetData>";
  return Write(xml);
}

bool XlsxWorkbook::Write(std::string_view xml) {
  if (!open_) return false;
  sheetBytes_ += xml.size();
  buffer_.append(xml);
  // True may mean only that the text was taken: below kFlushBytes nothing reaches the zip writer,
  // so an output error shows at a later call.
  return buffer_.size() < kFlushBytes || Flush();
}

bool XlsxWorkbook::EndSheet(const XlsxSheetEnd& end) {
  if (!open_) return false;
  Sheet& sheet = sheets_.back();
  sheet.rows = end.rows;
  sheet.columns = std::min(end.columns, xlsx::kMaxColumns);
  // A filter needs a row and a column. The test also keeps columns - 1 from wrapping at zero, here
  // and in WorkbookXml. Five columns and 100 rows give A1:E100.
  sheet.autoFilter = end.autoFilter && sheet.columns > 0 && end.rows > 0;
  std::string xml = "</sheetData>";
  if (sheet.autoFilter)
    xml += "<autoFilter ref=\"A1:" + xlsx::CellName(sheet.columns - 1, std::max<std::uint64_t>(end.rows, 1)) + "\"/>";
  xml += "<pageMargins left=\"0.4\" right=\"0.4\" top=\"0.75\" bottom=\"0.75\" header=\"0.3\" footer=\"0.3\"/>";
  // A4 across, as wide as one page; as many pages down as it takes.
  xml += "<pageSetup paperSize=\"9\" orientation=\"landscape\" fitToWidth=\"1\" fitToHeight=\"0\"/>";
  // The codes put the file name at the top left, the sheet name at the top right, and the page
  // number and page count at the bottom centre.
  xml += "<headerFooter><oddHeader>&amp;L&amp;F&amp;R&amp;A</oddHeader><oddFooter>&amp;C&amp;P / &amp;N</oddFooter></headerFooter>";
  // Codes and keys are text on purpose: no warning triangle on every cell.
  xml += "<ignoredErrors><ignoredError sqref=\"A1:XFD1048576\" numberStoredAsText=\"1\"/></ignoredErrors>";
  xml += "</worksheet>";
  // The tail goes through Write, which needs open_ still set. Flush has to come before EndEntry,
  // or the buffered rest would land in the next part.
  const bool ok = Write(xml) && Flush() && zip_->EndEntry();
  open_ = false;
  return ok;
}

std::string XlsxWorkbook::StylesXml() const {
  // Each different number of decimals gets one format, numbered by its place here: styles with 2
  // and then 0 decimals give the ids 164 and 165.
  std::vector<int> formats;  // decimals with a format of their own
  for (const XlsxStyle& s : styles_)
    if (s.decimals >= 0 && std::find(formats.begin(), formats.end(), s.decimals) == formats.end())
      formats.push_back(s.decimals);
  std::vector<XlsxFill> fills = {XlsxFill::kNone};
  for (const XlsxStyle& s : styles_)
    if (std::find(fills.begin(), fills.end(), s.fill) == fills.end()) fills.push_back(s.fill);

  std::string xml = kXmlHead;
  xml += "<styleSheet xmlns=\"" + std::string(kMain) + "\">";
  if (!formats.empty()) {
    xml += "<numFmts count=\"" + std::to_string(formats.size()) + "\">";
    for (std::size_t k = 0; k < formats.size(); ++k)
      xml += "<numFmt numFmtId=\"" + std::to_string(kFirstCustomFormat + static_cast<int>(k)) + "\"" +
             Attr("formatCode", DecimalFormat(formats[k])) + "/>";
    xml += "</numFmts>";
  }
  xml += "<fonts count=\"6\">";
  const char* fontColours[] = {nullptr, ColoursOf(XlsxFill::kInvalid).font, ColoursOf(XlsxFill::kNoted).font};
  for (const char* colour : fontColours)
    for (bool bold : {false, true}) {
      xml += "<font>";
      if (bold) xml += "<b/>";
      xml += "<sz val=\"11\"/>";
      if (colour != nullptr) xml += "<color rgb=\"" + std::string(colour) + "\"/>";
      xml += "<name" + Attr("val", FontName()) + "/><family val=\"3\"/><charset val=\"128\"/></font>";
    }
  xml += "</fonts>";
  // The first two fills are the ones Excel reserves.
  xml += "<fills count=\"" + std::to_string(fills.size() + 1) + "\">";
  // The solid fills therefore start at id 2: fills[1] is fill 2, so a cell's fill id below is 1
  // plus its place, and the count is the size plus one.
  xml += "<fill><patternFill patternType=\"none\"/></fill><fill><patternFill patternType=\"gray125\"/></fill>";
  for (std::size_t k = 1; k < fills.size(); ++k)
    xml += "<fill><patternFill patternType=\"solid\"><fgColor rgb=\"" + std::string(ColoursOf(fills[k]).fill) +
           "\"/><bgColor indexed=\"64\"/></patternFill></fill>";
  xml += "</fills>";
  // Border 0 has no lines and border 1 thin ones on four sides; s.border picks between the two.
  xml += "<borders count=\"2\"><border><left/><right/><top/><bottom/><diagonal/></border>";
  xml += "<border>";
  for (const char* side : {"left", "right", "top", "bottom"})
    xml += "<" + std::string(side) + " style=\"thin\"><color rgb=\"FF8EA9DB\"/></" + side + ">";
  xml += "<diagonal/></border></borders>";
  xml += "<cellStyleXfs count=\"1\"><xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" borderId=\"0\"/></cellStyleXfs>";
  xml += "<cellXfs count=\"" + std::to_string(styles_.size()) + "\">";
  // The entries follow styles_ one for one, so the index that Style returned is the number of the
  // xf.
  for (const XlsxStyle& s : styles_) {
    int format = 0;
    // Decimals win over the text format when a style sets both.
    if (s.decimals >= 0)
      format = kFirstCustomFormat + static_cast<int>(std::find(formats.begin(), formats.end(), s.decimals) - formats.begin());
    else if (s.text)
      format = kTextFormat;
    const int fill = s.fill == XlsxFill::kNone
                         ? 0
                         : 1 + static_cast<int>(std::find(fills.begin(), fills.end(), s.fill) - fills.begin());
    xml += "<xf numFmtId=\"" + std::to_string(format) + "\" fontId=\"" + std::to_string(FontIndex(s)) + "\" fillId=\"" +
           std::to_string(fill) + "\" borderId=\"" + (s.border ? "1" : "0") + "\" xfId=\"0\"";
    if (format != 0) xml += " applyNumberFormat=\"1\"";
    if (FontIndex(s) != 0) xml += " applyFont=\"1\"";
    if (fill != 0) xml += " applyFill=\"1\"";
    if (s.border) xml += " applyBorder=\"1\"";
    const bool aligned = s.indent > 0 || s.center || s.wrap;
    if (!aligned) {
      xml += "/>";
      continue;
    }
    xml += " applyAlignment=\"1\"><alignment";
    if (s.center) xml += " horizontal=\"center\"";
    if (s.indent > 0) xml += " horizontal=\"left\" indent=\"" + std::to_string(std::min(s.indent, 250)) + "\"";
    if (s.wrap) xml += " wrapText=\"1\"";
    xml += "/></xf>";
  }
  xml += "</cellXfs>";
  xml += "<cellStyles count=\"1\"><cellStyle name=\"Normal\" xfId=\"0\" builtinId=\"0\"/></cellStyles>";
  xml += "</styleSheet>";
  return xml;
}

std::string XlsxWorkbook::WorkbookXml() const {
  std::string xml = kXmlHead;
  xml += "<workbook xmlns=\"" + std::string(kMain) + "\" xmlns:r=\"" + kRelations + "\">";
  xml += "<bookViews><workbookView activeTab=\"0\"/></bookViews><sheets>";
  // sheetId counts from 1, while localSheetId below counts from 0. The r:id values must match the
  // ids Finish gives the relationships.
  for (std::size_t k = 0; k < sheets_.size(); ++k)
    xml += "<sheet" + Attr("name", sheets_[k].name) + " sheetId=\"" + std::to_string(k + 1) + "\" r:id=\"rId" +
           std::to_string(k + 1) + "\"/>";
  xml += "</sheets>";
  std::string names;
  for (std::size_t k = 0; k < sheets_.size(); ++k) {
    const Sheet& s = sheets_[k];
    // Apostrophes are doubled for the formula first; the whole reference is escaped for XML after
    // that.
    const std::string sheet = xlsx::QuotedSheetName(s.name);
    const std::string local = " localSheetId=\"" + std::to_string(k) + "\"";
    if (s.autoFilter) {
      // This hidden name covers the same range as the sheet's autoFilter: 'Data'!$A$1:$E$100 for
      // five columns and 100 rows.
      names += "<definedName name=\"_xlnm._FilterDatabase\"" + local + " hidden=\"1\">";
      xlsx::AppendXmlText(sheet + "!$A$1:$" + xlsx::ColumnName(s.columns - 1) + "$" + std::to_string(s.rows), names);
      names += "</definedName>";
    }
    // The heading on every printed page.
    names += "<definedName name=\"_xlnm.Print_Titles\"" + local + ">";
    xlsx::AppendXmlText(sheet + "!$1:$1", names);
    names += "</definedName>";
  }
  if (!names.empty()) xml += "<definedNames>" + names + "</definedNames>";
  xml += "</workbook>";
  return xml;
}

bool XlsxWorkbook::Finish() {
  // An open sheet is refused rather than closed, since its row and column counts come from the
  // caller through EndSheet.
  if (open_ || sheets_.empty() || Failed()) return false;
  const std::string sheetType = "application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml";
  std::string types = kXmlHead;
  types += "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">";
  types += "<Default Extension=\"rels\" ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>";
  types += "<Default Extension=\"xml\" ContentType=\"application/xml\"/>";
  types += "<Override PartName=\"/xl/workbook.xml\" "
           "ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml\"/>";
  types += "<Override PartName=\"/xl/styles.xml\" "
           "ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.styles+xml\"/>";
  for (std::size_t k = 1; k <= sheets_.size(); ++k)
    types += "<Override PartName=\"/xl/worksheets/sheet" + std::to_string(k) + ".xml\" ContentType=\"" + sheetType + "\"/>";
  types += "</Types>";

  std::string rels = kXmlHead;
  rels += "<Relationships xmlns=\"" + std::string(kPackageRelations) + "\">";
  rels += "<Relationship Id=\"rId1\" Type=\"" + std::string(kRelations) + "/officeDocument\" Target=\"xl/workbook.xml\"/>";
  rels += "</Relationships>";

  std::string bookRels = kXmlHead;
  bookRels += "<Relationships xmlns=\"" + std::string(kPackageRelations) + "\">";
  for (std::size_t k = 1; k <= sheets_.size(); ++k)
    bookRels += "<Relationship Id=\"rId" + std::to_string(k) + "\" Type=\"" + kRelations +
                "/worksheet\" Target=\"worksheets/sheet" + std::to_string(k) + ".xml\"/>";
  // The sheets take rId1 onwards and the styles the next id: with two sheets styles.xml is rId3.
  bookRels += "<Relationship Id=\"rId" + std::to_string(sheets_.size() + 1) + "\" Type=\"" + kRelations +
              "/styles\" Target=\"styles.xml\"/>";
  bookRels += "</Relationships>";

  return Part("xl/workbook.xml", WorkbookXml()) && Part("xl/_rels/workbook.xml.rels", bookRels) &&
         Part("xl/styles.xml", StylesXml()) && Part("_rels/.rels", rels) && Part("[Content_Types].xml", types) &&
         zip_->Finish();
}

// Each addition closes the quote of the attribute before it, and the last line closes the final
// one: row 3, style 2, level 1 gives r="3" s="2" customFormat="1" outlineLevel="1". Only a
// reference to xml is kept, so the string must outlive the row.
XlsxRow::XlsxRow(std::string& xml, std::uint64_t row, int style, int outlineLevel) : xml_(xml), row_(row) {
  xml_ += "<row r=\"" + std::to_string(row);
  if (style != 0) xml_ += "\" s=\"" + std::to_string(style) + "\" customFormat=\"1";
  if (outlineLevel > 0) xml_ += "\" outlineLevel=\"" + std::to_string(std::min(outlineLevel, 7));
  xml_ += "\">";
}

// Leaves the start tag unclosed for the caller to end, and moves on to the next column, so cells
// have to be added from left to right.
void XlsxRow::Open(int style, const char* type) {
  xml_ += "<c r=\"" + xlsx::CellName(column_++, row_) + "\"";
  if (style != 0) xml_ += " s=\"" + std::to_string(style) + "\"";
  if (type != nullptr) xml_ += " t=\"" + std::string(type) + "\"";
}

void XlsxRow::Text(std::string_view utf8, int style) {
  if (utf8.empty()) {
    Empty(style);
    return;
  }
  // Cut before escaping, because the limit counts the characters of the text and not those of its
  // XML.
  utf8 = xlsx::Utf16Prefix(utf8, xlsx::kMaxCellChars);
  Open(style, "inlineStr");
  // Without xml:space="preserve" a reader may drop white space at the ends.
  const bool blankEnds = std::string_view(" \t\n").find(utf8.front()) != std::string_view::npos ||
                         std::string_view(" \t\n").find(utf8.back()) != std::string_view::npos;
  xml_ += blankEnds ? "><is><t xml:space=\"preserve\">" : "><is><t>";
  xlsx::AppendXmlText(utf8, xml_);
  xml_ += "</t></is></c>";
}

void XlsxRow::Number(std::string_view decimal, int style) {
  std::string value;
  if (!xlsx::DecimalCellValue(decimal, value)) {
    // Text such as "12A" or a number of 16 digits goes in as a text cell instead, its bytes taken
    // as CP932.
    Text(xlsx::Utf8Of(decimal), style);
    return;
  }
  Open(style, nullptr);
  xml_ += "><v>" + value + "</v></c>";
}

void XlsxRow::Number(std::int64_t value, int style) {
  Open(style, nullptr);
  xml_ += "><v>" + std::to_string(value) + "</v></c>";
}

void XlsxRow::Empty(int style) {
  if (style == 0) {
    // No element is written, but the column still counts: Text, Empty, Text in row 3 gives A3 and
    // C3.
    ++column_;
    return;
  }
  Open(style, nullptr);
  xml_ += "/>";
}

void XlsxRow::End() { xml_ += "</row>"; }

}  // namespace rosk
