/*
 * Shows the selected layout row's item in a modal, one-page property sheet. ShowItemProperties
 * hands the main window to the page through its lParam; on WM_INITDIALOG the page prepares its
 * controls, then fills the fields and the details list. Both fill steps look the item up again
 * from the main window's current selection, so no item pointer is kept between them. Each details
 * row stores its text colour in the list item's lParam, and the custom draw handler reads it back
 * when the list paints.
 */
#include "app/item_prop_page.h"

#include <commctrl.h>
#include <prsht.h>

#include <string>

#include "app/analysis_list.h"
#include "app/shell_objects.h"
#include "engine/ana_cbl.h"
#include "layout/item_properties.h"
#include "ui/dpi.h"
#include "ui/list_columns.h"
#include "ui/wide.h"
#include "../res/resource.h"

namespace rosk::win {

namespace {

constexpr int kSeparators[] = {IDC_ITEM_RULE_SOURCE, IDC_ITEM_RULE_TYPE, IDC_ITEM_RULE_DETAILS};

// The selected row's item, or null when the driver, the list, a row or its
// node is missing.
const CBLITEM* SelectedItem(HWND mainWindow) {
  const CAnalysisList* list = LayoutListOf(mainWindow);
  if (DriverOf(mainWindow) == nullptr || list == nullptr || list->RowCount() == 0) return nullptr;
  // A list with rows may still have no selection, which comes back as a negative row, so NodeOfRow
  // is called only for rows from 0 up. NodeItem takes a node index, not a row number, hence the
  // two steps.
  const int row = list->SelectedRow();
  return row >= 0 ? list->NodeItem(list->NodeOfRow(row)) : nullptr;
}

// The string made by Wide lives until the end of the full expression, so the pointer stays valid
// for the whole call.
void SetText(HWND page, int id, const std::string& cp932) { SetDlgItemTextW(page, id, Wide(cp932).c_str()); }

// Etched lines one edge high, where the template has plain statics.
void MakeSeparators(HWND page) {
  for (int id : kSeparators) {
    HWND line = GetDlgItem(page, id);
    if (line == nullptr) continue;
    const LONG_PTR style = GetWindowLongPtrW(line, GWL_STYLE);
    // Only the type bits of the style are exchanged; the child, visible and other bits stay as the
    // template set them.
    SetWindowLongPtrW(line, GWL_STYLE, (style & ~static_cast<LONG_PTR>(SS_TYPEMASK)) | SS_ETCHEDHORZ);
    RECT r{};
    GetWindowRect(line, &r);
    // SWP_NOMOVE makes the two zeros count for nothing, so the screen rectangle is needed for its
    // width alone. SWP_FRAMECHANGED makes the control work out its frame again after the style
    // change.
    SetWindowPos(line, nullptr, 0, 0, r.right - r.left, GetSystemMetrics(SM_CYEDGE),
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
  }
}

void SetUpDetailsList(HWND list) {
  // A mask of 0 in wParam applies the whole lParam, so these two become the list's complete set of
  // extended styles.
  SendMessageW(list, LVM_SETEXTENDEDLISTVIEWSTYLE, 0, LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
  SetSmallImages(list, IDB_DETAIL_ROW, DpiOf(list));
  const ListColumn columns[] = {{"項目名", 0, LVCFMT_LEFT}, {"内容", 0, LVCFMT_LEFT}};
  AddListColumns(list, columns);
  // 40 % of the width for the labels, the rest but two pixels for the contents.
  RECT client{};
  GetClientRect(list, &client);
  // Integer arithmetic: a client width of 305 gives 305 * 40 / 100 = 122 for the labels and 305 -
  // 122 - 2 = 181 for the contents.
  const int label = client.right * 40 / 100;
  SendMessageW(list, LVM_SETCOLUMNWIDTH, 0, label);
  SendMessageW(list, LVM_SETCOLUMNWIDTH, 1, client.right - label - 2);
}

}  // namespace

INT_PTR CALLBACK CItemPropPage::DialogProc(HWND page, UINT msg, WPARAM, LPARAM lParam) {
  switch (msg) {
    case WM_INITDIALOG: {
      // A property sheet page receives its PROPSHEETPAGEW as the lParam of WM_INITDIALOG; the main
      // window is in that structure's own lParam.
      const auto* sheetPage = reinterpret_cast<const PROPSHEETPAGEW*>(lParam);
      OnInitDialog(page, sheetPage != nullptr ? reinterpret_cast<HWND>(sheetPage->lParam) : nullptr);
      return TRUE;
    }
    case WM_NOTIFY: {
      auto& header = *reinterpret_cast<NMHDR*>(lParam);
      // Both the control and the code are checked before the cast, because the lParam of other
      // notifications points to other structures. Those, the sheet's own among them, get the
      // default handling.
      if (header.idFrom == IDC_ITEM_DETAILS && header.code == NM_CUSTOMDRAW)
        return OnDetailsDraw(page, *reinterpret_cast<NMLVCUSTOMDRAW*>(lParam));
      return FALSE;
    }
    default:
      return FALSE;
  }
}

// The columns must exist before the page is filled, as FillItemDetails writes text into column 1.
void CItemPropPage::OnInitDialog(HWND page, HWND mainWindow) {
  SetWindowLongPtrW(page, DWLP_USER, reinterpret_cast<LONG_PTR>(mainWindow));
  MakeSeparators(page);
  SetUpDetailsList(GetDlgItem(page, IDC_ITEM_DETAILS));
  FillItemPage(page, mainWindow);
}

// When nothing is selected it returns before touching a control. Otherwise the result is that of
// FillItemDetails, which runs last.
int CItemPropPage::FillItemPage(HWND page, HWND mainWindow) {
  const CBLITEM* selected = SelectedItem(mainWindow);
  if (selected == nullptr) return -1;
  const CBLITEM item = *selected;  // the page shows the item as it was when it opened
  SetText(page, IDC_ITEM_NAME, item.Descriptor.c_str());
  CBLSRC source{};
  // DriverOf needs no null test here: SelectedItem returns an item only when there is a driver.
  // Without a lexer, or when CopyEntry does not return 0, the three source fields are skipped and
  // the rest of the page is still filled.
  const CLexCBL* lex = DriverOf(mainWindow)->Lex();
  if (lex != nullptr && lex->CopyEntry(item.SourceNo, &source) == 0) {
    const SourceLocation place = SourceLocationOf(source);
    SetText(page, IDC_ITEM_SOURCE_FILE, place.file);
    SetText(page, IDC_ITEM_SOURCE_FOLDER, place.folder);
    SetText(page, IDC_ITEM_SOURCE_SIZE, SourceSizeText(source.Size));
  }
  SetText(page, IDC_ITEM_LEVEL, LevelText(item));
  SetText(page, IDC_ITEM_TYPE, TypeDescription(item));
  SetText(page, IDC_ITEM_SIZE, ByteCountText(item.TypeSize));
  SetText(page, IDC_ITEM_OFFSET, ByteCountText(item.TypePos));
  return FillItemDetails(mainWindow, page);
}

int CItemPropPage::FillItemDetails(HWND mainWindow, HWND page) {
  const CBLITEM* selected = SelectedItem(mainWindow);
  const CAnalysisList* layout = LayoutListOf(mainWindow);
  if (selected == nullptr || layout == nullptr) return -1;
  HWND list = GetDlgItem(page, IDC_ITEM_DETAILS);
  // Redrawing is off while the rows are replaced, so the list does not repaint for each one. Every
  // path from here on must reach the WM_SETREDRAW that turns it on again.
  SendMessageW(list, WM_SETREDRAW, FALSE, 0);
  SendMessageW(list, LVM_DELETEALLITEMS, 0, 0);
  const CBLITEM item = *selected;
  int at = 0;
  for (const DetailRow& row : DetailRows(item, layout->Model().Colors)) {
    // LVITEMW wants a writable pointer, so the text is held in a local, non-const string that
    // outlives the message.
    std::wstring label = Wide(row.label);
    LVITEMW entry{};
    entry.mask = LVIF_TEXT | LVIF_IMAGE | LVIF_PARAM;
    entry.iItem = at++;
    entry.pszText = label.data();
    entry.iImage = 0;
    entry.lParam = static_cast<LPARAM>(row.colour);  // the row's text colour
    // The control returns the index where it put the row, and the second column's text is set at
    // that index.
    const int inserted = static_cast<int>(SendMessageW(list, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&entry)));
    std::wstring content = Wide(row.content);
    LVITEMW sub{};
    sub.iSubItem = 1;
    sub.pszText = content.data();
    SendMessageW(list, LVM_SETITEMTEXTW, static_cast<WPARAM>(inserted), reinterpret_cast<LPARAM>(&sub));
  }
  SendMessageW(list, WM_SETREDRAW, TRUE, 0);
  // Turning redrawing on does not repaint what changed meanwhile, so the whole list is
  // invalidated.
  InvalidateRect(list, nullptr, TRUE);
  return 0;
}

// Custom draw runs in stages: the answer to CDDS_PREPAINT must ask for item notifications, or
// CDDS_ITEMPREPAINT never arrives. There the row's colour is set and the control does the drawing
// itself.
INT_PTR CItemPropPage::OnDetailsDraw(HWND page, NMLVCUSTOMDRAW& draw) {
  LRESULT result = CDRF_DODEFAULT;
  if (draw.nmcd.dwDrawStage == CDDS_PREPAINT) {
    result = CDRF_NOTIFYITEMDRAW;
  } else if (draw.nmcd.dwDrawStage == CDDS_ITEMPREPAINT) {
    draw.clrText = static_cast<COLORREF>(draw.nmcd.lItemlParam);
  }
  // A dialog procedure's return value only says that the message was handled; the answer the list
  // view reads has to go into DWLP_MSGRESULT.
  SetWindowLongPtrW(page, DWLP_MSGRESULT, result);
  return TRUE;
}

void ShowItemProperties(HWND mainWindow) {
  const CBLITEM* item = SelectedItem(mainWindow);
  // With no item selected the sheet still opens, its caption being just the suffix.
  const std::wstring caption = Wide(std::string(item != nullptr ? item->Descriptor : "") + " のﾌﾟﾛﾊﾟﾃｨ");
  PROPSHEETPAGEW page{};
  page.dwSize = sizeof page;
  page.dwFlags = PSP_DEFAULT;
  page.hInstance = GetModuleHandleW(nullptr);
  page.pszTemplate = MAKEINTRESOURCEW(IDD_ITEM_PAGE);
  page.pfnDlgProc = CItemPropPage::DialogProc;
  page.lParam = reinterpret_cast<LPARAM>(mainWindow);
  PROPSHEETHEADERW sheet{};
  sheet.dwSize = sizeof sheet;
  sheet.dwFlags = PSH_PROPSHEETPAGE | PSH_NOAPPLYNOW | PSH_USEICONID;
  sheet.hwndParent = mainWindow;
  sheet.hInstance = GetModuleHandleW(nullptr);
  sheet.pszIcon = MAKEINTRESOURCEW(IDI_ROSK64);
  sheet.pszCaption = caption.c_str();
  sheet.nPages = 1;
  sheet.ppsp = &page;
  // The call is modal and returns after the sheet has closed, so the caption and the page
  // structure can be locals.
  PropertySheetW(&sheet);
}

}  // namespace rosk::win
