/*
 * Shows the analysis settings and the sources in a modal dialog and reports whether the user
 * confirmed. Run keeps the object on its stack for as long as the dialog is open and hands its
 * address to WM_INITDIALOG, the one message that needs it. OnInitDialog then gives each list its
 * columns and icons before the rows go in, because the fill functions add rows only. The settings
 * come from the main window's setup and the sources from the lexer of its analysis driver.
 */
#include "app/analysis_settings_dlg.h"

#include <commctrl.h>

#include <algorithm>
#include <string>

#include "app/shell_objects.h"
#include "engine/ana_cbl.h"
#include "layout/settings_summary.h"
#include "ui/dpi.h"
#include "ui/list_columns.h"
#include "ui/wide.h"
#include "../res/resource.h"

namespace rosk::win {

namespace {

constexpr int kSettingNameWidth = 200;
constexpr int kSourceOrderWidth = 50;
constexpr int kSourceKindIcons = 3;

// Full-row selection, the icons of a bitmap strip (white transparent) and
// two columns: a fixed one and the rest of the list's width, less its edges
// and a scroll bar.
void SetUpList(HWND list, int bitmap, const char* first, int firstWidth, const char* second) {
  const int dpi = DpiOf(list);
  SendMessageW(list, LVM_SETEXTENDEDLISTVIEWSTYLE, 0, LVS_EX_FULLROWSELECT);
  SetSmallImages(list, bitmap, dpi);
  const ListColumn columns[] = {{first, firstWidth, LVCFMT_LEFT}, {second, 0, LVCFMT_LEFT}};
  AddListColumns(list, columns);
  RECT bounds{};
  GetWindowRect(list, &bounds);
  // With a list 400 wide, a first column of 200, edges of 2 and a scroll bar of 17, the second
  // column gets 400 - 200 - 4 - 17 = 179. Room for the scroll bar is kept from the start, so one
  // that appears later does not force sideways scrolling.
  const int rest = bounds.right - bounds.left - static_cast<int>(SendMessageW(list, LVM_GETCOLUMNWIDTH, 0, 0)) -
                   2 * MetricAt(SM_CXEDGE, dpi) - MetricAt(SM_CXVSCROLL, dpi);
  // A negative width must not get through: the list view reads -1 and -2 as requests to size the
  // column automatically.
  SendMessageW(list, LVM_SETCOLUMNWIDTH, 1, std::max(rest, 0));
}

// Inserting at the current item count keeps the rows in the order of the calls. An insert can
// carry only the first column's text, so the second is set afterwards on the row number the list
// returned.
void AppendRow(HWND list, const std::string& first, const std::string& second, int image) {
  std::wstring text = Wide(first);
  LVITEMW item{};
  item.mask = LVIF_TEXT | LVIF_IMAGE;
  item.iItem = static_cast<int>(SendMessageW(list, LVM_GETITEMCOUNT, 0, 0));
  item.pszText = text.data();
  item.iImage = image;
  const int row = static_cast<int>(SendMessageW(list, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item)));
  std::wstring value = Wide(second);
  LVITEMW sub{};
  sub.iSubItem = 1;
  sub.pszText = value.data();
  SendMessageW(list, LVM_SETITEMTEXTW, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&sub));
}

}  // namespace

int CAnalysisSettingsDlg::Run(HWND mainWindow, bool confirm) {
  CAnalysisSettingsDlg dlg(mainWindow, confirm);
  const INT_PTR result = DialogBoxParamW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDD_ANALYSIS_SETTINGS),
                                         mainWindow, DialogProc, reinterpret_cast<LPARAM>(&dlg));
  // Only IDOK counts as consent; a dialog that could not be created gives -1 and so ends as 2,
  // like a cancel.
  return result == IDOK ? 1 : 2;
}

INT_PTR CALLBACK CAnalysisSettingsDlg::DialogProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_INITDIALOG:
      reinterpret_cast<CAnalysisSettingsDlg*>(lParam)->OnInitDialog(dialog);
      return TRUE;
    case WM_COMMAND:
      if (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL) {
        EndDialog(dialog, LOWORD(wParam));  // closing the window comes as IDCANCEL
        return TRUE;
      }
      return FALSE;
    default:
      return FALSE;
  }
}

void CAnalysisSettingsDlg::OnInitDialog(HWND dialog) {
  if (!confirm_) {
    ShowWindow(GetDlgItem(dialog, IDOK), SW_HIDE);
    SetDlgItemTextW(dialog, IDCANCEL, Wide("閉じる").c_str());
  }
  HWND settings = GetDlgItem(dialog, IDC_SETTINGS_LIST);
  SetUpList(settings, IDB_DETAIL_ROW, "設定項目", kSettingNameWidth, "設定値");
  FillSettingsList(settings, main_);
  SetUpList(GetDlgItem(dialog, IDC_SETTINGS_SOURCES), IDB_SOURCE_KINDS, "解析順", kSourceOrderWidth, "ソース");
  FillSourcesList(dialog);
}

int CAnalysisSettingsDlg::FillSettingsList(HWND list, HWND mainWindow) {
  const CRoskSetup* setup = SetupOf(mainWindow);
  // No setup means no rows, and the dialog still opens with an empty list.
  if (setup == nullptr) return 0;
  int rows = 0;
  for (const SettingRow& row : AnalysisSettingRows(*setup)) {
    AppendRow(list, row.name, row.value, 0);
    ++rows;
  }
  return rows;
}

void CAnalysisSettingsDlg::FillSourcesList(HWND dialog) {
  const CAnaCBL* driver = DriverOf(main_);
  // Without a driver the lexer is null too, and the row builder is called with that null.
  const CLexCBL* lex = driver != nullptr ? driver->Lex() : nullptr;
  HWND list = GetDlgItem(dialog, IDC_SETTINGS_SOURCES);
  // The icon strip has images 0 to 2; a row whose image is outside that range, such as -1 or 3, is
  // shown without an icon.
  for (const SourceOrderRow& row : AnalysisSourceRows(lex))
    AppendRow(list, row.order, row.source, row.image >= 0 && row.image < kSourceKindIcons ? row.image : I_IMAGENONE);
  // Without sources there is nothing to analyse: only cancel is left.
  if (lex == nullptr || lex->Count() == 0) EnableWindow(GetDlgItem(dialog, IDOK), FALSE);
}

}  // namespace rosk::win
