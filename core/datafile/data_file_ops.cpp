/*
 * Opens a data file for a user interface in two steps. PrepareDataFile opens it and finds its
 * records without showing a message; FinishOpeningDataFile turns the outcome into messages, reads
 * the first record and returns 0 or -1. The file object carries the error, the format and the
 * index findings from one step to the other, so it must stay untouched in between. When either
 * step fails, the file is left closed.
 */
#include "datafile/data_file_ops.h"

#include <cstdio>
#include <string>

#include "datafile/record_messages.h"

namespace rosk {

int OpenDataFile(CDataFile& file, std::int64_t analysedRecordSize, const platform::FilePath& fileName,
                 IUserMessages& ui) {
  return OpenDataFile(file, analysedRecordSize, fileName, DataFileFormat{}, ui);
}

int OpenDataFile(CDataFile& file, std::int64_t analysedRecordSize, const platform::FilePath& fileName,
                 const DataFileFormat& format,
                 IUserMessages& ui, IIndexProgress* progress, int settingByteOrder) {
  const Prepared prepared = PrepareDataFile(file, analysedRecordSize, fileName, format, progress);
  return FinishOpeningDataFile(file, prepared, ui, settingByteOrder);
}

Prepared PrepareDataFile(CDataFile& file, std::int64_t analysedRecordSize, const platform::FilePath& fileName,
                         const DataFileFormat& format, IIndexProgress* progress, RecordIndex* found) {
  // The upper limit guards the cast below: 4294967296 would become a record length of 0.
  if (analysedRecordSize <= 0 || analysedRecordSize > UINT32_MAX) {
    file.Clear();
    return Prepared::kNoLayout;
  }
  if (!file.OpenFile(fileName, static_cast<std::uint32_t>(analysedRecordSize), format)) return Prepared::kCannotOpen;
  if (!file.IsVariable()) return Prepared::kOpened;
  // An index found beforehand spares the pass over the file. It is used for variable formats only;
  // a fixed one has returned already.
  if (found != nullptr) {
    file.AdoptIndex(*found);
    return Prepared::kOpened;
  }
  switch (file.BuildIndex(progress)) {
    case IndexResult::kBuilt:
      return Prepared::kOpened;
    case IndexResult::kCancelled:
      // Clearing also drops the records found up to the cancellation, so a partial index is not
      // used.
      file.Clear();
      return Prepared::kCancelled;
    case IndexResult::kNoMemory:
      break;
  }
  file.Clear();
  return Prepared::kNoMemory;
}

int FinishOpeningDataFile(CDataFile& file, Prepared prepared, IUserMessages& ui, int settingByteOrder) {
  switch (prepared) {
    case Prepared::kOpened:
      break;
    case Prepared::kNoLayout:
      ui.Warning("データファイルを開くには、COBOLソースを解析しておく必要があります");
      return -1;
    case Prepared::kCancelled:
      ui.Trace("データファイルのレコードを探すのを取り消しました");
      return -1;
    case Prepared::kNoMemory:
      ui.Trace("レコードの索引を作るメモリが足りません");
      [[fallthrough]];
    case Prepared::kCannotOpen: {
      // The box says what failed; the trace says which file and why.
      std::string line = "データファイルを開けません [" + file.OpenFailedName + "]";
      // After kNoMemory the open itself had succeeded, so OpenError is kNone and no reason is
      // added.
      if (file.OpenError != platform::FileError::kNone)
        line += std::string(": ") + platform::FileErrorText(file.OpenError);
      ui.Trace(line.c_str());
      ui.Warning("データファイルを開けません");
      return -1;
    }
  }
  // The format and the findings are traced before the record count is tested, so they are there to
  // explain a file in which no record was found.
  if (!file.Format.IsPlain()) ui.Trace(DescribeDataFileFormat(file.Format, settingByteOrder).c_str());
  if (file.IsVariable())
    for (const std::string& line : RecordFindingLines(file.Index.Findings())) ui.Trace(line.c_str());
  // For fixed records this means a file shorter than one record, such as 79 bytes at length 80.
  if (file.RecordCount == 0) {
    ui.Warning("データファイルに1レコード分のデータがありません");
    file.Clear();
    return -1;
  }
  // Success promises a current record, so the first one is read before 0 is returned.
  if (!file.ReadRecord(0)) {
    ui.Warning("先頭レコードを読み込めません");
    file.Clear();
    return -1;
  }
  char line[128];
  // Leftover bytes are traced but do not stop the opening; Remainder() is 0 for a variable format.
  if (file.Remainder() != 0) {
    std::snprintf(line, sizeof line, "ファイルサイズがレコード長で割り切れません (%llu Byte余り)",
                  static_cast<unsigned long long>(file.Remainder()));
    ui.Trace(line);
  }
  std::snprintf(line, sizeof line, "データファイルを開きました [%llu件 / 1レコード %uByte]",
                static_cast<unsigned long long>(file.RecordCount), file.RecordLength);
  ui.Trace(line);
  return 0;
}

int CloseDataFile(CDataFile& file, IUserMessages& ui) {
  // Clear keeps the buffers' storage for the next file; Release would give it back.
  file.Clear();
  ui.Trace("データファイルを閉じました");
  return 0;
}

bool HasLayoutForDataFile(std::int64_t analysedRecordSize, IUserMessages& ui) {
  // Only the lower limit is tested here; PrepareDataFile also refuses a size above UINT32_MAX.
  if (analysedRecordSize > 0) return true;
  ui.Warning("先にCOBOLソースを解析してください");
  return false;
}

}  // namespace rosk
