#include "win/dialog_driver.h"

#include <commctrl.h>

#include "ui/wide.h"
#include "win/gui_support.h"

namespace rosk::test {

namespace {

struct Pending {
  std::wstring title;
  std::function<void(HWND)> script;
  DWORD started = 0;
  DWORD timeoutMs = 0;
  bool shown = false;
  HWND dialog = nullptr;
};
Pending* g_pending = nullptr;

BOOL CALLBACK FindTitled(HWND wnd, LPARAM found) {
  wchar_t text[256] = {};
  GetWindowTextW(wnd, text, 256);
  if (IsWindowVisible(wnd) && g_pending->title == text) {
    *reinterpret_cast<HWND*>(found) = wnd;
    return FALSE;
  }
  return TRUE;
}

void CALLBACK Tick(HWND, UINT, UINT_PTR timer, DWORD) {
  if (g_pending == nullptr) {
    KillTimer(nullptr, timer);
    return;
  }
  if (g_pending->shown) {
    // The script left its dialog open: cancel it so the test fails, not hangs.
    if (GetTickCount() - g_pending->started < g_pending->timeoutMs) return;
    KillTimer(nullptr, timer);
    if (IsWindow(g_pending->dialog)) PostMessageW(g_pending->dialog, WM_COMMAND, IDCANCEL, 0);
    ADD_FAILURE() << "the dialog was left open";
    return;
  }
  HWND dialog = nullptr;
  EnumThreadWindows(GetCurrentThreadId(), FindTitled, reinterpret_cast<LPARAM>(&dialog));
  if (dialog == nullptr) return;
  g_pending->shown = true;
  g_pending->dialog = dialog;
  g_pending->started = GetTickCount();
  g_pending->script(dialog);
}

}  // namespace

bool WithDialog(const std::string& title, const std::function<void()>& open,
                const std::function<void(HWND dialog)>& script, DWORD timeoutMs) {
  Pending pending{win::Wide(title), script, GetTickCount(), timeoutMs};
  g_pending = &pending;
  const UINT_PTR timer = SetTimer(nullptr, 0, 30, Tick);
  open();
  // A dialog that did not open at once gets a moment before the check.
  if (!pending.shown) PumpUntil([&pending] { return pending.shown; }, 300);
  KillTimer(nullptr, timer);
  g_pending = nullptr;
  return pending.shown;
}

void Press(HWND dialog, int id) {
  SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(dialog, id)));
}

bool Checked(HWND dialog, int id) { return IsDlgButtonChecked(dialog, id) == BST_CHECKED; }

void SetChecked(HWND dialog, int id, bool checked) {
  if (Checked(dialog, id) != checked) SendMessageW(GetDlgItem(dialog, id), BM_CLICK, 0, 0);
}

std::string ControlText(HWND dialog, int id) { return WindowTextOf(GetDlgItem(dialog, id)); }

std::vector<std::string> ComboEntries(HWND combo) {
  std::vector<std::string> entries;
  const int count = static_cast<int>(SendMessageW(combo, CB_GETCOUNT, 0, 0));
  for (int i = 0; i < count; ++i) {
    std::wstring text(static_cast<std::size_t>(SendMessageW(combo, CB_GETLBTEXTLEN, i, 0)) + 1, L'\0');
    SendMessageW(combo, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(text.data()));
    entries.push_back(win::Narrow(text.c_str()));
  }
  return entries;
}

std::vector<ListRow> ReportRows(HWND list, int columns) {
  std::vector<ListRow> rows;
  for (int row = 0; row < ListViewRows(list); ++row) {
    ListRow r;
    for (int c = 0; c < columns; ++c) r.texts.push_back(ListViewText(list, row, c));
    LVITEMW item{};
    item.mask = LVIF_PARAM | LVIF_IMAGE;
    item.iItem = row;
    SendMessageW(list, LVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&item));
    r.data = item.lParam;
    r.image = item.iImage;
    rows.push_back(r);
  }
  return rows;
}

}  // namespace rosk::test
