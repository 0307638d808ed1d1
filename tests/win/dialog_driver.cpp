/*
 * Finds a dialog of the current thread by its title, runs a test's script on it, and works its
 * controls through window messages. WithDialog passes RunModal a step whose condition looks for
 * the dialog and whose action is the script. The remaining helpers act on handles the caller
 * already has, mostly from inside such a script.
 */
#include "win/dialog_driver.h"

#include <commctrl.h>

#include "ui/wide.h"
#include "win/gui_support.h"

namespace rosk::test {

namespace {

struct Search {
  std::wstring title;
  HWND found = nullptr;
};

BOOL CALLBACK FindTitled(HWND wnd, LPARAM param) {
  auto& search = *reinterpret_cast<Search*>(param);
  wchar_t text[256] = {};
  GetWindowTextW(wnd, text, 256);
  // The buffer holds 255 characters and a null, so a longer title arrives cut and cannot match.
  // TRUE moves on to the next window, FALSE stops at the first match.
  if (!IsWindowVisible(wnd) || search.title != text) return TRUE;
  search.found = wnd;
  return FALSE;
}

}  // namespace

HWND FindDialog(const std::string& title) {
  Search search{win::Wide(title)};
  EnumThreadWindows(GetCurrentThreadId(), FindTitled, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

bool WithDialog(const std::string& title, const std::function<void()>& open,
                const std::function<void(HWND dialog)>& script) {
  HWND dialog = nullptr;
  // The condition stores the handle it finds; the script, the closing step and the return value
  // all read that same variable.
  RunModal(open, {ModalStep{[&] { return (dialog = FindDialog(title)) != nullptr; }, [&] { script(dialog); }}},
           [&] {
             if (dialog == nullptr || !IsWindow(dialog)) return;  // closed, and the caller still pumps
             ADD_FAILURE() << "the dialog was left open";
             PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
           });
  return dialog != nullptr;
}

void Press(HWND dialog, int id) {
  SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(dialog, id)));
}

bool Checked(HWND dialog, int id) { return IsDlgButtonChecked(dialog, id) == BST_CHECKED; }

void SetChecked(HWND dialog, int id, bool checked) {
  // A click toggles the box, so none is sent when it already stands as wanted.
  if (Checked(dialog, id) != checked) SendMessageW(GetDlgItem(dialog, id), BM_CLICK, 0, 0);
}

std::string ControlText(HWND dialog, int id) { return WindowTextOf(GetDlgItem(dialog, id)); }

std::vector<std::string> ComboEntries(HWND combo) {
  std::vector<std::string> entries;
  const int count = static_cast<int>(SendMessageW(combo, CB_GETCOUNT, 0, 0));
  for (int i = 0; i < count; ++i) {
    // One element more than the length, for the null CB_GETLBTEXT writes; c_str() below ends the
    // text there.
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
