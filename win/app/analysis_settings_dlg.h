// The analysis settings confirmation (resource 162): the settings that shape
// an analysis and the sources in analysis order, asked before a run or only
// shown.
#pragma once

#include <windows.h>

namespace rosk::win {

class CAnalysisSettingsDlg {
 public:
  // 1 when the user confirmed, 2 when they cancelled or closed. With confirm
  // false the dialog only shows: no OK, and the cancel button reads "閉じる".
  static int Run(HWND mainWindow, bool confirm);
  // Fills the settings list; the number of rows (7), or 0 without settings.
  static int FillSettingsList(HWND list, HWND mainWindow);

 private:
  CAnalysisSettingsDlg(HWND mainWindow, bool confirm) : main_(mainWindow), confirm_(confirm) {}
  static INT_PTR CALLBACK DialogProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam);
  void OnInitDialog(HWND dialog);
  void FillSourcesList(HWND dialog);

  HWND main_;
  bool confirm_;
};

// ShowAnalysisSettings: the dialog over the main window.
inline int ShowAnalysisSettings(HWND mainWindow, bool confirm) { return CAnalysisSettingsDlg::Run(mainWindow, confirm); }

}  // namespace rosk::win
