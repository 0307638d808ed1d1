#include "export/data_export.h"

#include <cstdio>
#include <cstring>

#include "datafile/data_panel_text.h"
#include "export/export_writers.h"

namespace rosk {

namespace {

// Stops when cancelled, else passes the count on.
class CancellableProgress : public IStreamProgress {
 public:
  CancellableProgress(const std::atomic<bool>& cancel, IStreamProgress* next) : cancel_(cancel), next_(next) {}
  bool Continue(std::uint64_t done) override {
    if (cancel_) return false;
    return next_ == nullptr || next_->Continue(done);
  }

 private:
  const std::atomic<bool>& cancel_;
  IStreamProgress* next_;
};

}  // namespace

std::string DataCsvDefaultPath(const char* dataFileName) {
  const std::string path(dataFileName, strnlen(dataFileName, 260));
  const std::size_t nameStart = path.size() - FileNamePart(path).size();
  // The last point of the name (not a trail byte: 0x2E is none).
  const std::size_t dot = path.rfind('.');
  const std::size_t stem = dot != std::string::npos && dot > nameStart ? dot : path.size();
  return path.substr(0, stem) + ".csv";
}

int DataCsvExport::Prepare(const CDataFile& shown, const ItemList& items, const ValueSettings& values,
                           const char* outputPath, std::string& message) {
  if (!shown.IsOpen()) {
    message = kDataCsvNoFile;
    return -1;
  }
  if (!file_.OpenFile(shown.FileName, shown.RecordLength)) {
    message = "データファイルを開けません";
    return -1;
  }
  if (platform::SameFile(outputPath, shown.FileName)) {
    file_.Clear();
    message = "データファイル自身には出力できません";
    return -1;
  }
  if (!output_.Create(outputPath)) {
    file_.Clear();
    message = kMsgCannotOpen;
    return -1;
  }
  path_ = outputPath;
  fields_ = ElementaryFields(items);
  request_ = DataCsvRequest{};
  request_.end = shown.RecordCount;  // what the panel counts, whatever was appended since
  request_.text = CsvText::kCp932;
  request_.values = values;
  return 0;
}

StreamOutcome DataCsvExport::Run(IStreamProgress* progress) {
  started_ = platform::MilliClock();
  FileExportOutput out(output_);
  CancellableProgress stoppable(cancel_, progress);
  const StreamOutcome outcome = WriteDataCsv(file_, fields_, request_, out, &stoppable);
  elapsed_ = platform::MilliClock() - started_;
  return outcome;
}

DataExportEnd DataCsvExport::Finish(const StreamOutcome& outcome) {
  DataExportEnd end;
  const bool complete = outcome.result == StreamResult::kDone && output_.EndHere();
  output_.Close();
  const double megabytes = static_cast<double>(outcome.done) * file_.RecordLength / 1e6;
  file_.Clear();
  char line[600];
  if (complete) {
    const double seconds = elapsed_ / 1000.0;
    end.complete = true;
    end.status = kDataCsvDoneText;
    std::snprintf(line, sizeof line, "データをCSVに出力しました [%llu件 / %.1fMB / %.2f秒] %s",
                  static_cast<unsigned long long>(outcome.done), megabytes, seconds, path_.c_str());
    end.trace = line;
    return end;
  }
  platform::RemoveFile(path_.c_str());
  switch (outcome.result) {
    case StreamResult::kCancelled:
      end.status = kDataCsvCancelledText;
      std::snprintf(line, sizeof line, "%s [%llu件まで出力、ファイルは削除しました]", kDataCsvCancelledText,
                    static_cast<unsigned long long>(outcome.done));
      end.trace = line;
      return end;
    case StreamResult::kReadFailed:
      std::snprintf(line, sizeof line, "データファイルの %llu 件目を読み込めません",
                    static_cast<unsigned long long>(request_.first + outcome.done + 1));
      end.warning = line;
      break;
    case StreamResult::kDone:
    case StreamResult::kWriteFailed:
      end.warning = kMsgCannotWrite;
      break;
  }
  end.status = kDataCsvFailedText;
  std::snprintf(line, sizeof line, "%s [ファイルは削除しました]", end.warning.c_str());
  end.trace = line;
  return end;
}

}  // namespace rosk
