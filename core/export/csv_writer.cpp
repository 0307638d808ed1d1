// The CSV file: title, one line per source, the record size, the header and
// one line per item, CP932 with CR LF.
#include <cstdio>
#include <string>
#include <string_view>

#include "export/export_common.h"

namespace rosk {

namespace {

constexpr const char* kEol = "\r\n";

// A field that holds a separator, a quote or a line break is quoted, with its
// quotes doubled, so it stays one field; any other stays as it is.
void AppendField(std::string& line, std::string_view value) {
  if (value.find_first_of(",\"\r\n") == std::string_view::npos) {
    line += value;
    return;
  }
  line += '"';
  for (char c : value) {
    if (c == '"') line += '"';
    line += c;
  }
  line += '"';
}

}  // namespace

int WriteCsv(const ExportInput& input, const ExportOrder& order, IExportOutput& out, IReportSink* sink) {
  auto put = [&](const std::string& line) { return out.Write(line + kEol); };

  if (!put("解析結果 - Rosk64 -")) return exporting::Fail(sink, kMsgCannotWrite);
  for (int j = 0; j < exporting::SourceCount(input); ++j) {
    CBLSRC src{};
    if (input.lex->CopyEntry(j, &src) < 0) break;
    char number[16];
    std::snprintf(number, sizeof number, "No.%02d,", j + 1);
    std::string line = number;
    AppendField(line, exporting::SourceName(src));
    if (!put(line)) return exporting::Fail(sink, kMsgCannotWrite);
  }
  if (!put("合計サイズ," + std::to_string(input.recordSize) + " Byte")) return exporting::Fail(sink, kMsgCannotWrite);

  std::vector<int> sequence = ColumnSequence(order);
  if (sequence.empty()) return exporting::Fail(sink, kMsgBadColumnOrder);

  std::string line;
  for (std::size_t c = 0; c < sequence.size(); ++c) {
    if (c != 0) line += ',';
    AppendField(line, ExportColumnTable()[static_cast<std::size_t>(sequence[c])].header);
  }
  if (!put(line)) return exporting::Fail(sink, kMsgCannotWrite);

  for (std::size_t i = 0; i < exporting::ItemCount(input); ++i) {
    const CBLITEM& item = (*input.items)[i];
    line.clear();
    for (std::size_t c = 0; c < sequence.size(); ++c) {
      if (c != 0) line += ',';
      AppendField(line, ColumnValue(sequence[c], item, *input.items));
    }
    if (!put(line)) return exporting::Fail(sink, kMsgCannotWrite);
  }
  return 0;
}

}  // namespace rosk
