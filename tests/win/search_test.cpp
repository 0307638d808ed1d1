// The layout search as a user drives it: Ctrl+F opens dialog 40124, the hits
// fill the results tab, Enter on a hit shows it in the layout list.
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include <algorithm>

#include "app/output_wnd.h"
#include "app/shell_objects.h"
#include "app/shell_ids.h"
#include "layout/search_history.h"
#include "settings/paths.h"
#include "shell/trace_log.h"
#include "ui/dpi.h"
#include "ui/wide.h"
#include "ui/wnd_splitter.h"
#include "win/analysis_support.h"
#include "win/dialog_driver.h"
#include "../../win/res/resource.h"

namespace rosk::test {
namespace {

using namespace rosk::win;

// Fixture for the tests that run a search on an analysed copybook. A test loads a layout, then
// SearchWith opens the dialog and runs a script inside it; the outcome is read afterwards from the
// results list, the trace, the settings and the history file.
class Search : public AnalysedWindowTest {
 protected:
  // The layout has upper-case names, one lower-case name and a name under an OCCURS group, so that
  // ignoring case and listing repeated items both change what a search for NAME finds. The
  // analysis has to finish before a search, since the command opens no dialog without a result.
  void AnalyseCustomers() {
    RegisterCopybook("c.cpy", {"01 CUSTOMER.", "05 CUST-KEY.", "10 CUST-NO PIC 9(7).", "05 CUST-NAME PIC X(30).",
                               "05 NAME-KANA PIC N(10). *> NAME IN KANA", "05 cust-name-2 PIC X.",
                               "05 PHONE OCCURS 2.", "10 PHONE-NAME PIC X(8)."});
    AnalyseAndWait();
  }
  // Ctrl+F, then the script on the dialog.
  bool SearchWith(const std::function<void(HWND)>& script) {
    // The result says whether the dialog came up. Tests must check it, because the expectations
    // inside a script count for nothing if the script did not run.
    return WithDialog("検索", [this] { PressAccelerator(main, 'F', true); }, script);
  }
  // Types the text and presses the search button.
  static void Find(HWND dialog, const char* text) {
    // Sets the combo box's text directly and leaves the options alone, so a script must change its
    // check boxes before it calls this.
    SetWindowTextW(GetDlgItem(dialog, IDC_SEARCH_TEXT), Wide(text).c_str());
    Press(dialog, IDOK);
  }
  HWND SearchPage() const { return OutputOf(main)->SearchPage(); }
  // The names stand in the fourth column, index 3, so four columns are enough here. The offset is
  // the fifth column, and a test that needs it reads the rows itself with a count of 5.
  std::vector<std::string> HitNames() const {
    std::vector<std::string> names;
    for (const ListRow& row : ReportRows(SearchPage(), 4)) names.push_back(row.texts[3]);
    return names;
  }
  // Worked out from the live window's settings, so the history has to be read before the main
  // window is destroyed.
  std::string HistoryPath() const { return paths::Join(SetupOf(main)->SettingsFolder, kSearchHistoryFileName); }
};

TEST_F(Search, CtrlFOpensTheDialogWithTheSettingsAndTheHitsFillTheResultsTab) {
  AnalyseCustomers();
  const bool shown = SearchWith([this](HWND dialog) {
    // Read before anything is changed, so these boxes show how the starting flags map to the
    // dialog. CommandFlag works the other way round: 0 ticks the case box, and unticking it later
    // stores 1.
    EXPECT_EQ(WindowTextOf(dialog), "検索");
    struct Box {
      int id;
      const char* text;
      bool checked;
    };
    // CommandFlag 0: case matters; CommandFlagEx 1: first occurrences only; SourceFlag 0xff: every field.
    const Box boxes[] = {{IDC_SEARCH_CASE, "大文字と小文字を区別する(&C)", true},
                         {IDC_SEARCH_FIRST_ONLY, "繰返し項目は先頭のみ(&R)", true},
                         {IDC_SEARCH_DESCRIPTOR, "項目名(&D)", true},
                         {IDC_SEARCH_TYPEDEF, "変数型定義(&T)", true},
                         {IDC_SEARCH_COMPRESS, "圧縮定義(&P)", true},
                         {IDC_SEARCH_VALUE, "初期値(&V)", true},
                         {IDC_SEARCH_COMMENT, "コメント(&O)", true}};
    for (const Box& b : boxes) {
      EXPECT_EQ(ControlText(dialog, b.id), b.text);
      EXPECT_EQ(Checked(dialog, b.id), b.checked) << b.text;
    }
    EXPECT_EQ(ControlText(dialog, IDOK), "検索 (&F)");
    EXPECT_EQ(ControlText(dialog, IDCANCEL), "ｷｬﾝｾﾙ");
    EXPECT_EQ(SendMessageW(GetDlgItem(dialog, IDC_SEARCH_TEXT), CB_GETCOUNT, 0, 0), 0) << "no history yet";
    SetWindowTextW(GetDlgItem(dialog, IDC_SEARCH_TEXT), L"NAME");
    // Unticking these three boxes is what the flag checks below rely on: CommandFlag goes from 0
    // to 1, CommandFlagEx from 1 to 0, and the comment bit 0x10 leaves SourceFlag, 0xFF becoming
    // 0xEF.
    SetChecked(dialog, IDC_SEARCH_CASE, false);
    SetChecked(dialog, IDC_SEARCH_FIRST_ONLY, false);
    SetChecked(dialog, IDC_SEARCH_COMMENT, false);
    SaveShot(dialog, "search-dialog");
    Press(dialog, IDOK);
  });
  ASSERT_TRUE(shown);
  // The first occurrence carries no subscript, the second one does. cust-name-2 is found because
  // case is ignored.
  EXPECT_EQ(HitNames(), (std::vector<std::string>{"CUST-NAME", "NAME-KANA", "cust-name-2", "PHONE-NAME", "PHONE-NAME(2)"}))
      << "case ignored, every occurrence (with its subscript), names only";
  const std::vector<ListRow> rows = ReportRows(SearchPage(), 4);
  EXPECT_EQ(rows[0].texts, (std::vector<std::string>{"   4 行目", "   4 行目", "05", "CUST-NAME"}));
  // Nodes count from 0 in tree order with occurrences unrolled: CUSTOMER is 0, CUST-NAME 3, PHONE
  // 6, its PHONE-NAME 7, PHONE(2) 8 and PHONE-NAME(2) 9. Rows 3 and 4 of the results are therefore
  // nodes 7 and 9.
  EXPECT_EQ(OutputOf(main)->SearchRowNode(3), 7) << "the row keeps its node";
  EXPECT_EQ(OutputOf(main)->SearchRowNode(4), 9);
  EXPECT_EQ(OutputOf(main)->SelectedTab(), COutputWnd::kTabSearch) << "hits bring the results tab to the front";
  EXPECT_TRUE(Traced("'NAME'を検索中..."));
  EXPECT_TRUE(Traced("CUST-NAME(3) : CUST-NAME"));
  EXPECT_TRUE(Traced("5 個検索されました"));
  EXPECT_EQ(StatusText(StatusBar(), 0), "ﾚﾃﾞｨ");
  const CRoskSetup& setup = *SetupOf(main);
  EXPECT_EQ(setup.CommandFlag, 1u);
  EXPECT_EQ(setup.CommandFlagEx, 0u);
  EXPECT_EQ(setup.SourceFlag, 0xEFu) << "bits the dialog does not show are kept";
  EXPECT_EQ(ReadAll(HistoryPath()), "NAME\n");
  SaveShot(main, "search-results");
  EXPECT_TRUE(prompt.texts.empty());
  // The settings reach the ini file when the main window goes away, so the file is read after this
  // call.
  DestroyMain();
  const std::string ini = ReadAll(IniPath());
  EXPECT_NE(ini.find("[Search]\r\nCommandFlag=0x00000001\r\nCommandFlagEx=0x00000000\r\nSourceFlag=0x000000ef\r\n"),
            std::string::npos)
      << ini;
}

TEST_F(Search, EmptyTextAndNoFieldAreRefusedAndCancelLeavesTheSettings) {
  AnalyseCustomers();
  const bool shown = SearchWith([this](HWND dialog) {
    // The text is still empty here, so the first refusal is about the text. The field check is
    // reached further down, once a text is there.
    Press(dialog, IDOK);
    ASSERT_EQ(prompt.texts, std::vector<std::string>{"検索文字列が未入力です"});
    EXPECT_EQ(prompt.captions[0], "Rosk64 Free");
    EXPECT_EQ(prompt.types[0] & MB_ICONMASK, static_cast<UINT>(MB_ICONINFORMATION));
    EXPECT_TRUE(IsWindow(dialog)) << "the dialog stays";
    // The combo box holds an inner Edit window, and that child has the focus rather than the combo
    // box itself.
    EXPECT_EQ(GetFocus(), FindWindowExW(GetDlgItem(dialog, IDC_SEARCH_TEXT), nullptr, L"Edit", nullptr));
    // With a text entered but no field ticked, the second refusal appears. The dialog stays open
    // again, so it takes a cancel to leave it.
    for (int id : {IDC_SEARCH_DESCRIPTOR, IDC_SEARCH_TYPEDEF, IDC_SEARCH_COMPRESS, IDC_SEARCH_VALUE, IDC_SEARCH_COMMENT})
      SetChecked(dialog, id, false);
    Find(dialog, "NAME");
    ASSERT_EQ(prompt.texts.size(), 2u);
    EXPECT_EQ(prompt.texts[1], "検索項目は最低１つは選択してください");
    EXPECT_TRUE(IsWindow(dialog));
    Press(dialog, IDCANCEL);
  });
  ASSERT_TRUE(shown);
  EXPECT_EQ(ListViewRows(SearchPage()), 0);
  EXPECT_FALSE(Traced("'NAME'を検索中..."));
  EXPECT_EQ(SetupOf(main)->SourceFlag, 0xFFu) << "a cancelled dialog leaves the settings";
  // A text that was refused does not enter the history either: NAME was typed, but the file stays
  // empty.
  EXPECT_EQ(ReadAll(HistoryPath()), "") << "the history file is made when the dialog opens";
  EXPECT_EQ(OutputOf(main)->SelectedTab(), COutputWnd::kTabTrace);
}

TEST_F(Search, TheHistoryOffersTwentyOneTextsAndTakesNoDuplicate) {
  AnalyseCustomers();
  std::string lines;
  for (int i = 1; i <= 22; ++i) lines += "TEXT" + std::to_string(i) + "\n";
  // Written before the dialog opens, because the list is filled from the file at that time.
  WriteFileNamed(HistoryPath(), lines);
  ASSERT_TRUE(SearchWith([](HWND dialog) {
    const std::vector<std::string> entries = ComboEntries(GetDlgItem(dialog, IDC_SEARCH_TEXT));
    ASSERT_EQ(entries.size(), 21u) << "the 22nd line is not loaded";
    EXPECT_EQ(entries[20], "TEXT21");
    SetChecked(dialog, IDC_SEARCH_CASE, false);
    Find(dialog, "text3");  // equal to TEXT3 with case ignored
  }));
  // Twelve bytes are the first two lines. Had text3 been added or TEXT3 moved up, it would stand
  // in front of them.
  EXPECT_EQ(ReadAll(HistoryPath()).substr(0, 12), "TEXT1\nTEXT2\n") << "not added, not moved";
  ASSERT_TRUE(SearchWith([](HWND dialog) {
    // The first search stored its unticked case box in the settings, so the box is set again here.
    SetChecked(dialog, IDC_SEARCH_CASE, true);
    Find(dialog, "顧客");
  }));
  const std::string saved = ReadAll(HistoryPath());
  // Two double-byte characters and a newline make 5 bytes, TEXT1 and its newline 6, hence 11. A
  // new text goes on top.
  EXPECT_EQ(saved.substr(0, 11), "顧客\nTEXT1\n");
  // The new text and the 21 loaded ones would make 22, so one old text has to drop out.
  EXPECT_EQ(std::count(saved.begin(), saved.end(), '\n'), 21) << "at most 21 texts are written";
}

TEST_F(Search, EnterOnAHitRevealsItAndTheResultsCanBeCleared) {
  AnalyseCustomers();
  ASSERT_TRUE(SearchWith([](HWND dialog) { Find(dialog, "CUST-NO"); }));
  ASSERT_EQ(HitNames(), std::vector<std::string>{"CUST-NO"});
  ASSERT_EQ(RowNamed("CUST-NO"), -1) << "inside collapsed groups";
  // The key notification sent below names a key but no row, so the hit must already be selected
  // and focused.
  ListView_SetItemState(SearchPage(), 0, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
  NMLVKEYDOWN key{};
  key.hdr.hwndFrom = SearchPage();
  key.hdr.idFrom = kIdSearchPage;
  key.hdr.code = LVN_KEYDOWN;
  key.wVKey = VK_RETURN;
  // A list view reports keys to its parent through WM_NOTIFY, so the made-up notification goes to
  // the page's parent, with the control id in both wParam and the header.
  SendMessageW(GetParent(SearchPage()), WM_NOTIFY, kIdSearchPage, reinterpret_cast<LPARAM>(&key));
  const int row = RowNamed("CUST-NO");
  ASSERT_GE(row, 0) << "its groups were opened";
  EXPECT_EQ(List().SelectedRow(), row);
  // CUST-KEY is open because it holds the hit. PHONE and PHONE(2) show no PHONE-NAME below them,
  // so unrelated groups stay closed.
  EXPECT_EQ(Names(), (std::vector<std::string>{"CUSTOMER", "CUST-KEY", "CUST-NO", "CUST-NAME", "NAME-KANA",
                                               "cust-name-2", "PHONE", "PHONE(2)"}));

  // The results tab's menu clears the list.
  SelectOutputTab(main, COutputWnd::kTabSearch);
  // The choice must be set first, since the menu is shown and answered inside the SendMessageW
  // call below.
  prompt.menuChoice = IDM_CLEAR_SEARCH;
  // A position of -1, -1 is how Windows reports a context menu asked for by keyboard.
  SendMessageW(SearchPage(), WM_CONTEXTMENU, reinterpret_cast<WPARAM>(SearchPage()), MAKELPARAM(-1, -1));
  ASSERT_EQ(prompt.menus.size(), 1u);
  EXPECT_EQ(prompt.menus[0].firstCommand, IDM_SHOW_SEARCH_HIT);
  EXPECT_EQ(prompt.menus[0].defaultCommand, IDM_SHOW_SEARCH_HIT);
  EXPECT_EQ(ListViewRows(SearchPage()), 0);
  EXPECT_EQ(OutputOf(main)->SelectedTab(), COutputWnd::kTabSearch) << "clearing changes no tab";
}

TEST_F(Search, NothingToSearchBeforeAnAnalysis) {
  bool shown = false;
  // Sending the command directly passes by the greyed menu entry, so the command handler itself
  // has to refuse. Should a dialog appear after all, it is cancelled so that its modal loop ends.
  RunModal([this] { SendMessageW(main, WM_COMMAND, MAKEWPARAM(IDM_SEARCH, 0), 0); }, {}, [&shown] {
    if (HWND dialog = FindDialog("検索")) {
      shown = true;
      Press(dialog, IDCANCEL);
    }
  });
  EXPECT_FALSE(shown);
  EXPECT_TRUE(MenuState(main, IDM_SEARCH) & MF_GRAYED);
  EXPECT_TRUE(prompt.texts.empty());
}

TEST_F(Search, ManyHitsAreRowsOfAVirtualListAndTheTraceSumsUpTheRest) {
  RegisterCopybook("big.cpy", {"01 R.", "05 CELL OCCURS 30000 PIC X."});
  AnalyseAndWait();
  ASSERT_TRUE(SearchWith([](HWND dialog) {
    SetChecked(dialog, IDC_SEARCH_FIRST_ONLY, false);
    Find(dialog, "CELL");
  }));
  // With LVS_OWNERDATA the control stores no row texts and asks for them when needed, so the texts
  // read below are produced on request.
  EXPECT_TRUE(GetWindowLongPtrW(SearchPage(), GWL_STYLE) & LVS_OWNERDATA);
  EXPECT_EQ(ListViewRows(SearchPage()), 30000);
  EXPECT_EQ(ListViewText(SearchPage(), 29999, 3), "CELL(30000)");
  // Cells are one byte each and offsets count from 0, so the 30000th starts at byte 29999.
  EXPECT_EQ(ListViewText(SearchPage(), 29999, 4), "29999 Byte");
  // The trace names 30000 - 19762 = 10238 hits and replaces the rest with this one line, while the
  // results list keeps all 30000.
  EXPECT_TRUE(Traced("以降の 19762 件はトレースへの出力を省略しました (検索結果タブに全件あります)"));
  EXPECT_TRUE(Traced("30000 個検索されました"));
  const std::vector<std::string> lines = TraceLines();
  ASSERT_EQ(lines.size(), kTraceMaxLines) << "the search fills the trace page by itself";
  // The run's warnings and errors (its source's start line) stay on top;
  // the search's own lines fill the rest.
  const TraceLog& log = OutputOf(main)->Trace();
  // Counts the pinned entries at the head of the log. The loop after it then proves that no pinned
  // entry follows an unpinned one.
  std::size_t pinned = 0;
  while (pinned < log.Size() && log.Entry(pinned).pinned) ++pinned;
  EXPECT_GE(pinned, 1u);
  for (std::size_t i = pinned; i < log.Size(); ++i) ASSERT_FALSE(log.Entry(i).pinned) << lines[i];
  EXPECT_EQ(lines.back(), "30000 個検索されました");
}

// A million identical rows read apart: the results tab shows each hit's
// subscripts and offset, as the tree names the occurrences.
TEST_F(Search, RepeatedItemsShowTheirSubscriptsAndOffsets) {
  RegisterCopybook("phones.cpy", {"01 CUSTOMER.", "05 CUST-NO PIC 9(7).", "05 CUST-ADDR OCCURS 2.",
                                  "10 CUST-PHONE OCCURS 3 PIC X(12).", "10 CUST-ZIP PIC X(7)."});
  AnalyseAndWait();
  ASSERT_TRUE(SearchWith([](HWND dialog) {
    SetChecked(dialog, IDC_SEARCH_FIRST_ONLY, false);
    SetChecked(dialog, IDC_SEARCH_TYPEDEF, false);
    Find(dialog, "PHONE");
  }));
  std::vector<std::string> hits;
  for (const ListRow& row : ReportRows(SearchPage(), 5)) hits.push_back(row.texts[3] + " " + row.texts[4]);
  // CUST-NO takes 7 bytes, so the phones of the first address start at 7, 19 and 31. One address
  // is 3 * 12 + 7 = 43 bytes long, which puts the second address at 50 and its phones at 50, 62
  // and 74.
  EXPECT_EQ(hits, (std::vector<std::string>{"CUST-PHONE 7 Byte", "CUST-PHONE(1,2) 19 Byte", "CUST-PHONE(1,3) 31 Byte",
                                            "CUST-PHONE(2,1) 50 Byte", "CUST-PHONE(2,2) 62 Byte",
                                            "CUST-PHONE(2,3) 74 Byte"}));
  HWND header = reinterpret_cast<HWND>(SendMessageW(SearchPage(), LVM_GETHEADER, 0, 0));
  wchar_t label[64] = {};
  HDITEMW column{};
  column.mask = HDI_TEXT;
  column.pszText = label;
  column.cchTextMax = 64;
  // Item 4 is the fifth column. The header copies its caption into the local buffer, whose size
  // was given in cchTextMax.
  SendMessageW(header, HDM_GETITEMW, 4, reinterpret_cast<LPARAM>(&column));
  EXPECT_EQ(Narrow(label), "オフセット");
  // The tree names them alike.
  List().ExpandAll(0);
  EXPECT_GE(RowNamed("CUST-PHONE(2,3)"), 0);
  EXPECT_GE(RowNamed("CUST-ADDR(2)"), 0);
  EXPECT_GE(RowNamed("CUST-ZIP(2)"), 0);
  // From here on the window is only arranged for the picture; the checks are done.
  SelectOutputTab(main, COutputWnd::kTabSearch);
  MoveWindow(main, 0, 0, 1260, 980, TRUE);  // room for every hit and column at any scale
  SplitterOf(main)->Dock(ScaledFor(main, 200));
  SendMessageW(main, UM_RELAYOUT, 0, 0);
  SaveShot(main, "search-repeated-items");
}

}  // namespace
}  // namespace rosk::test
