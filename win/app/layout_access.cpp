/*
 * Looks up a node's item in the main window's layout list, giving null without a list.
 */
#include "app/layout_access.h"

#include "app/analysis_list.h"
#include "app/shell_objects.h"

namespace rosk::win {

const CBLITEM* LayoutNodeItem(HWND mainWindow, int index) {
  const CAnalysisList* list = LayoutListOf(mainWindow);
  return list != nullptr ? list->NodeItem(index) : nullptr;
}

}  // namespace rosk::win
