// What the output pane needs from the layout list: the item behind a node
// index of its node list.
#pragma once

#include <windows.h>

#include "engine/cbl_records.h"

namespace rosk::win {

// The item of layout node `index`, or null when the layout list, the node or
// its item does not exist.
const CBLITEM* LayoutNodeItem(HWND mainWindow, int index);

}  // namespace rosk::win
