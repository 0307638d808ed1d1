// The main window on a monitor of another scale: the toolbar's images, the
// fonts, the columns and the caption strip are made again for the new dpi
// and the children laid out again.
#include "app/analysis_list.h"
#include "app/data_panel.h"
#include "app/main_toolbar.h"
#include "app/main_wnd.h"
#include "app/output_wnd.h"
#include "app/shell_objects.h"
#include "ui/dlg_bar.h"
#include "ui/dpi.h"
#include "ui/prog_stbar.h"
#include "ui/wnd_splitter.h"

namespace rosk::win {

namespace {

int WindowHeight(HWND wnd) {
  RECT r{};
  if (wnd != nullptr) GetWindowRect(wnd, &r);
  return r.bottom - r.top;
}

}  // namespace

void CMainWnd::OnDpiChanged(int dpi, const RECT* suggested) {
  if (dpi <= 0) return;
  dpi_ = dpi;
  auto* bar = DlgBarOf(wnd_);
  if (bar != nullptr) ScaleMainToolbar(*bar, dpi);
  if (CAnalysisList* list = LayoutListOf(wnd_)) list->SetDpi(dpi);
  if (COutputWnd* output = OutputOf(wnd_)) output->SetDpi(dpi);
  if (CDataPanel* panel = CDataPanel::Of(DataPanelOf(wnd_))) panel->SetDpi(dpi);
  if (auto* splitter = SplitterOf(wnd_); splitter != nullptr && bar != nullptr) {
    const int edge = MetricAt(SM_CYEDGE, dpi);
    const auto* status = StatusBarOf(wnd_);
    splitter->SetMargins(WindowHeight(bar->Rebar()) + edge,
                         WindowHeight(status != nullptr ? status->StatusWindow() : nullptr) + edge);
  }
  if (suggested != nullptr)
    SetWindowPos(wnd_, nullptr, suggested->left, suggested->top, suggested->right - suggested->left,
                 suggested->bottom - suggested->top, SWP_NOZORDER | SWP_NOACTIVATE);
  RECT client{};
  GetClientRect(wnd_, &client);
  SendMessageW(wnd_, WM_SIZE, SIZE_RESTORED, MAKELPARAM(client.right, client.bottom));
  RedrawWindow(wnd_, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

}  // namespace rosk::win
