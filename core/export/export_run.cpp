#include <cstring>

#include "engine/ana_cbl.h"
#include "engine/base_cbl.h"
#include "export/export_common.h"
#include "platform/platform.h"

namespace rosk {

namespace exporting {

bool HasResult(const ExportInput& input) { return SourceCount(input) > 0 || ItemCount(input) > 0; }

int SourceCount(const ExportInput& input) { return input.lex != nullptr ? input.lex->Count() : 0; }

std::size_t ItemCount(const ExportInput& input) { return input.items != nullptr ? input.items->size() : 0; }

std::string SourceName(const CBLSRC& src) {
  const char* name = src.SourceKind != kSourceFile ? src.Label : src.Path;
  return std::string(name, strnlen(name, sizeof src.Path));
}

int Fail(IReportSink* sink, const char* message) {
  if (sink != nullptr) sink->Report(message, kLevelError, -1);
  return -1;
}

}  // namespace exporting

ExportInput ExportInputOf(const CAnaCBL& driver) {
  ExportInput input;
  input.lex = driver.Lex();
  if (const CParserCBL* parser = driver.Parser()) {
    input.items = &parser->Items();
    input.recordSize = parser->Totals().RecordSize;
    input.parser = parser;
  }
  input.findings = &driver.Findings();
  return input;
}

int RunExport(ExportFormat format, const ExportInput& input, const ExportOrder& order, const char* path,
              IReportSink* sink) {
  if (!exporting::HasResult(input)) return exporting::Fail(sink, kMsgNoResult);
  // A failed export leaves an existing file as it was and no partial one.
  platform::ReplacingFile file;
  if (path == nullptr || !file.Create(path)) return exporting::Fail(sink, kMsgCannotOpen);
  ReplacingFileOutput out(file);
  int result = -1;
  switch (format) {
    case ExportFormat::kCsv:
      result = WriteCsv(input, order, out, sink);
      break;
    case ExportFormat::kHtml:
      result = WriteHtml(input, order, out, sink);
      break;
    case ExportFormat::kCobol:
      result = WriteCobol(input, out, sink);
      break;
    case ExportFormat::kXlsx:
      result = WriteXlsx(input, order, out, sink);
      break;
  }
  if (result == 0 && !file.Commit()) return exporting::Fail(sink, kMsgCannotWrite);
  return result;
}

}  // namespace rosk
