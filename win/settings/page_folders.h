// Page フォルダ: the Path section, the folder and application choosers, and
// clearing the analysis history.
#pragma once

#include "settings/setup_page.h"

namespace rosk::win {

class CPageFolders : public CSetupPage {
 public:
  // The window that carries out the clear-history command (the main window).
  void SetCommandTarget(HWND target) { target_ = target; }

 protected:
  void OnInit() override;
  int OnApply(CRoskSetup& setup) override;
  bool OnCommand(int id, int code, HWND control) override;

 private:
  void BrowseFolder(int edit, const char* title) const;
  void BrowseApplication(int edit, const char* title) const;
  void ClearHistory() const;

  HWND target_ = nullptr;
};

}  // namespace rosk::win
