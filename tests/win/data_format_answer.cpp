/*
 * Plays a user at the data file format dialog through a thread-wide CBT hook. The hook notices the
 * dialog being activated and puts a timer on it; the timer callback then copies what the controls
 * show into `shown` and works through the script in `next` by sending the messages a user's input
 * would cause. A test calls Install first, fills `next` before the dialog opens, and reads `shown`
 * and `count` afterwards.
 */
#include "win/data_format_answer.h"

#include <windows.h>

#include "ui/wide.h"
#include "win/gui_support.h"
#include "../../win/res/resource.h"

namespace rosk::test {

DataFormatScript DataFormatAnswer::next;
DataFormatShown DataFormatAnswer::shown;
int DataFormatAnswer::count = 0;

namespace {

HHOOK hook = nullptr;
HWND answering = nullptr;
constexpr UINT_PTR kTimer = 0x5D1F;

int Selected(HWND dlg, int control) { return static_cast<int>(SendDlgItemMessageW(dlg, control, CB_GETCURSEL, 0, 0)); }

std::string Text(HWND dlg, int control) {
  wchar_t text[300] = {};
  GetDlgItemTextW(dlg, control, text, 300);
  return win::Narrow(text);
}

// Picks an entry as a click in the list does: the selection, then the
// notification the dialog acts on.
void Pick(HWND dlg, int control, int index) {
  if (index < 0) return;
  SendDlgItemMessageW(dlg, control, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
  // CB_SETCURSEL by itself raises no CBN_SELCHANGE, so it is sent by hand.
  SendMessageW(dlg, WM_COMMAND, MAKEWPARAM(control, CBN_SELCHANGE), reinterpret_cast<LPARAM>(GetDlgItem(dlg, control)));
}

void Press(HWND dlg, int button) {
  SendMessageW(dlg, WM_COMMAND, MAKEWPARAM(button, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(dlg, button)));
}

void CALLBACK Answer(HWND dlg, UINT, UINT_PTR, DWORD) {
  if (!IsWindowVisible(dlg)) return;  // the modal loop shows it first; the timer comes again
  // The timer repeats, so it is stopped before anything below can pump messages and enter this
  // callback again.
  KillTimer(dlg, kTimer);
  DataFormatShown& s = DataFormatAnswer::shown;
  s = {Text(dlg, IDC_DF_FILE),
       Selected(dlg, IDC_DF_ENCODING),
       Selected(dlg, IDC_DF_RECORDS),
       Selected(dlg, IDC_DF_SIGN),
       Selected(dlg, IDC_DF_BYTEORDER),
       IsDlgButtonChecked(dlg, IDC_DF_REMEMBER) == BST_CHECKED,
       Text(dlg, IDC_DF_PATTERN),
       Text(dlg, IDC_DF_GAIJI),
       IsWindowEnabled(GetDlgItem(dlg, IDC_DF_GAIJI)) != FALSE,
       Selected(dlg, IDC_DF_FLOAT)};
  const DataFormatScript script = DataFormatAnswer::next;
  // Cleared before the script runs, so a script serves one dialog and the following one gets the
  // defaults.
  DataFormatAnswer::next = {};
  ++DataFormatAnswer::count;
  if (script.shot != nullptr) SaveShot(dlg, script.shot);
  if (script.act) script.act(dlg);
  // The encoding goes first because picking it can change other lists: ibm037 brings hexadecimal
  // floats, and a later floatFormat of 0 still turns them back to IEEE.
  Pick(dlg, IDC_DF_ENCODING, script.encoding);
  Pick(dlg, IDC_DF_RECORDS, script.records);
  Pick(dlg, IDC_DF_SIGN, script.sign);
  Pick(dlg, IDC_DF_BYTEORDER, script.byteOrder);
  Pick(dlg, IDC_DF_FLOAT, script.floatFormat);
  if (script.remember >= 0) CheckDlgButton(dlg, IDC_DF_REMEMBER, script.remember ? BST_CHECKED : BST_UNCHECKED);
  if (!script.pattern.empty()) SetDlgItemTextW(dlg, IDC_DF_PATTERN, win::Wide(script.pattern).c_str());
  if (script.browseGaiji) Press(dlg, IDC_DF_GAIJI_BROWSE);
  if (script.gaiji != nullptr) SetDlgItemTextW(dlg, IDC_DF_GAIJI, win::Wide(script.gaiji).c_str());
  if (script.cancel) {
    Press(dlg, IDCANCEL);
    return;
  }
  Press(dlg, IDOK);
  if (script.cancelWhileSearching) Press(dlg, IDCANCEL);
}

LRESULT CALLBACK CbtProc(int code, WPARAM wParam, LPARAM lParam) {
  if (code == HCBT_ACTIVATE) {
    HWND wnd = reinterpret_cast<HWND>(wParam);
    // Answered once, from its own message loop, once it is fully made.
    if (wnd != answering && GetDlgItem(wnd, IDC_DF_ENCODING) != nullptr) {
      answering = wnd;
      SetTimer(wnd, kTimer, 10, Answer);
    }
  }
  return CallNextHookEx(hook, code, wParam, lParam);
}

}  // namespace

void DataFormatAnswer::Install() {
  next = {};
  shown = {};
  count = 0;
  answering = nullptr;
  // A repeated Install only resets the state and keeps the one hook, which sees this thread's
  // windows alone.
  if (hook == nullptr) hook = SetWindowsHookExW(WH_CBT, CbtProc, nullptr, GetCurrentThreadId());
}

void DataFormatAnswer::Remove() {
  if (hook != nullptr) UnhookWindowsHookEx(hook);
  hook = nullptr;
}

}  // namespace rosk::test
