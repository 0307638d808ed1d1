// Report lists: columns from a table of header texts, widths and alignments,
// and the small images of a bitmap strip at the list's scale.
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

// Square images as high as the strip (resource `bitmap100` at 100 %) drawn
// for the scale of `dpi`, white transparent; the list takes them over and
// frees the list it had.
void SetSmallImages(HWND list, int bitmap100, int dpi);

}  // namespace rosk::win
