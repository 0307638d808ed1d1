/*
 * Takes one export from the result check to the finished file, and holds small helpers the writers
 * share. RunExport turns away an empty result and a target that is one of the sources, creates a
 * replacing file, lets the chosen format's writer fill it, and commits only after that writer
 * returned 0. The CSV, HTML and COBOL writers report through a sink that adds the file and the
 * system's reason after a failed write.
 */
#include <cstring>
#include <string>
#include <vector>

#include "engine/ana_cbl.h"
#include "engine/base_cbl.h"
#include "export/export_common.h"
#include "platform/platform.h"

namespace rosk {

namespace exporting {

// Sources alone are enough: an analysis that found no items still counts as a result.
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

// The input borrows from the driver and owns nothing, so its pointers hold only as long as the
// driver keeps that result. Without a parser the items stay null and the record size 0.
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

const CBLSRC* SourceFileAt(const ExportInput& input, const platform::FilePath& path) {
  for (int i = 0; i < exporting::SourceCount(input); ++i) {
    const CBLSRC* src = input.lex->Source(i);
    if (src != nullptr && (platform::SameFile(path, src->File) || platform::SameFile(path, src->LabelFile)))
      return src;
  }
  return nullptr;
}

namespace {

// Which file and why, after the message of a failed make or write.
void ReportReason(IReportSink* sink, const platform::FilePath& path, platform::FileError error) {
  if (sink == nullptr) return;
  std::string line = "[" + path.Display() + "]";
  // With kNone the line is the bracketed path alone, as when the target is one of the sources.
  if (error != platform::FileError::kNone) line += std::string(" ") + platform::FileErrorText(error);
  sink->Report(line.c_str(), kLevelSource, -1);
}

// The writers' lines, with the reason after a failed write.
class WriteReasonSink : public IReportSink {
 public:
  WriteReasonSink(IReportSink* next, const platform::ReplacingFile& file, const platform::FilePath& path)
      : next_(next), file_(file), path_(path) {}
  int Report(const char* text, int level, int line) override {
    if (next_ == nullptr) return 0;
    next_->Report(text, level, line);
    // The failure is recognised by its text, so a writer must report kMsgCannotWrite unchanged for
    // the reason to follow. The error is read from the file at that moment, not when the sink was
    // made.
    if (std::strcmp(text, kMsgCannotWrite) == 0) ReportReason(next_, path_, file_.Error());
    return 0;
  }

 private:
  IReportSink* next_;
  const platform::ReplacingFile& file_;
  const platform::FilePath& path_;
};

}  // namespace

int RunExport(ExportFormat format, const ExportInput& input, const ExportOrder& order, const platform::FilePath& path,
              IReportSink* sink) {
  if (!exporting::HasResult(input)) return exporting::Fail(sink, kMsgNoResult);
  // Written over one of its own sources, an export would destroy what it reads.
  if (SourceFileAt(input, path) != nullptr) {
    exporting::Fail(sink, kMsgOutputIsInput);
    ReportReason(sink, path, platform::FileError::kNone);
    return -1;
  }
  // A failed export leaves an existing file as it was and no partial one.
  platform::ReplacingFile file;
  // Both refusals above come before this, so they leave the disk untouched.
  if (!file.Create(path)) {
    exporting::Fail(sink, kMsgCannotOpen);
    ReportReason(sink, path, file.Error());
    return -1;
  }
  WriteReasonSink lines(sink, file, path);
  // Columns the settings include but the order skips are said, not dropped unseen.
  if (format != ExportFormat::kCobol && !ColumnSequence(order).empty()) {
    const std::vector<int> left = ColumnsLeftOut(order);
    if (!left.empty() && sink != nullptr) {
      std::string line = "エクスポートの設定の列の位置が連続していないため、次の列は出力されません:";
      for (int id : left) line += std::string(" ") + ExportColumnTable()[static_cast<std::size_t>(id)].key;
      sink->Report(line.c_str(), kLevelSource, -1);
    }
  }
  ReplacingFileOutput out(file);
  // Stays -1 for a format the switch does not know, so nothing is committed then.
  int result = -1;
  switch (format) {
    case ExportFormat::kCsv:
      result = WriteCsv(input, order, out, &lines);
      break;
    case ExportFormat::kHtml:
      result = WriteHtml(input, order, out, &lines);
      break;
    case ExportFormat::kCobol:
      result = WriteCobol(input, out, &lines);
      break;
    case ExportFormat::kXlsx:
      result = WriteXlsx(input, order, out, sink);
      break;
  }
  // The order matters: Commit runs only after a writer's 0, and a failed Commit still turns the
  // export into -1, with its reason added by the sink.
  if (result == 0 && !file.Commit()) {
    lines.Report(kMsgCannotWrite, kLevelError, -1);
    return -1;
  }
  return result;
}

}  // namespace rosk
