/*
 * Edits the folders, applications and history length of the settings. Table-driven fields are
 * loaded by OnInit and stored by OnApply. The browse buttons only put the chosen path into an edit
 * field, so it reaches the settings through OnApply like a typed one. Clearing the history is
 * different: it is sent as a command to the target window.
 */
#include "settings/page_folders.h"

#include <string>

#include "app/shell_ids.h"
#include "app/user_prompt.h"
#include "../res/resource.h"
#include "../res/settings_ids.h"

namespace rosk::win {

namespace {

constexpr FieldControl kFields[] = {
    {IDC_OPEN_DIRECTORY, 0, "DefaultOpenDirectory"},
    {IDC_COBOL_APPLICATION, 0, "CobolOpenApplication"},
    {IDC_FORM_APPLICATION, 0, "FormOpenApplication"},
    {IDC_TEMP_DIRECTORY, 0, "TempDirectory"},
    {IDC_HISTORY_SAVE, IDC_HISTORY_SAVE_SPIN, "HistorySave"},
};

}  // namespace

void CPageFolders::OnInit() { FillFields(kFields); }

int CPageFolders::OnApply(CRoskSetup& setup) {
  StoreFields(kFields, setup);
  return 0;
}

bool CPageFolders::OnCommand(int id, int code, HWND) {
  // Other notifications, such as those of the edit fields, are left unhandled here.
  if (code != BN_CLICKED) return false;
  switch (id) {
    case IDC_OPEN_DIRECTORY_BROWSE:
      BrowseFolder(IDC_OPEN_DIRECTORY, "初期表示フォルダの選択");
      return true;
    case IDC_TEMP_DIRECTORY_BROWSE:
      BrowseFolder(IDC_TEMP_DIRECTORY, "作業用フォルダの選択");
      return true;
    case IDC_COBOL_APPLICATION_BROWSE:
      BrowseApplication(IDC_COBOL_APPLICATION, "COBOLｿｰｽﾌｧｲﾙを開くｱﾌﾟﾘｹｰｼｮﾝの選択");
      return true;
    case IDC_FORM_APPLICATION_BROWSE:
      BrowseApplication(IDC_FORM_APPLICATION, "FORMｿｰｽﾌｧｲﾙを開くｱﾌﾟﾘｹｰｼｮﾝの選択");
      return true;
    case IDC_CLEAR_HISTORY:
      ClearHistory();
      return true;
    default:
      return false;
  }
}

void CPageFolders::BrowseFolder(int edit, const char* title) const {
  std::string folder = ItemText(edit);
  if (!folder.empty() && folder.back() == '\\') folder.pop_back();
  // The dialog starts from the folder now in the field, even one not yet applied. On cancel the
  // field keeps its text.
  if (Prompt().ChooseFolder(frame_, title, folder)) SetItemText(edit, folder);
}

void CPageFolders::BrowseApplication(int edit, const char* title) const {
  std::string application = ItemText(edit);
  // The current entry goes in as the starting name, and the field is written only when a file was
  // chosen.
  if (Prompt().ChooseOpenFile(frame_, OpenFileRequest{title, "ｱﾌﾟﾘｹｰｼｮﾝ (*.exe)", "*.exe"}, application))
    SetItemText(edit, application);
}

// Acts at once, whatever OK or cancel does later.
void CPageFolders::ClearHistory() const {
  const int answer = Prompt().Show(frame_, "解析履歴を消去します", kAppCaption,
                                   MB_YESNO | MB_ICONQUESTION | MB_SYSTEMMODAL);
  // The zero high word makes this look like a menu choice to the target. SendMessageW returns only
  // after the target has dealt with it, and without a target nothing is sent.
  if (answer != IDNO && target_ != nullptr) SendMessageW(target_, WM_COMMAND, MAKEWPARAM(IDM_CLEAR_HISTORY, 0), 0);
}

}  // namespace rosk::win
