// The copy command: the selected item as COBOL text on the clipboard.
#include "app/analysis_list.h"
#include "app/main_wnd.h"
#include "app/shell_objects.h"

namespace rosk::win {

bool CMainWnd::OnCopy(int) {
  CAnalysisList* list = LayoutListOf(wnd_);
  const auto* setup = SetupOf(wnd_);
  if (list != nullptr && setup != nullptr) list->CopyAsCobol(wnd_, setup->SeqLength);
  return true;
}

}  // namespace rosk::win
