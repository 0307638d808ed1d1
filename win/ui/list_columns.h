// Report-list columns from a table of header texts, widths and alignments.
#pragma once

#include <windows.h>

#include <cstddef>

namespace rosk::win {

struct ListColumn {
  const char* header;  // CP932
  int width;  // 96-dpi pixels
  int format;  // LVCFMT_LEFT or LVCFMT_RIGHT
};

void AddListColumns(HWND list, const ListColumn* columns, std::size_t count);

template <std::size_t N>
void AddListColumns(HWND list, const ListColumn (&columns)[N]) {
  AddListColumns(list, columns, N);
}

}  // namespace rosk::win
