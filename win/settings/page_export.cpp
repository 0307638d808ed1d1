/*
 * Lets the user choose and order export columns with two lists, one of output columns and one of
 * excluded ones. ExportColumnLists holds the state and the list boxes only show it: a button reads
 * both selections, asks lists_ for the move, and refills both boxes if it succeeded. The settings
 * change only in OnApply.
 */
#include "settings/page_export.h"

#include <vector>

#include "app/shell_ids.h"
#include "app/user_prompt.h"
#include "ui/wide.h"
#include "../res/settings_ids.h"

namespace rosk::win {

namespace {

void FillList(HWND list, const std::vector<int>& ids, int selection) {
  // Redrawing is off while the rows are replaced, which avoids flicker; the box is then
  // invalidated as a whole.
  SendMessageW(list, WM_SETREDRAW, FALSE, 0);
  SendMessageW(list, LB_RESETCONTENT, 0, 0);
  for (int id : ids) {
    const LRESULT at = SendMessageW(list, LB_ADDSTRING, 0,
                                    reinterpret_cast<LPARAM>(Wide(ExportColumnLists::EntryText(id)).c_str()));
    // The row carries its column id as item data. A negative result means the row was not added,
    // so there is nothing to attach the id to.
    if (at >= 0) SendMessageW(list, LB_SETITEMDATA, static_cast<WPARAM>(at), id);
  }
  // A selection of -1 leaves no row selected, as at the first fill.
  SendMessageW(list, LB_SETCURSEL, static_cast<WPARAM>(selection), 0);
  SendMessageW(list, WM_SETREDRAW, TRUE, 0);
  InvalidateRect(list, nullptr, TRUE);
}

// Gives -1 when no row is selected; OnCommand passes that on to lists_ as it is.
int Selection(HWND list) { return static_cast<int>(SendMessageW(list, LB_GETCURSEL, 0, 0)); }

}  // namespace

void CPageExport::OnInit() {
  lists_ = std::make_unique<ExportColumnLists>(setup_->ExportOrder);
  Refill(-1, -1);
}

void CPageExport::Refill(int outputSelection, int excludedSelection) const {
  FillList(Item(IDC_EXPORT_OUTPUT), lists_->Output(), outputSelection);
  FillList(Item(IDC_EXPORT_EXCLUDED), lists_->Excluded(), excludedSelection);
}

// Only a missing selection and the last column have a message; other results, a successful move
// among them, show nothing.
void CPageExport::Report(ExportColumnLists::Move result) const {
  const char* text = nullptr;
  if (result == ExportColumnLists::Move::kNoSelection) text = ExportColumnLists::kNoSelectionText;
  if (result == ExportColumnLists::Move::kLastColumn) text = ExportColumnLists::kLastColumnText;
  if (text != nullptr) Prompt().Show(frame_, text, kAppCaption, MB_OK | MB_ICONERROR | MB_SYSTEMMODAL);
}

bool CPageExport::OnCommand(int id, int code, HWND) {
  // A click before OnInit has made lists_ is left unhandled.
  if (code != BN_CLICKED || lists_ == nullptr) return false;
  int output = Selection(Item(IDC_EXPORT_OUTPUT));
  int excluded = Selection(Item(IDC_EXPORT_EXCLUDED));
  ExportColumnLists::Move result;
  switch (id) {
    case IDC_EXPORT_UP:
      result = lists_->Up(output);
      break;
    case IDC_EXPORT_DOWN:
      result = lists_->Down(output);
      break;
    case IDC_EXPORT_ADD:
      result = lists_->Add(excluded);
      if (result == ExportColumnLists::Move::kMoved) {
        output = excluded;  // the added column, now last of the output list
        excluded = -1;
      }
      break;
    case IDC_EXPORT_EXCLUDE:
      result = lists_->Exclude(output);
      break;
    default:
      return false;
  }
  // A refused move leaves both boxes and their selections untouched, and only Report speaks.
  if (result == ExportColumnLists::Move::kMoved) Refill(output, excluded);
  Report(result);
  return true;
}

int CPageExport::OnApply(CRoskSetup& setup) {
  if (lists_ != nullptr) lists_->Apply(setup.ExportOrder);
  return 0;
}

}  // namespace rosk::win
