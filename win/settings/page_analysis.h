// Page ソース解析: the Analisys section.
#pragma once

#include "settings/setup_page.h"

namespace rosk::win {

class CPageAnalysis : public CSetupPage {
 protected:
  void OnInit() override;
  int OnApply(CRoskSetup& setup) override;
};

}  // namespace rosk::win
