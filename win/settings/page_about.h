// Page バージョン情報: the program's icon, name, version and a notice.
#pragma once

#include "settings/setup_page.h"

namespace rosk::win {

class CPageAbout : public CSetupPage {
 public:
  ~CPageAbout() override;

 protected:
  void OnInit() override;
  int OnApply(CRoskSetup&) override { return 0; }
  INT_PTR OnMessage(UINT msg, WPARAM wParam, LPARAM lParam) override;
  void OnDpiChanged(int oldDpi, int newDpi) override;

 private:
  void MakeArt();
  void Paint() const;
  void Release();

  HICON icon_ = nullptr;
  HFONT nameFont_ = nullptr;
  HFONT versionFont_ = nullptr;
  HFONT noticeFont_ = nullptr;
};

}  // namespace rosk::win
