#include "datafile/data_file_ops.h"

#include <cstdio>

namespace rosk {

int OpenDataFile(CDataFile& file, std::int64_t analysedRecordSize, const char* fileName, IUserMessages& ui) {
  if (analysedRecordSize <= 0 || analysedRecordSize > UINT32_MAX) {
    file.Clear();
    ui.Warning("データファイルを開くには、COBOLソースを解析しておく必要があります");
    return -1;
  }
  if (!file.OpenFile(fileName, static_cast<std::uint32_t>(analysedRecordSize))) {
    ui.Warning("データファイルを開けません");
    return -1;
  }
  if (file.RecordCount == 0) {
    ui.Warning("データファイルに1レコード分のデータがありません");
    file.Clear();
    return -1;
  }
  if (!file.ReadRecord(0)) {
    ui.Warning("先頭レコードを読み込めません");
    file.Clear();
    return -1;
  }
  char line[128];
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
  file.Clear();
  ui.Trace("データファイルを閉じました");
  return 0;
}

bool HasLayoutForDataFile(std::int64_t analysedRecordSize, IUserMessages& ui) {
  if (analysedRecordSize > 0) return true;
  ui.Warning("先にCOBOLソースを解析してください");
  return false;
}

}  // namespace rosk
