/*
 * Ties the controls of a settings page to named settings through one table, which fills the page
 * when it opens and stores it when it is applied.
 */
#include "settings/page_analysis.h"

#include "../res/settings_ids.h"

namespace rosk::win {

namespace {

// Each row holds the control, its spin control or 0 for none, and the setting's name.
constexpr FieldControl kFields[] = {
    {IDC_EXPAND_LEVEL, IDC_EXPAND_LEVEL_SPIN, "DefaultExpandLevel"},
    {IDC_COBOL_EXTENSION, 0, "CobolExtension"},
    {IDC_BEGIN_MESSAGE, 0, "BeginMessage"},
    {IDC_COMMAND_LINE_BOOT, 0, "CommandLineBoot"},
    {IDC_FILE_DROP_BOOT, 0, "FileDropBoot"},
    {IDC_FILE_DROP_INIT, 0, "FileDropInit"},
    {IDC_PASTE_BOOT, 0, "PasteBoot"},
    {IDC_PASTE_INIT, 0, "PasteInit"},
};

}  // namespace

void CPageAnalysis::OnInit() { FillFields(kFields); }

int CPageAnalysis::OnApply(CRoskSetup& setup) {
  StoreFields(kFields, setup);
  return 0;
}

}  // namespace rosk::win
