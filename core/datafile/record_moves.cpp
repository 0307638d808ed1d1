/*
 * Works on 0-based record indexes: GoToRecord checks the index against the open file before
 * reading, while NextRecord and PreviousRecord only work out a neighbour and leave the file as it
 * is.
 */
#include "datafile/record_moves.h"

namespace rosk {

RecordMove GoToRecord(CDataFile& file, std::uint64_t index, IUserMessages& ui) {
  if (!file.IsOpen() || index >= file.RecordCount) return RecordMove::kRefused;
  if (index == file.CurrentRecord) return RecordMove::kSame;
  if (!file.ReadRecord(index)) {
    ui.Warning("レコードの読み込みに失敗しました");
    return RecordMove::kFailed;
  }
  return RecordMove::kMoved;
}

std::optional<std::uint64_t> NextRecord(const CDataFile& file) {
  // With 10 records, index 9 has no next one; an empty file has none either.
  if (!file.IsOpen() || file.CurrentRecord + 1 >= file.RecordCount) return std::nullopt;
  return file.CurrentRecord + 1;
}

std::optional<std::uint64_t> PreviousRecord(const CDataFile& file) {
  if (!file.IsOpen() || file.CurrentRecord == 0) return std::nullopt;
  return file.CurrentRecord - 1;
}

}  // namespace rosk
