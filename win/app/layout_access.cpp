#include "app/layout_access.h"

namespace rosk::win {

const CBLITEM* LayoutNodeItem(HWND /*mainWindow*/, int /*index*/) {
  // The layout list has not joined the program yet, so no node exists.
  return nullptr;
}

}  // namespace rosk::win
