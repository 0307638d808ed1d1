// The item property sheet: one page (resource 40016) that shows where the
// selected item comes from, its level, type, size and offset, and the
// details list of the clauses that apply to it in the layout list's colours.
#pragma once

#include <windows.h>
#include <commctrl.h>

#include "engine/cbl_records.h"

namespace rosk::win {

class CItemPropPage {
 public:
  // The page's dialog procedure; its creation parameter is the main window.
  static INT_PTR CALLBACK DialogProc(HWND page, UINT msg, WPARAM wParam, LPARAM lParam);

  // Fills the page's controls from the selected row's item, ending with the
  // details list. 0, or -1 when there is no driver, list, row or item.
  static int FillItemPage(HWND page, HWND mainWindow);
  // Rebuilds the details list from the selected row's item; 0 or -1.
  static int FillItemDetails(HWND mainWindow, HWND page);

 private:
  static void OnInitDialog(HWND page, HWND mainWindow);
  static INT_PTR OnDetailsDraw(HWND page, NMLVCUSTOMDRAW& draw);
};

// The property sheet of the selected row's item, modal, owned by the main
// window: caption "%s のﾌﾟﾛﾊﾟﾃｨ", the program's icon, no Apply button.
void ShowItemProperties(HWND mainWindow);

}  // namespace rosk::win
