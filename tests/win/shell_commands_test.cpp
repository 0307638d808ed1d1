// Commands of the main window that act on the shell itself: the about text,
// another window, the history, the dispatcher's default.
#include <gtest/gtest.h>

#include <windows.h>

#include "app/history_menu.h"
#include "app/main_wnd.h"
#include "app/output_wnd.h"
#include "app/shell_objects.h"
#include "app/shell_ids.h"
#include "app/shell_setup.h"
#include "ui/wide.h"
#include "win/analysis_support.h"
#include "../../win/res/resource.h"

namespace rosk::test {
namespace {

using namespace rosk::win;

using ShellCommands = AnalysedWindowTest;

// Counting the trace lines before the command keeps lines written while the window started out of
// the check, so the first and last of the rest must be the two rules.
TEST_F(ShellCommands, AboutWritesTheTextBetweenTwoRulesAndShowsTheTrace) {
  // Leaving the trace tab first gives the final check its meaning: the trace can only be the
  // selected tab there if the command switched to it.
  OutputOf(main)->SelectTab(COutputWnd::kTabSources);
  const std::size_t before = TraceLines().size();
  SendMessageW(main, WM_COMMAND, MAKEWPARAM(IDM_ABOUT, 0), 0);
  std::vector<std::string> lines = TraceLines();
  lines.erase(lines.begin(), lines.begin() + static_cast<std::ptrdiff_t>(before));
  ASSERT_GE(lines.size(), 4u);
  const std::string rule(47, '=');
  EXPECT_EQ(lines.front(), rule);
  EXPECT_EQ(lines.back(), rule);
  EXPECT_EQ(lines[1].rfind("Rosk64 Free", 0), 0u) << lines[1];
  EXPECT_EQ(OutputOf(main)->SelectedTab(), COutputWnd::kTabTrace) << "the last rule brings the trace forward";
}

TEST_F(ShellCommands, NewWindowStartsThisProgramAgain) {
  SendMessageW(main, WM_COMMAND, MAKEWPARAM(IDM_NEW_WINDOW, 0), 0);
  wchar_t self[MAX_PATH] = {};
  GetModuleFileNameW(nullptr, self, MAX_PATH);
  // Comparing with a one-element vector also proves that the program was started exactly once,
  // under the full path of the running executable.
  EXPECT_EQ(launcher.opened, std::vector<std::wstring>{self});
  EXPECT_TRUE(Traced("Rosk64.exe をもう１つ起動します..."));
}

// Reads the captions of the history submenu, found by place: position 7 of the menu bar's first
// popup. An item inserted above it shifts that index, here and in the clearing test below.
std::vector<std::string> HistoryTexts(HWND main) {
  HMENU history = GetSubMenu(GetSubMenu(GetMenu(main), 0), 7);
  std::vector<std::string> texts;
  for (int i = 0; i < GetMenuItemCount(history); ++i) {
    wchar_t text[300] = {};
    // The prefix "&1 " belongs to the item's text, so the expected values carry it. A caption
    // longer than 299 characters would be cut by this buffer.
    GetMenuStringW(history, static_cast<UINT>(i), text, 300, MF_BYPOSITION);
    texts.push_back(Narrow(text));
  }
  return texts;
}

// Each set shows all its file names; a set analysed again comes first; an
// item takes the place of the list, asking first when it has sources.
TEST_F(ShellCommands, TheHistoryNamesEverySetMovesTheReusedOneUpAndReplacesTheList) {
  RegisterCopybook("cust.cpy", {"01 C.", "05 A PIC X."});
  RegisterCopybook("order.cpy", {"01 O.", "05 B PIC X."});
  AnalyseAndWait();
  // An argument of -1 empties the whole source list, so the next set is built from nothing and
  // shares only the name cust.cpy with the first.
  Driver().Remove(-1);
  RegisterCopybook("cust.cpy", {"01 C.", "05 A PIC X."});
  RegisterCopybook("item.cpy", {"01 I.", "05 D PIC X."});
  AnalyseAndWait();
  EXPECT_EQ(HistoryTexts(main), (std::vector<std::string>{"&1 cust.cpy, item.cpy", "&2 cust.cpy, order.cpy"}))
      << "two sets with the same first file read apart";
  Driver().Remove(-1);
  RegisterCopybook("cust.cpy", {"01 C.", "05 A PIC X."});
  RegisterCopybook("order.cpy", {"01 O.", "05 B PIC X."});
  AnalyseAndWait();
  EXPECT_EQ(HistoryTexts(main), (std::vector<std::string>{"&1 cust.cpy, order.cpy", "&2 cust.cpy, item.cpy"}))
      << "analysed again, the set is the newest";

  // The list holds cust and order; choosing the other set asks, and No keeps the list.
  prompt.answer = IDNO;
  // History ids run upwards from kHistoryCommandFirst in menu order, so +1 is the entry shown as
  // "&2", here cust.cpy with item.cpy.
  SendMessageW(main, WM_COMMAND, MAKEWPARAM(kHistoryCommandFirst + 1, 0), 0);
  EXPECT_EQ(prompt.texts, std::vector<std::string>{"ソース一覧を履歴のファイルで置き換えます"});
  ASSERT_EQ(Driver().Lex()->Count(), 2);
  EXPECT_EQ(Driver().Lex()->SourceTitle(1), files.File("order.cpy"));
  prompt.answer = IDYES;
  // The refused choice left the history as it was, so the same id still means the same set.
  SendMessageW(main, WM_COMMAND, MAKEWPARAM(kHistoryCommandFirst + 1, 0), 0);
  ASSERT_EQ(Driver().Lex()->Count(), 2) << "replaced, not added to: no duplicates";
  EXPECT_EQ(Driver().Lex()->SourceTitle(0), files.File("cust.cpy"));
  EXPECT_EQ(Driver().Lex()->SourceTitle(1), files.File("item.cpy"));
  SaveShot(main, "history-menu");
}

TEST_F(ShellCommands, AHistoryItemRegistersItsFilesAgainAndClearingEmptiesTheMenu) {
  const std::string path = RegisterCopybook("r.cpy", {"01 R.", "05 A PIC X."});
  AnalyseAndWait();
  Driver().Remove(-1);
  ASSERT_EQ(Driver().Lex()->Count(), 0);
  // The source list is empty at this point, so the files are registered without a question; 41000
  // is the id of the first history entry.
  SendMessageW(main, WM_COMMAND, MAKEWPARAM(41000, 0), 0);
  ASSERT_EQ(Driver().Lex()->Count(), 1);
  EXPECT_EQ(OutputOf(main)->SelectedTab(), COutputWnd::kTabSources);
  EXPECT_EQ(ListViewText(OutputOf(main)->SourcePage(), 0, 1), path);
  // With a single set in the history, the id after it matches no entry and has to leave the list
  // alone.
  SendMessageW(main, WM_COMMAND, MAKEWPARAM(41001, 0), 0);  // beyond the entries
  EXPECT_EQ(Driver().Lex()->Count(), 1);
  EXPECT_EQ(ListViewRows(ListWindow()), 1) << "no analysis was started";

  SendMessageW(main, WM_COMMAND, MAKEWPARAM(IDM_CLEAR_HISTORY, 0), 0);
  HMENU history = GetSubMenu(GetSubMenu(GetMenu(main), 0), 7);
  // A cleared history still has one row, the placeholder with its own id, so the submenu is not
  // left without items.
  ASSERT_EQ(GetMenuItemCount(history), 1);
  EXPECT_EQ(GetMenuItemID(history, 0), static_cast<UINT>(IDM_HISTORY_NONE));
}

}  // namespace
}  // namespace rosk::test
