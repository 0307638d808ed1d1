// The file-type dialog (184): for a dropped file whose kind cannot be told,
// the user chooses between a COBOL source and a data file.
#pragma once

#include <windows.h>

#include <string>

#include "layout/dpi.h"

namespace rosk::win {

class CFileTypeDlg {
 public:
  // Runs the dialog for the file at `path` (CP932), owned by `owner`:
  // IDC_FILETYPE_COBOL, IDC_FILETYPE_DATA, or IDCANCEL when cancelled or
  // closed.
  static int Run(HWND owner, const std::string& path);

 private:
  CFileTypeDlg(HWND owner, std::string path);
  ~CFileTypeDlg();
  CFileTypeDlg(const CFileTypeDlg&) = delete;
  CFileTypeDlg& operator=(const CFileTypeDlg&) = delete;

  static INT_PTR CALLBACK DlgProc(HWND dlg, UINT msg, WPARAM wParam, LPARAM lParam);
  INT_PTR Dispatch(UINT msg, WPARAM wParam, LPARAM lParam);
  void OnInitDialog();
  void OnPaint();
  void OnDrawButton(const DRAWITEMSTRUCT& item) const;
  bool OnCommand(int id);

  // Controls where the 96-dpi table puts them at the dialog's scale; the
  // dialog centred on its owner, or at the rectangle a scale change suggests.
  void PlaceControls(const RECT* suggested);
  void OnDpiChanged(int newDpi, const RECT& suggested);
  void MakeFonts();
  void FillFields();
  void LoadShellIcon();
  // A length of the 96-dpi layout at the dialog's scale.
  int Px(int length) const { return layout::Scaled(length, dpi_); }
  // Image n (56 x 48) of the file-kind strip, drawn with its alpha at (x, y).
  void DrawKindImage(HDC dc, int image, int x, int y) const;

  HWND dlg_ = nullptr;
  HWND owner_;
  std::string path_;
  std::string face_;
  int dpi_ = 96;
  HICON icon_ = nullptr;
  HFONT headingFont_ = nullptr;  // 12 points
  HFONT questionFont_ = nullptr; // 10 points
  HFONT titleFont_ = nullptr;    // 11 points
  HFONT textFont_ = nullptr;     // 9 points
  HFONT controlFont_ = nullptr;  // the controls' font after a scale change
};

// The dialog for a dropped file, owned by the main window.
inline int ChooseFileType(HWND mainWindow, const std::string& path) { return CFileTypeDlg::Run(mainWindow, path); }

}  // namespace rosk::win
