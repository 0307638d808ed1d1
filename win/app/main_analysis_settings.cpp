// The analysis settings, shown without asking (command 40046).
#include "app/analysis_settings_dlg.h"
#include "app/main_wnd.h"

namespace rosk::win {

bool CMainWnd::OnShowAnalysisSettings(int) {
  ShowAnalysisSettings(wnd_, false);  // view only: the answer does not matter
  return true;
}

}  // namespace rosk::win
