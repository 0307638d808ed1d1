/*
 * Runs the modal search dialog and the search that follows it. OpenSearchDialog copies the flags
 * from the settings object into a SearchOptions, Run shows the dialog over it, and on confirmation
 * the layout list searches and the flags go back to the settings. The dialog object lives on Run's
 * stack and is tied to its window by a property, through which DialogProc reaches Dispatch.
 * OnConfirm writes the caller's options just before closing, so a cancelled dialog leaves them as
 * they were. The combo box holds the history while the dialog is open.
 */
#include "app/search_dlg.h"
#include "platform/file_path.h"

#include "app/analysis_list.h"
#include "app/shell_objects.h"
#include "app/shell_ids.h"
#include "app/user_prompt.h"
#include "layout/search_history.h"
#include "settings/paths.h"
#include "text/cp932.h"
#include "ui/prog_stbar.h"
#include "ui/wide.h"
#include "../res/resource.h"

namespace rosk::win {

namespace {

constexpr const wchar_t* kSelfProperty = L"CSearchDlg_Inst";

// The target box of each field, in field order.
constexpr int kTargetBoxes[kSearchTargetCount] = {IDC_SEARCH_DESCRIPTOR, IDC_SEARCH_TYPEDEF, IDC_SEARCH_COMPRESS,
                                                  IDC_SEARCH_VALUE, IDC_SEARCH_COMMENT};

void SetBox(HWND dialog, int id, bool checked) { CheckDlgButton(dialog, id, checked ? BST_CHECKED : BST_UNCHECKED); }
bool BoxSet(HWND dialog, int id) { return IsDlgButtonChecked(dialog, id) == BST_CHECKED; }

}  // namespace

bool CSearchDlg::Run(HWND owner, SearchOptions& options, const std::string& historyPath) {
  CSearchDlg dlg(nullptr, options, historyPath);
  // The modal call returns only after the window is gone, so the local object outlives the
  // dialog's messages. A dialog that cannot be created counts as not confirmed.
  return DialogBoxParamW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDD_SEARCH), owner, DialogProc,
                         reinterpret_cast<LPARAM>(&dlg)) == IDOK;
}

INT_PTR CALLBACK CSearchDlg::DialogProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_INITDIALOG) {
    auto* self = reinterpret_cast<CSearchDlg*>(lParam);
    self->dialog_ = dialog;
    SetPropW(dialog, kSelfProperty, self);
  }
  auto* self = static_cast<CSearchDlg*>(GetPropW(dialog, kSelfProperty));
  // Messages sent before WM_INITDIALOG, such as WM_SETFONT, find no property yet and get the
  // default handling.
  if (self == nullptr) return FALSE;
  const INT_PTR result = self->Dispatch(msg, wParam, lParam);
  // Removed only at WM_NCDESTROY, the window's last message, because WM_DESTROY must still find
  // the object to save the history.
  if (msg == WM_NCDESTROY) RemovePropW(dialog, kSelfProperty);
  return result;
}

INT_PTR CSearchDlg::Dispatch(UINT msg, WPARAM wParam, LPARAM) {
  switch (msg) {
    case WM_INITDIALOG:
      OnInitDialog();
      return TRUE;
    case WM_COMMAND:
      if (LOWORD(wParam) == IDOK) {
        OnConfirm();
        return TRUE;
      }
      if (LOWORD(wParam) == IDCANCEL) {
        EndDialog(dialog_, IDCANCEL);
        return TRUE;
      }
      return FALSE;
    case WM_DESTROY:
      OnDestroy();
      return FALSE;
    default:
      return FALSE;
  }
}

void CSearchDlg::OnInitDialog() {
  SendMessageW(Combo(), CB_LIMITTEXT, kSearchTextBytes, 0);
  for (const std::string& text : LoadSearchHistory(platform::FilePath::FromCp932(historyPath_)))
    SendMessageW(Combo(), CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(Wide(text).c_str()));
  // The case box shows bit 0 reversed: a flag of 6 has the bit clear and ticks the box, 7 leaves
  // it empty.
  SetBox(dialog_, IDC_SEARCH_CASE, (options_.caseFlag & 1) == 0);
  SetBox(dialog_, IDC_SEARCH_FIRST_ONLY, (options_.firstOnly & 1) != 0);
  for (int field = 0; field < kSearchTargetCount; ++field)
    SetBox(dialog_, kTargetBoxes[field], (options_.targets >> field & 1) != 0);
}

std::vector<std::string> CSearchDlg::ListTexts() const {
  std::vector<std::string> texts;
  const int count = static_cast<int>(SendMessageW(Combo(), CB_GETCOUNT, 0, 0));
  for (int i = 0; i < count; ++i) {
    const LRESULT length = SendMessageW(Combo(), CB_GETLBTEXTLEN, static_cast<WPARAM>(i), 0);
    if (length == CB_ERR) break;  // an entry that cannot be read ends the list
    // One more than the length, which does not count the NUL that CB_GETLBTEXT also writes.
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    SendMessageW(Combo(), CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text.data()));
    texts.push_back(Narrow(text.c_str()));
  }
  return texts;
}

void CSearchDlg::Tell(const char* text) const { Prompt().Show(dialog_, text, kAppCaption, MB_OK | MB_ICONINFORMATION); }

void CSearchDlg::OnConfirm() {
  wchar_t typed[kSearchTextBytes + 1] = {};
  GetWindowTextW(Combo(), typed, static_cast<int>(kSearchTextBytes + 1));
  std::string text = Narrow(typed);
  // The combo's limit counts characters, the field CP932 bytes: 200 kanji pass the limit but make
  // 400 bytes, so the text is cut here.
  text.resize(cp932::FitLength(text.data(), text.size(), kSearchTextBytes - 1));  // the text field's 259 bytes
  if (text.empty()) {
    Tell("検索文字列が未入力です");
    SetFocus(Combo());
    return;
  }
  SearchOptions chosen;
  chosen.text = text;
  // Only bit 0 follows the box; the higher bits are carried over, so 6 becomes 7 with the box
  // empty.
  chosen.caseFlag = (options_.caseFlag & ~1u) | (BoxSet(dialog_, IDC_SEARCH_CASE) ? 0u : 1u);
  chosen.firstOnly = (options_.firstOnly & ~1u) | (BoxSet(dialog_, IDC_SEARCH_FIRST_ONLY) ? 1u : 0u);
  chosen.targets = options_.targets & ~kSearchAllTargets;
  // Field n is bit n: ticking the first and fourth boxes adds 1 | 8 = 9 to the bits kept above.
  for (int field = 0; field < kSearchTargetCount; ++field)
    if (BoxSet(dialog_, kTargetBoxes[field])) chosen.targets |= 1u << field;
  if ((chosen.targets & kSearchAllTargets) == 0) {
    Tell("検索項目は最低１つは選択してください");
    return;
  }
  // RememberSearchText works on a copy of the list; the combo changes only through the insertion,
  // and OnDestroy saves what the combo then holds.
  std::vector<std::string> texts = ListTexts();
  if (RememberSearchText(texts, text, (chosen.caseFlag & 1) != 0))
    SendMessageW(Combo(), CB_INSERTSTRING, 0, reinterpret_cast<LPARAM>(Wide(text).c_str()));
  options_ = chosen;
  EndDialog(dialog_, IDOK);
}

// Runs after a cancel too. The combo can still be read because a parent gets WM_DESTROY before its
// children are destroyed.
void CSearchDlg::OnDestroy() { SaveSearchHistory(platform::FilePath::FromCp932(historyPath_), ListTexts()); }

int OpenSearchDialog(HWND mainWindow) {
  CRoskSetup* setup = SetupOf(mainWindow);
  CAnalysisList* list = LayoutListOf(mainWindow);
  if (setup == nullptr || list == nullptr || !list->Filled()) return -1;
  SearchOptions options;
  options.caseFlag = setup->CommandFlag;
  options.firstOnly = setup->CommandFlagEx;
  options.targets = setup->SourceFlag;
  const std::string history = paths::Join(setup->SettingsFolder, kSearchHistoryFileName);
  if (!CSearchDlg::Run(mainWindow, options, history)) return -1;
  CProgStbar* status = StatusBarOf(mainWindow);
  if (status != nullptr) status->SetText(0, "検索しています...", true);
  const int hits = list->SearchLayout(options);
  if (status != nullptr) status->SetText(0, kReadyText, true);
  setup->CommandFlag = options.caseFlag;
  setup->CommandFlagEx = options.firstOnly;
  setup->SourceFlag = options.targets;
  return hits;
}

}  // namespace rosk::win
