// The program's export of the open data file to CSV or to an Excel workbook:
// every record, one line or row each under the elementary items' names,
// written by the routines that `rosk dump --csv` (here in CP932 or in UTF-8,
// as the user chose) and `rosk dump --xlsx` use. It runs on a thread of its
// own: the data file is opened again for it, so the record shown can be
// moved meanwhile, and a stop or a failure removes the partial output.
#pragma once

#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

#include "datafile/data_file.h"
#include "export/record_csv.h"
#include "export/record_stream.h"
#include "export/record_xlsx.h"
#include "engine/parser_cbl.h"
#include "platform/platform.h"

namespace rosk {

enum class DataExportFormat { kCsv, kXlsx };

// What the user sees of one form of the export. CP932.
struct DataExportTexts {
  const char* dialogTitle;
  const char* runningText;  // status bar while it runs
  const char* doneText;
  const char* cancelledText;
  const char* busy;       // a warning: it runs already
  const char* startLine;  // trace, before the count and the output
  const char* doneLine;   // trace, before the count, megabytes, seconds and the output
  const char* extension;  // of the default name
};
const DataExportTexts& DataExportTextsOf(DataExportFormat format);

inline constexpr const char* kDataCsvFailedText = "ﾌｧｲﾙ出力でｴﾗｰです…";
inline constexpr const char* kDataCsvNoFile = "データファイルが開かれていません";

// The output's path when the user has not chosen one yet: the data file's
// name with the extension of the form (".csv"), in its folder.
std::string DataExportDefaultPath(const char* dataFileName, const char* extension);
inline std::string DataCsvDefaultPath(const char* dataFileName) { return DataExportDefaultPath(dataFileName, ".csv"); }

// The file types of the save dialog, which choose the CSV's text.
inline constexpr const char* kDataCsvCp932Label = "CSVﾌｧｲﾙ Shift_JIS (*.csv)";
inline constexpr const char* kDataCsvUtf8Label = "CSVﾌｧｲﾙ UTF-8 (*.csv)";
// The text offered first for a data file: UTF-8 for a character set that is
// not Japanese (what CP932 lacks would be lost), else CP932.
CsvText DefaultDataCsvText(const DataFileFormat& format);

// What the user is told when an export has ended.
struct DataExportEnd {
  bool complete = false;
  std::string status;               // status bar part 0
  std::vector<std::string> trace;   // lines for the trace tab
  std::string warning;              // a warning box, or empty
};

class DataExport {
 public:
  explicit DataExport(DataExportFormat format = DataExportFormat::kCsv) : format_(format) {}

  // On the user-interface thread: opens the shown file again, in its format,
  // and creates the output; the values are read as the file says (its byte
  // order, or the setting's when it leaves that open), a CSV written in `csvText`.
  // 0, or -1 with the warning for the user in `message`.
  int Prepare(const CDataFile& shown, const CParserCBL& layout, int settingByteOrder,
              const platform::FilePath& outputPath, std::string& message, CsvText csvText = CsvText::kCp932);
  // On the worker: streams every record; `progress` hears after each block.
  StreamOutcome Run(IStreamProgress* progress);
  // From any thread: the run stops after the block it is in.
  void Cancel() { cancel_ = true; }
  // After Run: puts the output in place when every record is in it, or else
  // removes it and leaves a file of that name as it was; says how it went.
  DataExportEnd Finish(const StreamOutcome& outcome);

  // The records the panel counts, and the bytes the pass reads.
  std::uint64_t RecordCount() const { return records_; }
  std::uint64_t Bytes() const { return file_.FileSize; }
  const platform::FilePath& OutputPath() const { return path_; }
  DataExportFormat Format() const { return format_; }
  const DataExportTexts& Texts() const { return DataExportTextsOf(format_); }

 private:
  DataExportFormat format_;
  CDataFile file_;
  std::vector<LayoutField> fields_;
  DataCsvRequest request_;
  std::string sheetName_;  // the workbook's
  std::uint64_t records_ = 0;
  ValueNoteTotals totals_;
  platform::ReplacingFile output_;
  platform::FilePath path_;
  std::atomic<bool> cancel_{false};
  std::uint32_t started_ = 0;
  std::uint32_t elapsed_ = 0;  // ms
};

}  // namespace rosk
