/*
 * Drives the source list of a live main window with the messages that keys, the mouse and the
 * shell would produce, then reads the outcome back from the list view, the trace and the driver.
 * Input goes out through SendMessageW, so the window procedure has returned before the helper does
 * and a test can check results at once. State set up for one message, such as the key table or the
 * menu answer, is put back afterwards.
 */
#include "win/source_support.h"

#include <commctrl.h>
#include <shlobj.h>

#include <algorithm>
#include <cstring>

#include "app/output_wnd.h"
#include "app/shell_ids.h"
#include "engine/ana_cbl.h"
#include "ui/wide.h"

namespace rosk::test {

HWND SourceListTest::SourcePage() const { return win::OutputOf(main)->SourcePage(); }

std::vector<std::string> SourceListTest::SourceNames() const {
  std::vector<std::string> names;
  for (int row = 0; row < ListViewRows(SourcePage()); ++row) names.push_back(ListViewText(SourcePage(), row, 1));
  return names;
}

int SourceListTest::SelectedSource() const { return win::OutputOf(main)->SelectedSourceOrderNo(); }

void SourceListTest::SelectSource(int orderNo) { win::OutputOf(main)->SelectSourceRow(orderNo); }

void SourceListTest::PageKey(WORD vk, bool alt) {
  HWND page = SourcePage();
  SetFocus(page);
  BYTE saved[256] = {};
  GetKeyboardState(saved);
  // Starting from an all-up table keeps a Ctrl or Shift really held down from leaking into the
  // test.
  BYTE keys[256] = {};
  if (alt) keys[VK_MENU] = 0x80;
  SetKeyboardState(keys);
  // A sent key message does not update the key state, hence the table above; bit 29 of lParam
  // marks Alt as down, the low 1 is the repeat count.
  SendMessageW(page, alt ? WM_SYSKEYDOWN : WM_KEYDOWN, vk, alt ? 0x20000001 : 1);
  SetKeyboardState(saved);
}

void SourceListTest::SourceMenu(int choice) {
  win::OutputOf(main)->SelectTab(win::COutputWnd::kTabSources);  // the page the click lands on
  prompt.menuChoice = choice;
  RECT r{};
  // WM_CONTEXTMENU carries screen coordinates, so the window rectangle is used.
  GetWindowRect(SourcePage(), &r);
  SendMessageW(win::OutputOf(main)->Tabs(), WM_CONTEXTMENU, reinterpret_cast<WPARAM>(SourcePage()),
               MAKELPARAM(r.left + 10, r.top + 10));
  prompt.menuChoice = 0;
}

void SourceListTest::ClickToolbar(int command) {
  RECT button{};
  SendMessageW(Toolbar(), TB_GETRECT, static_cast<WPARAM>(command), reinterpret_cast<LPARAM>(&button));
  const LPARAM at = MAKELPARAM(button.left + 8, (button.top + button.bottom) / 2);
  SendMessageW(Toolbar(), WM_LBUTTONDOWN, MK_LBUTTON, at);
  SendMessageW(Toolbar(), WM_LBUTTONUP, 0, at);
}

void SourceListTest::RefreshSourcePage() { SendMessageW(win::OutputOf(main)->Window(), win::UM_OUTPUT_SOURCES, 0, 0); }

int SourceListTest::TraceCount(const std::string& line) const {
  const std::vector<std::string> lines = TraceLines();
  return static_cast<int>(std::count(lines.begin(), lines.end(), line));
}

std::vector<std::string> SourceListTest::TraceSince(std::size_t before) const {
  std::vector<std::string> lines = TraceLines();
  // Clamped so a count beyond the end gives an empty result: before 5 with 3 lines erases 3.
  lines.erase(lines.begin(), lines.begin() + static_cast<std::ptrdiff_t>(std::min(before, lines.size())));
  return lines;
}

std::vector<std::string> SourceListTest::Registered() const {
  std::vector<std::string> out;
  CBLSRC entry{};
  // A nonzero return from CopyEntry ends the walk.
  for (int i = 0; Driver().Lex()->CopyEntry(i, &entry) == 0; ++i)
    out.push_back(std::string(entry.Path) + "|" + entry.Label + "|" + std::to_string(entry.SourceKind));
  return out;
}

HGLOBAL SourceListTest::Drop(const std::vector<std::string>& paths) {
  std::wstring names;
  for (const std::string& p : paths) {
    names += win::Wide(p);
    names += L'\0';
  }
  // An extra null ends the list: paths a and b give a, 0, b, 0, 0, five wide characters.
  names += L'\0';
  const std::size_t bytes = sizeof(DROPFILES) + names.size() * sizeof(wchar_t);
  HGLOBAL drop = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, bytes);
  auto* header = static_cast<DROPFILES*>(GlobalLock(drop));
  header->pFiles = sizeof(DROPFILES);
  header->fWide = TRUE;
  std::memcpy(reinterpret_cast<char*>(header) + sizeof(DROPFILES), names.data(), names.size() * sizeof(wchar_t));
  GlobalUnlock(drop);
  SendMessageW(main, WM_DROPFILES, reinterpret_cast<WPARAM>(drop), 0);
  return drop;
}

}  // namespace rosk::test
