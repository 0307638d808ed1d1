#include "ui/list_columns.h"

#include <commctrl.h>

#include <string>

#include "ui/dpi.h"
#include "ui/wide.h"

namespace rosk::win {

void AddListColumns(HWND list, const ListColumn* columns, std::size_t count) {
  const int dpi = DpiOf(list);
  for (std::size_t i = 0; i < count; ++i) {
    std::wstring text = Wide(columns[i].header);
    LVCOLUMNW column{};
    column.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_FMT | LVCF_SUBITEM;
    column.fmt = columns[i].format;
    column.cx = layout::Scaled(columns[i].width, dpi);
    column.pszText = text.data();
    column.iSubItem = static_cast<int>(i);
    SendMessageW(list, LVM_INSERTCOLUMNW, i, reinterpret_cast<LPARAM>(&column));
  }
}

}  // namespace rosk::win
