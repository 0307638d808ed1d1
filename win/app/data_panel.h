// The data panel: the page of the output pane's "データ" tab while a data file
// is open. It shows the file, the current record of how many, the record
// length and the record's name, moves with four buttons, and jumps to a
// record typed into the box that a click on the number opens.
#pragma once

#include <windows.h>
#include <commctrl.h>

#include "datafile/data_panel_layout.h"
#include "datafile/data_panel_text.h"
#include "ui/offscreen_surface.h"

namespace rosk::win {

class CDataPanel {
 public:
  // The panel dialog (template 103) as a hidden child of `parent`; null when
  // it cannot be made.
  static HWND Create(HWND parent, HWND mainWindow);
  static CDataPanel* Of(HWND panel);

  HWND Window() const { return self_; }
  HWND JumpBox() const { return jump_; }
  bool JumpBoxShown() const { return jumpShown_; }
  // What the header band shows now (the file's size is read from the disk).
  DataPanelHeader Header() const;
  // Where the controls and texts are, at the panel's size and scale.
  datapanel::PanelLayout Layout() const;
  // The monitor's scale changed: images, fonts and places follow.
  void SetDpi(int dpi);

  // What a click in the centre box does: the box opens with the current
  // number selected.
  void OpenJumpBox();
  // Enter in the box: moves to the typed record, or sounds and stays; the
  // box closes either way.
  void JumpToTypedRecord();
  void CloseJumpBox();
  // The four buttons (1023-1026).
  void OnButton(int id);

 private:
  CDataPanel(HWND self, HWND mainWindow) : self_(self), main_(mainWindow) {}
  ~CDataPanel();

  static INT_PTR CALLBACK DialogProc(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam);
  INT_PTR Dispatch(UINT msg, WPARAM wParam, LPARAM lParam);
  void OnInitDialog();
  void LoadImages();
  void OnSize(int width, int height);
  void OnLButtonDown(int x, int y);
  // Painting (data_panel_draw.cpp).
  void OnPaint();
  void Draw(HDC dc, int width, int height) const;
  void DrawButton(const DRAWITEMSTRUCT& item) const;

  static LRESULT CALLBACK JumpBoxProc(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam, UINT_PTR id, DWORD_PTR self);
  // A refused move: the exclamation, and the panel shows the file again.
  void Refuse() const;

  HWND self_;
  HWND main_;
  HWND jump_ = nullptr;
  bool jumpShown_ = false;
  HIMAGELIST panelImages_ = nullptr;   // document, stack of records
  HIMAGELIST buttonImages_ = nullptr;  // first, previous, next, last
  int imageSize_ = datapanel::kImageSize;  // of the drawings for the scale
  int dpi_ = 96;
  HFONT jumpFont_ = nullptr;
  COffscreenSurface surface_;
};

// Shows (adds the "データ" tab with the panel, leaving the selected tab as it
// was) or hides (removes tab and panel) the data panel. 1, or 0.
int ShowDataPanel(HWND mainWindow, bool show);
// Repaints the panel when there is one.
void RepaintDataPanel(HWND mainWindow);

}  // namespace rosk::win
