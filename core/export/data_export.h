// The program's export of the open data file to CSV: every record, one line
// each under a header of the elementary items' names, written in CP932 or in
// UTF-8 (every character as it is) by the routine that `rosk dump --csv` uses. It runs on a thread of its own:
// the data file is opened again for it, so the record shown can be moved
// meanwhile, and a stop or a failure removes the partial output.
#pragma once

#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

#include "datafile/data_file.h"
#include "export/record_csv.h"
#include "export/record_stream.h"
#include "engine/parser_cbl.h"
#include "platform/platform.h"

namespace rosk {

inline constexpr const char* kDataCsvDialogTitle = "データをCSVに出力";
inline constexpr const char* kDataCsvRunningText = "データをCSV形式で出力中… (Escで中止)";
inline constexpr const char* kDataCsvDoneText = "データのCSV出力を完了しました";
inline constexpr const char* kDataCsvCancelledText = "データのCSV出力を中止しました";
inline constexpr const char* kDataCsvFailedText = "ﾌｧｲﾙ出力でｴﾗｰです…";
inline constexpr const char* kDataCsvBusy = "データのCSV出力を実行中です";
inline constexpr const char* kDataCsvNoFile = "データファイルが開かれていません";

// The output's path when the user has not chosen one yet: the data file's
// name with the extension .csv, in its folder.
std::string DataCsvDefaultPath(const char* dataFileName);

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

class DataCsvExport {
 public:
  // On the user-interface thread: opens the shown file again, in its format,
  // and creates the output; the values are read as the file says (its byte
  // order, or the setting's when it leaves that open) and written in `text`.
  // 0, or -1 with the warning for the user in `message`.
  int Prepare(const CDataFile& shown, const CParserCBL& layout, int settingByteOrder, const char* outputPath,
              std::string& message, CsvText text = CsvText::kCp932);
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
  const std::string& OutputPath() const { return path_; }

 private:
  CDataFile file_;
  std::vector<LayoutField> fields_;
  DataCsvRequest request_;
  std::uint64_t records_ = 0;
  ValueNoteTotals totals_;
  platform::ReplacingFile output_;
  std::string path_;
  std::atomic<bool> cancel_{false};
  std::uint32_t started_ = 0;
  std::uint32_t elapsed_ = 0;  // ms
};

}  // namespace rosk
