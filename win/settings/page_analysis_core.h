// Page 解析詳細: the AnalisysCore section, with the byte order of binary
// items as a choice of three.
#pragma once

#include "settings/setup_page.h"

namespace rosk::win {

class CPageAnalysisCore : public CSetupPage {
 protected:
  void OnInit() override;
  int OnApply(CRoskSetup& setup) override;
  bool OnCommand(int id, int code, HWND control) override;
};

}  // namespace rosk::win
