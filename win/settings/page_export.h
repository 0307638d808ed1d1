// Page 解析結果出力: which columns the CSV and HTML exports write, in which
// order (the Export section).
#pragma once

#include <memory>

#include "settings/export_page.h"
#include "settings/setup_page.h"

namespace rosk::win {

class CPageExport : public CSetupPage {
 public:
  const ExportColumnLists* Lists() const { return lists_.get(); }

 protected:
  void OnInit() override;
  int OnApply(CRoskSetup& setup) override;
  bool OnCommand(int id, int code, HWND control) override;

 private:
  void Refill(int outputSelection, int excludedSelection) const;
  void Report(ExportColumnLists::Move result) const;

  std::unique_ptr<ExportColumnLists> lists_;
};

}  // namespace rosk::win
