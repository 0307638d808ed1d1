// The main window's command table, and the commands that act on the windows
// of the shell itself.
#include <string>

#include "app/add_sources.h"
#include "app/history_menu.h"
#include "app/launcher.h"
#include "app/main_wnd.h"
#include "app/output_wnd.h"
#include "app/shell_objects.h"
#include "app/shell_ids.h"
#include "app/shell_setup.h"
#include "app/shell_status.h"
#include "app/user_prompt.h"
#include "engine/ana_cbl.h"
#include "platform/file_path.h"
#include "settings/history.h"
#include "text/cp932.h"
#include "ui/wide.h"
#include "ui/wnd_splitter.h"
#include "../res/resource.h"

namespace rosk::win {

namespace {

// Pairs a menu command with a page of the output pane. OnSelectTab checks the page against the
// pane's tab count, so a row here may name a tab the pane does not have.
struct TabCommand {
  int command;
  int tab;
};
constexpr TabCommand kTabCommands[] = {
    {IDM_TAB_TRACE, COutputWnd::kTabTrace},
    {IDM_TAB_SOURCES, COutputWnd::kTabSources},
    {IDM_TAB_SEARCH, COutputWnd::kTabSearch},
    {IDM_TAB_DATA, COutputWnd::kTabData},
};

constexpr std::size_t kAboutRuleLength = 47;
// OnAbout passes one less than this, 1023 bytes, as the limit for the about text.
constexpr std::size_t kAboutTextBytes = 1024;

}  // namespace

// Commands of parts not built here yet go to the default procedure.
const CMainWnd::CommandRow CMainWnd::kCommands[] = {
    {IDM_EXIT, &CMainWnd::OnExit},
    {IDM_ABOUT, &CMainWnd::OnAbout},
    {IDM_TOGGLE_OUTPUT, &CMainWnd::OnToggleOutput},
    {IDM_START_ANALYSIS, &CMainWnd::OnStartAnalysis},
    {IDM_EXPAND, &CMainWnd::OnExpansionCommand},
    {IDM_EXPAND_ALL, &CMainWnd::OnExpansionCommand},
    {IDM_COLLAPSE, &CMainWnd::OnExpansionCommand},
    {IDM_AUTO_EXPAND, &CMainWnd::OnExpansionCommand},
    {IDM_TAB_TRACE, &CMainWnd::OnSelectTab},
    {IDM_TAB_SOURCES, &CMainWnd::OnSelectTab},
    {IDM_TAB_SEARCH, &CMainWnd::OnSelectTab},
    {IDM_TAB_DATA, &CMainWnd::OnSelectTab},
    {IDM_CANCEL_ANALYSIS, &CMainWnd::OnCancelAnalysis},
    {IDM_PREV_RECORD, &CMainWnd::OnRecordStep},
    {IDM_NEXT_RECORD, &CMainWnd::OnRecordStep},
    {IDM_NEW_WINDOW, &CMainWnd::OnNewWindow},
    {IDM_CLEAR_HISTORY, &CMainWnd::OnClearHistory},
    {IDM_OPEN_DATA_FILE, &CMainWnd::OnOpenDataFile},
    {IDM_SETTINGS, &CMainWnd::OnSettings},
    {IDM_EDIT_CODE, &CMainWnd::OnEditCode},
    {IDM_NEW_ANALYSIS, &CMainWnd::OnNewAnalysis},
    {IDM_OPEN_SOURCES, &CMainWnd::OnOpenSources},
    {IDM_SOURCE_UP, &CMainWnd::OnMoveSource},
    {IDM_SOURCE_DOWN, &CMainWnd::OnMoveSource},
    {IDM_SOURCE_REMOVE, &CMainWnd::OnRemoveSource},
    {IDM_SOURCE_REMOVE_ALL, &CMainWnd::OnRemoveAllSources},
    {IDM_REFRESH_SOURCES, &CMainWnd::OnRefreshSources},
    {IDM_OPEN_SOURCE, &CMainWnd::OnOpenSelectedSource},
    {IDM_PASTE, &CMainWnd::OnPasteCode},
    {IDM_PASTE_SHIFT_INSERT, &CMainWnd::OnPasteCode},
    {IDM_SEARCH, &CMainWnd::OnSearch},
    {IDM_SHOW_SEARCH_HIT, &CMainWnd::OnShowSearchResult},
    {IDM_CLEAR_SEARCH, &CMainWnd::OnClearSearch},
    {IDM_COPY, &CMainWnd::OnCopy},
    {IDM_PROPERTIES, &CMainWnd::OnExpansionCommand},
    {IDM_SHOW_ANALYSIS_SETTINGS, &CMainWnd::OnShowAnalysisSettings},
    {IDM_EXPORT_CSV, &CMainWnd::OnExport},
    {IDM_EXPORT_HTML, &CMainWnd::OnExport},
    {IDM_EXPORT_COBOL, &CMainWnd::OnExport},
    {IDM_EXPORT_XLSX, &CMainWnd::OnExport},
    {IDM_EXPORT_DATA_CSV, &CMainWnd::OnExportData},
    {IDM_EXPORT_DATA_XLSX, &CMainWnd::OnExportData},
};

// Must accept the same ids as DispatchCommand: the table's rows, plus the history range, which
// runs from 41000 to 41099 and has no rows of its own. A new range has to be added in both places.
bool CMainWnd::HandlesCommand(int id) {
  for (const CommandRow& row : kCommands)
    if (row.id == id) return true;
  return id >= kHistoryCommandFirst && id < kHistoryCommandFirst + kHistoryCommandCount;
}

bool CMainWnd::DispatchCommand(int id) {
  // A refused command counts as handled, so it reaches neither its handler nor the default
  // procedure.
  if (RefusedWhileAnalysing(id)) return true;
  // The handler is given the id because several rows share one, as the four tab commands do. The
  // first matching row wins, so a second row with the same id would never run.
  for (const CommandRow& row : kCommands)
    if (row.id == id) return (this->*row.handler)(id);
  if (id >= kHistoryCommandFirst && id < kHistoryCommandFirst + kHistoryCommandCount) return OnHistoryItem(id);
  return false;
}

// Only the low word holds the command id. The high word tells a menu choice from an accelerator,
// and leaving it out sends both to the same handler.
LRESULT CMainWnd::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (DispatchCommand(LOWORD(wParam))) return 0;
  return DefWindowProcW(wnd_, WM_COMMAND, wParam, lParam);
}

bool CMainWnd::OnExit(int) {
  // Going through WM_CLOSE gives the window's own close handling its say, which destroying the
  // window directly would skip. The message is sent, so that handling has run when this returns.
  SendMessageW(wnd_, WM_CLOSE, 0, 0);
  return true;
}

bool CMainWnd::OnToggleOutput(int) {
  ToggleOutputPane();
  return true;
}

// Returns true even when nothing was selected, so a command for an absent tab or pane does not go
// on to the default procedure. ToggleOutputPane may be called only while the pane is hidden, since
// it would hide a visible one; the pane is shown first and the tab selected after that.
bool CMainWnd::OnSelectTab(int id) {
  COutputWnd* output = OutputOf(wnd_);
  for (const TabCommand& t : kTabCommands) {
    if (t.command != id || output == nullptr || t.tab >= output->TabCount()) continue;  // no such tab: ignored
    // Asking for a tab shows the pane it is on.
    if (const auto* splitter = SplitterOf(wnd_); splitter != nullptr && !splitter->IsShown()) ToggleOutputPane();
    output->SelectTab(t.tab);
  }
  return true;
}

bool CMainWnd::OnAbout(int) {
  const std::string rule(kAboutRuleLength, '=');
  OutputTrace(wnd_, rule.c_str(), 0);
  const wchar_t* text = nullptr;
  // With a buffer size of 0, LoadStringW stores a pointer to the resource text itself instead of
  // copying it. That text is read-only and need not end in a zero, so the returned length sets its
  // bounds.
  const int length = LoadStringW(instance_, IDS_ABOUT, reinterpret_cast<LPWSTR>(&text), 0);
  if (length > 0 && text != nullptr) {
    std::string about = Narrow(std::wstring_view(text, static_cast<std::size_t>(length)));
    // The limit applies to the CP932 bytes, not to the UTF-16 length: a character can take two
    // bytes there, so FitLength is given the converted text to find where to cut.
    about.resize(cp932::FitLength(about.data(), about.size(), kAboutTextBytes - 1));
    OutputTrace(wnd_, about.c_str(), 0);
  }
  OutputTrace(wnd_, rule.c_str(), 1);
  return true;
}

bool CMainWnd::OnNewWindow(int) {
  wchar_t path[MAX_PATH] = {};
  // A null module handle stands for the running program, so the second instance starts from the
  // same executable file.
  GetModuleFileNameW(nullptr, path, MAX_PATH);
  OutputTrace(wnd_, "Rosk64.exe をもう１つ起動します...", 0);
  Launcher().Open(path);
  return true;
}

bool CMainWnd::OnClearHistory(int) {
  auto* setup = SetupOf(wnd_);
  if (setup == nullptr) return true;
  // The settings are cleared first because the menu is rebuilt from them.
  ClearHistory(*setup);
  BuildHistoryMenu(wnd_);
  return true;
}

bool CMainWnd::OnHistoryItem(int id) {
  const auto* setup = SetupOf(wnd_);
  // The command's distance from the start of the range is the entry's index: 41003 asks for index
  // 3. Without settings there is no entry, and the command ends quietly.
  const HistoryEntry* entry = setup != nullptr ? HistoryMenuEntry(*setup, id - kHistoryCommandFirst) : nullptr;
  if (entry == nullptr) return true;  // beyond the stored entries
  auto* driver = DriverOf(wnd_);
  // Tested before the question, so the user is not asked about a replacement that cannot take
  // place.
  if (driver == nullptr || driver->Lex() == nullptr) return true;
  // The set takes the place of the list: adding it to the sources there
  // would make a set of its own, with duplicates.
  if (driver->Lex()->Count() > 0) {
    // Refusing leaves the present sources as they are. With an empty list there is nothing to
    // replace, so no question is asked.
    if (!AskYesNo(wnd_, kReplaceWithHistoryText)) return true;
    driver->Remove(-1);
  }
  std::vector<std::string> paths;
  // The history holds CP932 names.
  for (int i = 0; i < HistoryCount(*entry); ++i)
    paths.push_back(platform::FilePath::FromCp932(HistoryPathAt(*entry, i)).Native());
  // The old sources have to be gone by now, and the tab is refreshed last so that it shows the new
  // set.
  AddSources(wnd_, paths, false);
  RefreshSourceTab(wnd_, true);
  return true;
}

// Switches the pane between shown and hidden and sets the menu's check mark to match. Without a
// splitter nothing changes; without a menu only the mark is left out.
void CMainWnd::ToggleOutputPane() {
  auto* splitter = SplitterOf(wnd_);
  if (splitter == nullptr) return;
  HMENU menu = GetMenu(wnd_);
  if (splitter->IsShown()) {
    // Keys typed into a hidden page would go nowhere: the list takes them.
    if (HWND focus = GetFocus(); focus != nullptr && IsChild(splitter->PaneWindow(), focus))
      SetFocus(GetDlgItem(wnd_, kIdLayoutList));
    // The focus has to move before this call, while the focused window can still be recognised as
    // a child of a visible pane.
    splitter->HidePane();
    // Sent rather than posted, so the new layout is in place before the menu mark changes.
    SendMessageW(wnd_, UM_RELAYOUT, reinterpret_cast<WPARAM>(splitter->InnerWindow()), 0);
    if (menu != nullptr) CheckMenuItem(menu, IDM_TOGGLE_OUTPUT, MF_BYCOMMAND | MF_UNCHECKED);
  } else {
    splitter->ShowPane();
    if (menu != nullptr) CheckMenuItem(menu, IDM_TOGGLE_OUTPUT, MF_BYCOMMAND | MF_CHECKED);
  }
}

}  // namespace rosk::win
