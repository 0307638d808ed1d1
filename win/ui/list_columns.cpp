#include "ui/list_columns.h"

#include <commctrl.h>

#include <string>

#include "ui/wide.h"

namespace rosk::win {

void AddListColumns(HWND list, const ListColumn* columns, std::size_t count) {
  for (std::size_t i = 0; i < count; ++i) {
    std::wstring text = Wide(columns[i].header);
    LVCOLUMNW column{};
    column.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_FMT | LVCF_SUBITEM;
    column.fmt = columns[i].format;
    column.cx = columns[i].width;
    column.pszText = text.data();
    column.iSubItem = static_cast<int>(i);
    SendMessageW(list, LVM_INSERTCOLUMNW, i, reinterpret_cast<LPARAM>(&column));
  }
}

}  // namespace rosk::win
