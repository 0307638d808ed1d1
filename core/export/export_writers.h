// The writers of the analysis result: CSV, HTML, the COBOL source and the
// Excel workbook of the record layout.
// They read the source list and the item list; messages for the user go to
// the sink at level 3 (the Windows program shows them as warning boxes).
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/finding_log.h"
#include "engine/lex_cbl.h"
#include "engine/parser_cbl.h"
#include "engine/report_sink.h"
#include "export/export_columns.h"
#include "platform/platform.h"

namespace rosk {

class CAnaCBL;

enum class ExportFormat { kCsv, kHtml, kCobol, kXlsx };

inline constexpr const char* kMsgNoResult = "解析結果はありません";
inline constexpr const char* kMsgCannotOpen = "指定されたファイルが開けません";
inline constexpr const char* kMsgCannotWrite = "ファイルが出力できません";
inline constexpr const char* kMsgBadColumnOrder = "エクスポートの設定に誤りがあります";
inline constexpr const char* kMsgOutputIsInput = "入力ファイル自身には出力できません";

// What the writers read. A null list counts as empty.
struct ExportInput {
  const CLexCBL* lex = nullptr;
  const ItemList* items = nullptr;
  std::int32_t recordSize = 0;
  // The workbook's extras: where the OCCURS expansion put each item, where
  // positions start, and the run's findings. Null when not known.
  const CParserCBL* parser = nullptr;
  const FindingLog* findings = nullptr;
};

// The sources and the last result of the analysis driver.
ExportInput ExportInputOf(const CAnaCBL& driver);

// Where a writer's bytes go, one request at a time.
class IExportOutput {
 public:
  virtual ~IExportOutput() = default;
  virtual bool Write(std::string_view bytes) = 0;
};

// Bytes written to a file that replaces its target only when complete.
class ReplacingFileOutput : public IExportOutput {
 public:
  explicit ReplacingFileOutput(platform::ReplacingFile& file) : file_(file) {}
  bool Write(std::string_view bytes) override { return file_.Write(bytes.data(), bytes.size()); }

 private:
  platform::ReplacingFile& file_;
};

using ExportOrder = std::int32_t[kExportColumns];

// The file bodies: 0, or -1 after the message went to the sink; what was
// written before a failure stays written.
int WriteCsv(const ExportInput& input, const ExportOrder& order, IExportOutput& out, IReportSink* sink);
int WriteHtml(const ExportInput& input, const ExportOrder& order, IExportOutput& out, IReportSink* sink);
int WriteCobol(const ExportInput& input, IExportOutput& out, IReportSink* sink);
// The record layout table (one sheet per record, a sheet of findings when
// there are any) in the columns of the order, 1-based positions; a record of
// more items than a sheet has rows under its heading goes on over more sheets.
int WriteXlsx(const ExportInput& input, const ExportOrder& order, IExportOutput& out, IReportSink* sink,
              std::size_t rowsPerSheet = 1048575);

// The whole export to a file: the result check, the file (created, replacing
// any other, but never one of the sources it reads), the body, the end of the
// file. 0 or -1. A failure to make or write the file is told in two lines:
// the message (level 3), then the file and the system's reason (level 2).
int RunExport(ExportFormat format, const ExportInput& input, const ExportOrder& order,
              const platform::FilePath& path, IReportSink* sink);

// The source whose file (or FORM definition) `path` is, another spelling or
// a link included; nullptr when it is none of them.
const CBLSRC* SourceFileAt(const ExportInput& input, const platform::FilePath& path);

}  // namespace rosk
