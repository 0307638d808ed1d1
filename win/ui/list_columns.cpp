/*
 * Fills a report list's header from a table and gives the list a strip of small images. Column
 * widths follow the DPI read from the list itself, while the images follow the DPI the caller
 * passes.
 */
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
    // `text` has to live until this call returns, as pszText only points into it.
    SendMessageW(list, LVM_INSERTCOLUMNW, i, reinterpret_cast<LPARAM>(&column));
  }
}

void SetSmallImages(HWND list, int bitmap100, int dpi) {
  const int resource = ArtworkResource(bitmap100, dpi);
  // Width of one image in the strip: at 150 percent, 16 * 150 / 100 = 24 pixels.
  const int side = 16 * layout::ArtworkPercent(dpi) / 100;
  HIMAGELIST images = ImageList_LoadImageW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(resource), side, 0,
                                           RGB(255, 255, 255), IMAGE_BITMAP, LR_CREATEDIBSECTION);
  if (images == nullptr) return;
  auto old = reinterpret_cast<HIMAGELIST>(SendMessageW(list, LVM_SETIMAGELIST, LVSIL_SMALL, reinterpret_cast<LPARAM>(images)));
  if (old != nullptr && old != images) ImageList_Destroy(old);
}

}  // namespace rosk::win
