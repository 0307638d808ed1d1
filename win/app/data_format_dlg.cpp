/*
 * Asks in a modal dialog how a data file is to be read and, for a variable record format, finds
 * the records before the dialog closes. OnOk turns the lists into format_; a fixed format goes
 * straight to Finish, while a variable one starts a worker that posts its progress and then its
 * end to the dialog. The worker writes only result_ and found_, which the window's thread reads
 * once it has waited for the worker; cancel_ is the one flag that goes the other way. Finish alone
 * ends the dialog, and it stores settings only when the file is to be opened.
 */
#include "app/data_format_dlg.h"

#include <commctrl.h>

#include <vector>

#include "app/user_prompt.h"
#include "settings/data_file_patterns.h"
#include "text/cp932.h"
#include "ui/combo_width.h"
#include "ui/wide.h"
#include "../res/resource.h"

namespace rosk::win {

namespace {

constexpr UINT kMsgSearchProgress = WM_APP + 40;  // wParam: per mille done
constexpr UINT kMsgSearchDone = WM_APP + 41;

// ShowSelection pairs these with its values by position, so both arrays must keep one order. OnOk
// also uses them to lock the lists during a search.
constexpr int kLists[] = {IDC_DF_ENCODING, IDC_DF_RECORDS, IDC_DF_SIGN, IDC_DF_BYTEORDER, IDC_DF_FLOAT};

void FillList(HWND list, const std::vector<std::string>& entries) {
  for (const std::string& e : entries) SendMessageW(list, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(Wide(e).c_str()));
  FitDroppedWidth(list);  // long encoding names show whole when the list drops down
}

int Selected(HWND dlg, int control) {
  const LRESULT i = SendDlgItemMessageW(dlg, control, CB_GETCURSEL, 0, 0);
  return i == CB_ERR ? 0 : static_cast<int>(i);
}

std::string ControlText(HWND dlg, int control) {
  wchar_t text[261] = {};
  GetDlgItemTextW(dlg, control, text, 261);
  return Narrow(text);
}

// Tells the dialog how far the search is, from the worker thread, and
// answers whether to go on.
class PostedProgress : public IIndexProgress {
 public:
  PostedProgress(HWND dlg, const std::atomic<bool>& cancel) : dlg_(dlg), cancel_(cancel) {}
  bool Continue(std::uint64_t done, std::uint64_t total) override {
    // Whole thousandths: 1 of 3 gives 333, and a total of 0 counts as finished rather than
    // dividing by zero. Only a changed value is posted, which keeps a long search from flooding
    // the message queue; last_ starts at -1 so that 0 is posted too.
    const int permille = total == 0 ? 1000 : static_cast<int>(done * 1000 / total);
    if (permille != last_) {
      last_ = permille;
      // Posted, not sent: the window's thread may be waiting for this worker in the destructor or
      // in OnSearchDone, and a sent message would then block both for good.
      PostMessageW(dlg_, kMsgSearchProgress, static_cast<WPARAM>(permille), 0);
    }
    return !cancel_.load();
  }

 private:
  HWND dlg_;
  const std::atomic<bool>& cancel_;
  int last_ = -1;
};

}  // namespace

CDataFormatDlg::CDataFormatDlg(const platform::FilePath& file, std::uint32_t recordLength, CRoskSetup* setup)
    : file_(file), fileName_(file.Display()), recordLength_(recordLength), setup_(setup) {
  if (setup_ != nullptr) {
    if (auto remembered = RememberedFormatFor(*setup_, fileName_)) format_ = remembered->format;
    gaijiTable_ = setup_->GaijiTable;
  }
}

// The worker uses this object's members through its pointer, so a search still running must end
// before they go. After OnSearchDone thread_ is null and nothing is left to wait for.
CDataFormatDlg::~CDataFormatDlg() {
  if (thread_ != nullptr) {
    cancel_ = true;
    WaitForSingleObject(thread_, INFINITE);
    CloseHandle(thread_);
  }
}

bool CDataFormatDlg::Run(HWND owner) {
  const INT_PTR r = DialogBoxParamW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDD_DATA_FORMAT), owner, DialogProc,
                                    reinterpret_cast<LPARAM>(this));
  // DialogBoxParamW gives -1 when the dialog cannot be made, which counts as not opening, like a
  // cancel.
  return r == IDOK;
}

INT_PTR CALLBACK CDataFormatDlg::DialogProc(HWND dlg, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_INITDIALOG) {
    SetWindowLongPtrW(dlg, DWLP_USER, lParam);
    reinterpret_cast<CDataFormatDlg*>(lParam)->dlg_ = dlg;
  }
  // Messages that arrive before WM_INITDIALOG, such as WM_SETFONT, find no pointer here and get
  // the default handling.
  auto* self = reinterpret_cast<CDataFormatDlg*>(GetWindowLongPtrW(dlg, DWLP_USER));
  return self != nullptr ? self->OnMessage(msg, wParam, lParam) : FALSE;
}

INT_PTR CDataFormatDlg::OnMessage(UINT msg, WPARAM wParam, LPARAM) {
  switch (msg) {
    case WM_INITDIALOG:
      OnInitDialog();
      return TRUE;
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case IDOK: OnOk(); return TRUE;
        case IDCANCEL: OnCancel(); return TRUE;
        case IDC_DF_GAIJI_BROWSE: OnBrowseGaiji(); return TRUE;
        default:
          if (HIWORD(wParam) == CBN_SELCHANGE) OnSelectionChanged(LOWORD(wParam));
          return TRUE;
      }
    case kMsgSearchProgress:
      OnSearchProgress(static_cast<int>(wParam));
      return TRUE;
    case kMsgSearchDone:
      OnSearchDone();
      return TRUE;
    default:
      return FALSE;
  }
}

void CDataFormatDlg::OnInitDialog() {
  SetDlgItemTextW(dlg_, IDC_DF_FILE, Wide(fileName_).c_str());
  FillList(GetDlgItem(dlg_, IDC_DF_ENCODING), shell::EncodingEntries());
  FillList(GetDlgItem(dlg_, IDC_DF_RECORDS), shell::RecordFormatEntries());
  FillList(GetDlgItem(dlg_, IDC_DF_SIGN), shell::SignEntries());
  FillList(GetDlgItem(dlg_, IDC_DF_BYTEORDER), shell::ByteOrderEntries());
  FillList(GetDlgItem(dlg_, IDC_DF_FLOAT), shell::FloatEntries());
  ShowSelection(shell::SelectionOf(format_));
  // The pattern remembered for this file, or the one its name suggests.
  std::optional<RememberedFormat> remembered;
  if (setup_ != nullptr) remembered = RememberedFormatFor(*setup_, fileName_);
  SetDlgItemTextW(dlg_, IDC_DF_PATTERN, Wide(remembered ? remembered->pattern : SuggestedPattern(fileName_)).c_str());
  CheckDlgButton(dlg_, IDC_DF_REMEMBER, remembered ? BST_CHECKED : BST_UNCHECKED);
  SendDlgItemMessageW(dlg_, IDC_DF_GAIJI, EM_LIMITTEXT, sizeof CRoskSetup::GaijiTable - 1, 0);
  SetDlgItemTextW(dlg_, IDC_DF_GAIJI, Wide(gaijiTable_).c_str());
  EnableGaiji();
  if (setup_ == nullptr) {
    EnableWindow(GetDlgItem(dlg_, IDC_DF_REMEMBER), FALSE);
    EnableWindow(GetDlgItem(dlg_, IDC_DF_PATTERN), FALSE);
  }
  SendDlgItemMessageW(dlg_, IDC_DF_PROGRESS, PBM_SETRANGE32, 0, 1000);
}

shell::DataFormatSelection CDataFormatDlg::ReadSelection() const {
  return {Selected(dlg_, IDC_DF_ENCODING), Selected(dlg_, IDC_DF_RECORDS), Selected(dlg_, IDC_DF_SIGN),
          Selected(dlg_, IDC_DF_BYTEORDER), Selected(dlg_, IDC_DF_FLOAT)};
}

void CDataFormatDlg::ShowSelection(const shell::DataFormatSelection& s) {
  const int values[] = {s.encoding, s.records, s.sign, s.byteOrder, s.floatFormat};
  for (std::size_t i = 0; i < std::size(kLists); ++i)
    SendDlgItemMessageW(dlg_, kLists[i], CB_SETCURSEL, static_cast<WPARAM>(values[i]), 0);
}

void CDataFormatDlg::OnSelectionChanged(int control) {
  // Another character set brings its own signs, byte order and float format.
  if (control == IDC_DF_ENCODING) {
    // CB_SETCURSEL sends no CBN_SELCHANGE, so showing the new selection does not come back into
    // this method.
    ShowSelection(shell::WithEncoding(ReadSelection(), Selected(dlg_, IDC_DF_ENCODING)));
    EnableGaiji();
  }
  // A choice made is worth remembering.
  if (setup_ != nullptr) CheckDlgButton(dlg_, IDC_DF_REMEMBER, BST_CHECKED);
}

void CDataFormatDlg::EnableGaiji() {
  // Judged from the lists, because format_ is not updated until OK is pressed.
  const bool host = shell::FormatOf(ReadSelection()).Encoding != nullptr;
  EnableWindow(GetDlgItem(dlg_, IDC_DF_GAIJI), host);
  EnableWindow(GetDlgItem(dlg_, IDC_DF_GAIJI_BROWSE), host);
}

void CDataFormatDlg::OnBrowseGaiji() {
  std::string path = ControlText(dlg_, IDC_DF_GAIJI);
  if (!Prompt().ChooseOpenFile(dlg_, {"外字表を選択", "すべてのファイル (*.*)", "*.*"}, path)) return;
  SetDlgItemTextW(dlg_, IDC_DF_GAIJI, Wide(path).c_str());
}

void CDataFormatDlg::Finish(bool open) {
  if (open) {
    // Host text only: a CP932 file has no gaiji to name.
    gaijiTable_ = format_.Encoding != nullptr ? ControlText(dlg_, IDC_DF_GAIJI) : std::string();
    // The stored table is replaced only when host text is opened, so opening a CP932 file in
    // between leaves it for the next host file. An emptied box is stored too.
    if (format_.Encoding != nullptr && setup_ != nullptr) cp932::CopyField(setup_->GaijiTable, gaijiTable_.c_str());
  }
  // Only a choice the file opens with is remembered.
  if (open && setup_ != nullptr && IsDlgButtonChecked(dlg_, IDC_DF_REMEMBER) == BST_CHECKED)
    RememberFormat(*setup_, ControlText(dlg_, IDC_DF_PATTERN), format_);
  EndDialog(dlg_, open ? IDOK : IDCANCEL);
}

void CDataFormatDlg::OnOk() {
  if (thread_ != nullptr) return;  // already searching
  format_ = shell::FormatOf(ReadSelection());
  if (!format_.IsVariable()) {
    Finish(true);
    return;
  }
  // The records of a variable format are found before the file opens.
  for (int control : kLists) EnableWindow(GetDlgItem(dlg_, control), FALSE);
  // Locked so that the pattern and table Finish reads after the search are those shown when OK was
  // pressed. Cancel stays enabled, as it is the way to stop the search.
  EnableWindow(GetDlgItem(dlg_, IDC_DF_REMEMBER), FALSE);
  EnableWindow(GetDlgItem(dlg_, IDC_DF_PATTERN), FALSE);
  EnableWindow(GetDlgItem(dlg_, IDC_DF_GAIJI), FALSE);
  EnableWindow(GetDlgItem(dlg_, IDC_DF_GAIJI_BROWSE), FALSE);
  EnableWindow(GetDlgItem(dlg_, IDOK), FALSE);
  ShowWindow(GetDlgItem(dlg_, IDC_DF_PROGRESS), SW_SHOW);
  SetDlgItemTextW(dlg_, IDC_DF_STATUS, Wide(shell::SearchProgressText(0, 1)).c_str());
  DWORD id = 0;
  thread_ = CreateThread(nullptr, 0, SearchThread, this, 0, &id);
  if (thread_ == nullptr) {  // no thread: find them here
    PostedProgress progress(dlg_, cancel_);
    result_ = FindRecords(file_, {format_.Records, recordLength_, format_.Blank()}, found_, &progress);
    // No end message comes on this path, so the dialog ends here. Running out of memory also ends
    // it as opened, and the caller learns of it from SearchResult().
    Finish(result_ != IndexResult::kCancelled);
  }
}

DWORD WINAPI CDataFormatDlg::SearchThread(void* param) {
  auto* self = static_cast<CDataFormatDlg*>(param);
  PostedProgress progress(self->dlg_, self->cancel_);
  self->result_ = FindRecords(self->file_, {self->format_.Records, self->recordLength_, self->format_.Blank()},
                              self->found_, &progress);
  PostMessageW(self->dlg_, kMsgSearchDone, 0, 0);
  return 0;
}

void CDataFormatDlg::OnCancel() {
  if (thread_ == nullptr) {
    Finish(false);
    return;
  }
  // The search stops at its next step and says so.
  cancel_ = true;
  // The dialog stays up until the worker's end message arrives, because OnSearchDone must wait for
  // the thread before it calls Finish.
  EnableWindow(GetDlgItem(dlg_, IDCANCEL), FALSE);
}

void CDataFormatDlg::OnSearchProgress(int permille) {
  SendDlgItemMessageW(dlg_, IDC_DF_PROGRESS, PBM_SETPOS, static_cast<WPARAM>(permille), 0);
  SetDlgItemTextW(dlg_, IDC_DF_STATUS,
                  Wide(shell::SearchProgressText(static_cast<std::uint64_t>(permille), 1000)).c_str());
}

void CDataFormatDlg::OnSearchDone() {
  WaitForSingleObject(thread_, INFINITE);
  CloseHandle(thread_);
  thread_ = nullptr;
  // cancel_ counts as well, since Cancel may be pressed after the search made its last check and
  // returned a full result.
  Finish(result_ != IndexResult::kCancelled && !cancel_);
}

}  // namespace rosk::win
