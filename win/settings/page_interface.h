// Page ユーザーインターフェイス: the list font, the eight colours of the
// layout list and the UI flags.
#pragma once

#include "settings/setup_page.h"

namespace rosk::win {

class CPageInterface : public CSetupPage {
 protected:
  void OnInit() override;
  int OnApply(CRoskSetup& setup) override;
  bool OnCommand(int id, int code, HWND control) override;
  INT_PTR OnMessage(UINT msg, WPARAM wParam, LPARAM lParam) override;
  void OnDpiChanged(int oldDpi, int newDpi) override;

 private:
  void FillFaces() const;
  void FillSizes() const;
  void ChooseCustom(HWND combo) const;
  void SelectDefaults() const;
  int ItemHeight() const;
};

}  // namespace rosk::win
