// The HTML page: every value an inline box of fixed width, coloured by the
// kind of its item, one row of boxes per item.
#include <cstdio>
#include <string>
#include <string_view>

#include "export/export_common.h"

namespace rosk {

namespace {

// The values index kColours, so both lists keep one order: kOccurs is 2 and takes the third pair.
enum class CellKind { kHeader, kNormal, kOccurs, kRedefines, kGroup };

struct CellColours {
  const char* border;
  const char* background;
};

constexpr CellColours kColours[] = {
    {"#333333", "#CCCCCC"},  // header
    {"#CCCCCC", "#F7F7F7"},  // normal
    {"#999933", "#F9F9BA"},  // OCCURS entry
    {"#990000", "#FEC6C6"},  // REDEFINES entry
    {"#009900", "#ADFEAD"},  // group item
};

// The page declares Shift_JIS and nothing below converts text, so the values must already be in
// that encoding.
constexpr std::string_view kHead =
    "<html xmlns=\"http://www.w3.org/1999/xhtml\" xml:lang=\"ja\" lang=\"ja\" dir=\"ltr\">\n"
    "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=Shift_JIS\" />\n"
    "<title>解析結果 - Tervalin -</title>\n"
    "<meta http-equiv=\"content-style-type\" content=\"text/css\" />\n"
    "<meta http-equiv=\"content-script-type\" content=\"text/javascript\" />\n"
    "<meta http-equiv=\"content-language\" content=\"ja\" />\n"
    "<meta name=\"author\" content=\"author\" />\n"
    "<meta name=\"copyright\" content=\"Rosk64 Free\" />\n"
    "<style TYPE=\"text/css\">\n"
    "<!--\n"
    "BODY { font-size:80%; }\n"
    "-->\n"
    "</style>\n"
    "<!-- Maked Rosk64 //-->\n"
    "</head>\n"
    "<body>\n";

constexpr std::string_view kRowEnd = "<BR><BR>\n";
constexpr std::string_view kClosing = "</body>\n</html>\n";
constexpr std::string_view kEmptyCell = "&nbsp;";
// Already escaped: passed through Escaped it would become &amp;lt; and show its entities as text.
constexpr std::string_view kGroupMark = "&lt;struct&gt;";

// Text from a source file must not become markup of the page.
std::string Escaped(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  // Going byte by byte cannot split a double-byte character: the four bytes replaced lie below
  // 0x40, where CP932 trail bytes start.
  for (char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      default: out += c;
    }
  }
  return out;
}

// The content goes in as markup, so callers escape text from the sources first. The width is in
// pixels.
std::string Cell(CellKind kind, int width, std::string_view content) {
  const CellColours& c = kColours[static_cast<int>(kind)];
  std::string cell = "<span style=\"margin:1px 0px 1px 0px;padding:4px;border-color:";
  cell += c.border;
  cell += ";border-width:1px;border-style:solid;height:90px;width:";
  cell += std::to_string(width);
  cell += "px;background:";
  cell += c.background;
  cell += ";\">";
  cell += content;
  cell += "</span>\n";
  return cell;
}

// The first match wins: a group with both OCCURS and REDEFINES gets the OCCURS colours.
CellKind KindOf(const CBLITEM& item) {
  if (item.HasOccurs != 0) return CellKind::kOccurs;
  if (item.HasRedefines != 0) return CellKind::kRedefines;
  if (item.IsGroup != 0) return CellKind::kGroup;
  return CellKind::kNormal;
}

// Columns whose empty value shows as a blank box rather than nothing.
bool ShowsEmptyAsSpace(int id, const CBLITEM& item) {
  switch (id) {
    case kColOccurs:
    case kColOccursIndexed:
    case kColRedefinesStruct:
    case kColCompress:
    case kColValue:
    case kColValueEx:
    case kColComment:
      return true;
    case kColRedefines:
      // An item that does redefine another gets no blank here, even if its value comes out empty.
      return item.HasRedefines == 0;
    default:
      return false;
  }
}

// The tests run on the raw value and escaping comes last, so the blank and the group mark keep
// their entities.
std::string Content(int id, const CBLITEM& item, const ItemList& items) {
  if (id == kColTypeDef && item.IsGroup != 0) return std::string(kGroupMark);
  std::string value = ColumnValue(id, item, items);
  if (value.empty() && ShowsEmptyAsSpace(id, item)) return std::string(kEmptyCell);
  return Escaped(value);
}

}  // namespace

int WriteHtml(const ExportInput& input, const ExportOrder& order, IExportOutput& out, IReportSink* sink) {
  auto put = [&](std::string_view bytes) { return out.Write(bytes); };
  auto fail = [&] { return exporting::Fail(sink, kMsgCannotWrite); };

  if (!put(kHead)) return fail();
  for (int j = 0; j < exporting::SourceCount(input); ++j) {
    CBLSRC src{};
    // A negative return ends the source list early without failing the page; the total and the
    // items still follow.
    if (input.lex->CopyEntry(j, &src) < 0) break;
    char number[16];
    // Numbers start at 1 and are padded to two digits: j = 0 gives No.01, j = 99 gives No.100.
    // Even a ten-digit number fits the 16 bytes.
    std::snprintf(number, sizeof number, "No.%02d", j + 1);
    // The chain stops at the first write that fails, so one message is reported and no later box
    // is tried.
    if (!put(Cell(CellKind::kHeader, 110, number)) ||
        !put(Cell(CellKind::kNormal, 600, Escaped(exporting::SourceName(src)))) || !put(kRowEnd))
      return fail();
  }
  if (!put(Cell(CellKind::kHeader, 140, "合計サイズ")) ||
      !put(Cell(CellKind::kNormal, 100, std::to_string(input.recordSize) + " Byte")) || !put(kRowEnd))
    return fail();

  // By now the head, the sources and the total are written. An empty sequence leaves that partial
  // page in the output, and the -1 keeps RunExport from committing it.
  std::vector<int> sequence = ColumnSequence(order);
  if (sequence.empty()) return exporting::Fail(sink, kMsgBadColumnOrder);

  for (int id : sequence) {
    const ExportColumn& column = ExportColumnTable()[static_cast<std::size_t>(id)];
    if (!put(Cell(CellKind::kHeader, column.htmlWidth, Escaped(column.header)))) return fail();
  }
  if (!put(kRowEnd)) return fail();

  for (std::size_t i = 0; i < exporting::ItemCount(input); ++i) {
    const CBLITEM& item = (*input.items)[i];
    // Worked out once per item, so the whole row shares one colour.
    CellKind kind = KindOf(item);
    // The same sequence and widths as the header row keep each value under its heading.
    for (int id : sequence) {
      const ExportColumn& column = ExportColumnTable()[static_cast<std::size_t>(id)];
      if (!put(Cell(kind, column.htmlWidth, Content(id, item, *input.items)))) return fail();
    }
    if (!put(kRowEnd)) return fail();
  }
  if (!put(kClosing)) return fail();
  return 0;
}

}  // namespace rosk
