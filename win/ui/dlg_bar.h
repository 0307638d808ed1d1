// The rebar at the top of the main window and the toolbars in its bands.
#pragma once

#include <windows.h>

#include <memory>
#include <vector>

#include "ui/bmp_toolbar.h"

namespace rosk::win {

class CDlgBar {
 public:
  CDlgBar(HINSTANCE instance, HWND mainWindow);
  virtual ~CDlgBar();
  CDlgBar(const CDlgBar&) = delete;
  CDlgBar& operator=(const CDlgBar&) = delete;

  // The rebar window, or null.
  HWND CreateRebar(int id);
  // A new toolbar in a new band at the end of the rebar (band id = toolbar
  // id); null when the toolbar window cannot be made.
  CBmpToolbar* AddToolbar(int id);
  // The band's minimum child size becomes its toolbar's buttons.
  void SizeBandToButtons(CBmpToolbar& toolbar);
  // Separators at these button positions, inserted in turn.
  void InsertSeparators(CBmpToolbar& toolbar, const std::vector<int>& positions);
  // Band 0's minimum width and width: the toolbar's client width + 14.
  void SizeFirstBand(CBmpToolbar& toolbar);
  void Destroy();

  HWND Rebar() const { return rebar_; }
  CBmpToolbar* Toolbar(std::size_t i) const { return i < toolbars_.size() ? toolbars_[i].get() : nullptr; }

 private:
  int BandIndex(int bandId) const;

  HINSTANCE instance_;
  HWND main_;
  HWND rebar_ = nullptr;
  HBITMAP background_ = nullptr;  // a band background; none in this program
  std::vector<std::unique_ptr<CBmpToolbar>> toolbars_;
  std::vector<HWND> bandChildren_;
};

}  // namespace rosk::win
