/*
 * An export passes through Prepare, Run and Finish in that order, sharing the reopened data file,
 * the field list, the request and the replacing output. Prepare does the checks that can refuse an
 * export and fills that state, Run streams the records through the CSV or the workbook writer, and
 * Finish commits or drops the output and words the result. Cancel only sets an atomic flag, which
 * the running writer meets through its progress callback.
 */
#include "export/data_export.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "datafile/data_panel_text.h"
#include "export/data_columns.h"
#include "export/export_writers.h"
#include "layout/data_file_values.h"

namespace rosk {

namespace {

// Stops when cancelled, else passes the count on.
class CancellableProgress : public IStreamProgress {
 public:
  CancellableProgress(const std::atomic<bool>& cancel, IStreamProgress* next) : cancel_(cancel), next_(next) {}
  bool Continue(std::uint64_t done, std::uint64_t position) override {
    if (cancel_) return false;
    // Without a next listener the run goes on.
    return next_ == nullptr || next_->Continue(done, position);
  }

 private:
  const std::atomic<bool>& cancel_;
  IStreamProgress* next_;
};

// Indexed by the value of DataExportFormat, so the rows must keep the order of that enum, and the
// texts in a row the order of the struct's fields.
constexpr DataExportTexts kTexts[] = {
    {"データをCSVに出力", "データをCSV形式で出力中… (Escで中止)", "データのCSV出力を完了しました",
     "データのCSV出力を中止しました", "データのCSV出力を実行中です", "データをCSVに出力します",
     "データをCSVに出力しました", ".csv"},
    {"全データをExcelに出力", "データをExcel形式で出力中… (Escで中止)", "データのExcel出力を完了しました",
     "データのExcel出力を中止しました", "データのExcel出力を実行中です", "データをExcelに出力します",
     "データをExcelに出力しました", ".xlsx"},
};

}  // namespace

const DataExportTexts& DataExportTextsOf(DataExportFormat format) { return kTexts[static_cast<int>(format)]; }

// At most 260 bytes are read, so a name that fills its buffer without a terminator is not overrun.
// Only a point after the first character of the file name starts an extension: "data.txt" becomes
// "data.csv", ".data" becomes ".data.csv", and a point in a folder name is left alone.
std::string DataExportDefaultPath(const char* dataFileName, const char* extension) {
  const std::string path(dataFileName, strnlen(dataFileName, 260));
  const std::size_t nameStart = path.size() - FileNamePart(path).size();
  // The last point of the name (not a trail byte: 0x2E is none).
  const std::size_t dot = path.rfind('.');
  const std::size_t stem = dot != std::string::npos && dot > nameStart ? dot : path.size();
  return path.substr(0, stem) + extension;
}

// A format with no encoding set gets CP932.
CsvText DefaultDataCsvText(const DataFileFormat& format) {
  // Every Japanese character set has double-byte text; the others are Latin, or UTF-8 itself.
  return format.Encoding != nullptr && format.Encoding->dbl == nullptr ? CsvText::kUtf8 : CsvText::kCp932;
}

// The output is created last, after the other checks, so a refused export creates none. Each
// failure after the data file has been opened clears file_ again, and the fields, names and path
// are set only once nothing can fail any more.
int DataExport::Prepare(const CDataFile& shown, const CParserCBL& layout, int settingByteOrder,
                        const platform::FilePath& outputPath, std::string& message, CsvText csvText) {
  if (!shown.IsOpen()) {
    message = kDataCsvNoFile;
    return -1;
  }
  if (!file_.OpenFile(shown.Path, shown.RecordLength, shown.Format)) {
    message = "データファイルを開けません";
    return -1;
  }
  // What the panel counts: bytes appended since it was opened are not read.
  file_.FileSize = std::min(file_.FileSize, shown.FileSize);
  // Only the workbook has a limit on columns; a CSV takes any number of fields.
  if (format_ == DataExportFormat::kXlsx && !FitsXlsxColumns(ElementaryFields(layout.Items()))) {
    file_.Clear();
    char text[160];
    std::snprintf(text, sizeof text, "%s (項目 %zu 個)", kMsgTooManyColumns, ElementaryFields(layout.Items()).size());
    message = text;
    return -1;
  }
  if (platform::SameFile(outputPath, shown.Path)) {
    file_.Clear();
    message = "データファイル自身には出力できません";
    return -1;
  }
  if (!output_.Create(outputPath)) {
    file_.Clear();
    message = std::string(kMsgCannotOpen) + "\n" + outputPath.Display() + " (" + platform::FileErrorText(output_.Error()) + ")";
    return -1;
  }
  path_ = outputPath;
  records_ = shown.RecordCount;
  fields_ = ElementaryFields(layout.Items());
  std::vector<int> columns;
  // Collected in the order of fields_, so that the name at each position belongs to the field at
  // the same position.
  for (const LayoutField& f : fields_) columns.push_back(f.index);
  request_ = DataCsvRequest{};
  request_.text = csvText;
  // The export's own file holds the gaiji table, so closing the shown file
  // meanwhile cannot take it away from the running export.
  file_.Gaiji = shown.Gaiji;
  request_.values = ValueSettingsFor(file_, layout.StartOffset(), settingByteOrder);
  request_.names = DataColumnNames(layout, columns);
  // The first level 01 item with a name that is not empty gives the sheet name; without one it
  // stays empty.
  sheetName_.clear();
  for (std::size_t i = 0; i < layout.Items().size() && sheetName_.empty(); ++i)
    if (layout.Items()[i].Level == 1) sheetName_ = layout.Items()[i].Descriptor.c_str();
  return 0;
}

// cancel_ is not reset here or in Prepare, so a Cancel that comes before the run still stops it at
// the first progress call.
StreamOutcome DataExport::Run(IStreamProgress* progress) {
  started_ = platform::MilliClock();
  ReplacingFileOutput out(output_);
  CancellableProgress stoppable(cancel_, progress);
  StreamOutcome outcome;
  if (format_ == DataExportFormat::kXlsx) {
    DataXlsxRequest request;
    request.values = request_.values;
    request.names = request_.names;
    request.sheetName = sheetName_;
    outcome = WriteDataXlsx(file_, fields_, request, out, &stoppable, &totals_);
  } else {
    outcome = WriteDataCsv(file_, fields_, request_, out, &stoppable, &totals_);
  }
  // Unsigned subtraction stays right when the 32-bit count wraps between the readings: from
  // 4294967290 to 10 is 16 ms.
  elapsed_ = platform::MilliClock() - started_;
  return outcome;
}

DataExportEnd DataExport::Finish(const StreamOutcome& outcome) {
  DataExportEnd end;
  // Commit is tried only after a complete pass. Abandon then follows in every case, which also
  // covers a commit that failed.
  const bool complete = outcome.result == StreamResult::kDone && output_.Commit();
  output_.Abandon();
  // A pass that stopped at a record counts the bytes up to that offset, any other the whole file.
  // This and the report lines read file_, so both come before it is cleared.
  const double megabytes = static_cast<double>(outcome.findings.stop.kind == RecordStopKind::kNone
                                                   ? file_.FileSize
                                                   : outcome.findings.stop.offset) / 1e6;
  end.trace = StreamReportLines(file_, outcome, totals_);
  file_.Clear();
  char line[600];
  if (complete) {
    end.complete = true;
    end.status = Texts().doneText;
    // For 2,500,000 bytes in 1500 ms the line shows 2.5MB and 1.50 seconds. A path too long for
    // the buffer is cut off.
    std::snprintf(line, sizeof line, "%s [%llu件 / %.1fMB / %.2f秒] %s", Texts().doneLine,
                  static_cast<unsigned long long>(outcome.done), megabytes, elapsed_ / 1000.0, path_.Display().c_str());
    end.trace.emplace_back(line);
    return end;
  }
  switch (outcome.result) {
    case StreamResult::kCancelled:
      // The user asked for the stop, so it returns with a status and a trace line but no warning
      // box.
      end.status = Texts().cancelledText;
      std::snprintf(line, sizeof line, "%s [%llu件まで出力、ファイルは削除しました]", Texts().cancelledText,
                    static_cast<unsigned long long>(outcome.done));
      end.trace.emplace_back(line);
      return end;
    case StreamResult::kReadFailed:
      // With n records done, the one that failed lies n after request_.from.
      std::snprintf(line, sizeof line, "データファイルの %llu 件目を読み込めません",
                    static_cast<unsigned long long>(request_.from + outcome.done));
      end.warning = line;
      break;
    // A pass that is done gets here only when the commit failed, so it is reported like a failed
    // write.
    case StreamResult::kDone:
    case StreamResult::kWriteFailed:
      end.warning = kMsgCannotWrite;
      break;
  }
  end.status = kDataCsvFailedText;
  std::snprintf(line, sizeof line, "%s [ファイルは削除しました]", end.warning.c_str());
  end.trace.emplace_back(line);
  return end;
}

}  // namespace rosk
