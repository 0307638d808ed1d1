// The data panel's tab on the output pane: added when a data file opens,
// removed when it closes.
#include <windows.h>
#include <commctrl.h>

#include "app/data_panel.h"
#include "app/output_wnd.h"
#include "app/shell_objects.h"
#include "app/shell_ids.h"
#include "ui/wide.h"

namespace rosk::win {

namespace {

// The tab whose page is the data panel (control 103), or -1.
int DataTab(const COutputWnd& output) {
  for (int i = 0; i < output.TabCount(); ++i)
    if (HWND page = output.Page(i); page != nullptr && GetDlgCtrlID(page) == kIdDataPanel) return i;
  return -1;
}

// The main window lays its children out again, as after a resize: the
// pane's least height depends on whether the panel is there.
void RelayoutMain(HWND mainWindow) {
  RECT client{};
  GetClientRect(mainWindow, &client);
  SendMessageW(mainWindow, WM_SIZE, SIZE_RESTORED, MAKELPARAM(client.right, client.bottom));
}

}  // namespace

int ShowDataPanel(HWND mainWindow, bool show) {
  COutputWnd* output = OutputOf(mainWindow);
  if (output == nullptr || output->Tabs() == nullptr) return 0;
  const int tab = DataTab(*output);
  if (show) {
    if (tab >= 0) return 1;
    HWND panel = CDataPanel::Create(output->Tabs(), mainWindow);
    if (panel == nullptr) return 0;
    SetWindowLongPtrW(panel, GWLP_ID, kIdDataPanel);
    SetPropW(mainWindow, kPropDataPanel, panel);
    const int selected = output->SelectedTab();
    std::wstring title = Wide("データ");
    TCITEMW item{};
    item.mask = TCIF_TEXT | TCIF_PARAM;
    item.pszText = title.data();
    item.lParam = reinterpret_cast<LPARAM>(panel);
    const auto at = SendMessageW(output->Tabs(), TCM_INSERTITEMW, static_cast<WPARAM>(output->TabCount()),
                                 reinterpret_cast<LPARAM>(&item));
    if (at < 0) {
      RemovePropW(mainWindow, kPropDataPanel);
      DestroyWindow(panel);
      return 0;
    }
    output->Relayout();
    SendMessageW(output->Tabs(), TCM_SETCURSEL, static_cast<WPARAM>(selected), 0);  // no switch of tabs
    RelayoutMain(mainWindow);  // the pane grows to hold the panel whole
    return 1;
  }
  if (tab >= 0) {
    HWND panel = output->Page(tab);
    if (output->SelectedTab() == tab) output->SelectTab(COutputWnd::kTabTrace);
    SendMessageW(output->Tabs(), TCM_DELETEITEM, static_cast<WPARAM>(tab), 0);
    RemovePropW(mainWindow, kPropDataPanel);
    DestroyWindow(panel);
    RelayoutMain(mainWindow);  // the pane goes back to the size the user gave it
  }
  return 1;
}

void RepaintDataPanel(HWND mainWindow) {
  if (HWND panel = DataPanelOf(mainWindow)) InvalidateRect(panel, nullptr, TRUE);
}

}  // namespace rosk::win
