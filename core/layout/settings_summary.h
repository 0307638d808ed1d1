// What the analysis-settings confirmation lists: the settings that shape an
// analysis, and the registered sources in analysis order.
#pragma once

#include <string>
#include <vector>

#include "settings/setup.h"

namespace rosk {

class CLexCBL;

struct SettingRow {
  const char* name;
  std::string value;
};
// The seven rows, in their order, and the pointer size.
std::vector<SettingRow> AnalysisSettingRows(const CRoskSetup& setup);

struct SourceOrderRow {
  std::string order;  // "%02d" of OrderNo + 1; empty on the placeholder row
  std::string source;
  int image;  // the SourceKind, -1 for none
};
// One row per registered source; a single "<未登録>" row when there is none
// (or no syntax stage).
std::vector<SourceOrderRow> AnalysisSourceRows(const CLexCBL* lex);

}  // namespace rosk
