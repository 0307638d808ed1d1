// The data column's tip: the flags and host codes of the value under the mouse.
#include <windows.h>
#include <commctrl.h>

#include "app/analysis_list.h"
#include "values/value_notes.h"

namespace rosk::win {

std::string CAnalysisList::DataTipAt(POINT client) const {
  if (window_ == nullptr || dataFile_ == nullptr || !dataFile_->IsOpen() || dataFile_->RecordBuffer.empty()) return {};
  LVHITTESTINFO hit{};
  hit.pt = client;
  if (SendMessageW(window_, LVM_SUBITEMHITTEST, 0, reinterpret_cast<LPARAM>(&hit)) < 0 ||
      hit.iSubItem != kColumnCount - 1)
    return {};
  const int node = NodeOfRow(hit.iItem);
  if (node < 0 || node >= model_.NodeCount()) return {};
  const CBLITEM* item = model_.Node(node).Item;
  ValueNotes notes;
  ShownDataValue(item, &notes);
  const std::string described = DescribeValueNotes(notes);
  return described.empty() ? described : std::string(item->Descriptor) + ": " + described;
}

}  // namespace rosk::win
