// The layout search's commands: the search dialog, showing a result and
// clearing the results.
#include "app/analysis_list.h"
#include "app/main_wnd.h"
#include "app/output_wnd.h"
#include "app/search_dlg.h"
#include "app/shell_objects.h"
#include "app/shell_ids.h"

namespace rosk::win {

// Runs the layout search's commands. A positive result from the dialog brings the search tab
// forward, showing a result leads from the selected search row to its layout node, and clearing is
// left to the output window, which is sent a message.
bool CMainWnd::OnSearch(int) {
  if (OpenSearchDialog(wnd_) > 0) SelectOutputTab(wnd_, COutputWnd::kTabSearch);
  return true;
}

bool CMainWnd::OnShowSearchResult(int) {
  const COutputWnd* output = OutputOf(wnd_);
  CAnalysisList* list = LayoutListOf(wnd_);
  if (output == nullptr || list == nullptr || list->RowCount() == 0) return true;
  const int node = output->SearchRowNode(output->SelectedSearchRow());
  // The row may give no node, or a number beyond the present list, so both ends are checked before
  // revealing.
  if (node < 0 || node >= list->NodeCount()) return true;
  list->RevealNode(node);
  return true;
}

bool CMainWnd::OnClearSearch(int) {
  if (const COutputWnd* output = OutputOf(wnd_)) SendMessageW(output->Window(), UM_OUTPUT_SEARCH, 0, -1);
  return true;
}

}  // namespace rosk::win
