// Keys typed into a text field stay there, in every edit box of the program,
// taken the way the main message loop takes them; and the release of Alt
// after Alt+Right or Alt+Up does not arm the menu bar.
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>
#include <prsht.h>

#include <functional>
#include <string>
#include <vector>

#include "app/data_panel.h"
#include "app/main_keys.h"
#include "app/output_wnd.h"
#include "app/shell_ids.h"
#include "app/shell_objects.h"
#include "datafile/data_file.h"
#include "settings/tree_prop.h"
#include "ui/source_editor.h"
#include "ui/wide.h"
#include "win/analysis_support.h"
#include "win/data_format_answer.h"
#include "win/dialog_driver.h"
#include "../../win/res/resource.h"

namespace rosk::test {
namespace {

using namespace rosk::win;

bool PutOnClipboard(const std::wstring& text) {
  if (!OpenClipboard(nullptr)) return false;
  EmptyClipboard();
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, (text.size() + 1) * sizeof(wchar_t));
  if (block != nullptr) {
    std::memcpy(GlobalLock(block), text.c_str(), (text.size() + 1) * sizeof(wchar_t));
    GlobalUnlock(block);
    SetClipboardData(CF_UNICODETEXT, block);
  }
  CloseClipboard();
  return block != nullptr;
}

std::wstring TextOf(HWND edit) {
  const int n = GetWindowTextLengthW(edit);
  std::wstring text(static_cast<std::size_t>(n) + 1, L'\0');
  GetWindowTextW(edit, text.data(), n + 1);
  text.resize(static_cast<std::size_t>(n));
  return text;
}

// What the main window holds: had a key run one of its commands, one of
// these would change (a source added, the data file closed, an analysis
// run, the rows or the trace).
struct MainState {
  int sources = 0;
  bool dataOpen = false;
  int rows = 0;
  std::size_t traceLines = 0;
  bool operator==(const MainState&) const = default;
};

class TextFieldKeys : public AnalysedWindowTest {
 protected:
  void SetUp() override {
    AnalysedWindowTest::SetUp();
    Register({SourcePath("examples/customer.cpy")});
    AnalyseAndWait();
    // A main-window paste would add this as a source.
    prompt.clipboard = ClipboardRead::kText;
    prompt.clipboardText = "       01 PASTED PIC X.\n";
    ASSERT_TRUE(PutOnClipboard(L"123"));
  }
  MainState State() const {
    const CDataFile* file = DataFileOf(main);
    return MainState{Driver().Lex()->Count(), file != nullptr && file->IsOpen(), List().RowCount(),
                     OutputOf(main)->Trace().Size()};
  }
  // The editing keys a user presses in a text field: select all, paste over
  // it, copy, cut, undo, Home, End, Delete. `writable`: the field takes the
  // paste; a read-only one keeps its text.
  void ExpectKeepsItsKeys(HWND edit, bool writable, const std::string& what) {
    SCOPED_TRACE(what);
    ASSERT_NE(edit, nullptr);
    SetFocus(edit);
    const MainState before = State();
    const std::wstring old = TextOf(edit);
    TypeKeys(main, edit, {{'A', true}});
    DWORD from = 0, to = 0;
    SendMessageW(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&from), reinterpret_cast<LPARAM>(&to));
    EXPECT_EQ(from, 0u);
    EXPECT_GE(to, old.size()) << "Ctrl+A selects the field's text (a rich edit's final mark too)";
    TypeKeys(main, edit, {{'V', true}});
    // As much of the pasted text as the field takes.
    const auto limit = static_cast<std::size_t>(SendMessageW(edit, EM_GETLIMITTEXT, 0, 0));
    EXPECT_EQ(TextOf(edit), writable ? std::wstring(L"123").substr(0, limit) : old) << "Ctrl+V pastes into the field";
    TypeKeys(main, edit, {{'C', true}, {'X', true}, {'Z', true}, {VK_HOME}, {VK_END}, {VK_DELETE}, {VK_INSERT, false, true}});
    EXPECT_EQ(State(), before) << "no command of the main window ran";
    EXPECT_EQ(GetFocus(), edit) << "the field keeps the focus";
  }
};

// With a data file open, the big record number's box: Ctrl+V pastes 123,
// Ctrl+A selects; the source list, the data file and the layout stay.
TEST_F(TextFieldKeys, TheRecordNumberBox) {
  prompt.file = SourcePath("examples/customer.dat");
  SendMessageW(main, WM_COMMAND, MAKEWPARAM(IDM_OPEN_DATA_FILE, 0), 0);
  ASSERT_TRUE(DataFileOf(main)->IsOpen());
  SendMessageW(main, WM_COMMAND, MAKEWPARAM(IDM_TAB_DATA, 0), 0);
  CDataPanel* panel = CDataPanel::Of(DataPanelOf(main));
  ASSERT_NE(panel, nullptr);
  panel->OpenJumpBox();
  ExpectKeepsItsKeys(panel->JumpBox(), true, "record number box");
  EXPECT_TRUE(panel->JumpBoxShown());
  // The same keys outside a text field are the main window's.
  SetFocus(ListWindow());
  SelectRow(0);
  const int sources = Driver().Lex()->Count();
  TypeKeys(main, ListWindow(), {{'V', true}});
  EXPECT_EQ(Driver().Lex()->Count(), sources + 1) << "Ctrl+V in the layout list pastes a source";
}

TEST_F(TextFieldKeys, TheSearchBox) {
  const bool shown = WithDialog(
      "検索", [this] { SendMessageW(main, WM_COMMAND, MAKEWPARAM(IDM_SEARCH, 0), 0); },
      [this](HWND dialog) {
        HWND combo = GetDlgItem(dialog, IDC_SEARCH_TEXT);
        SetWindowTextW(combo, L"CUST");
        ExpectKeepsItsKeys(GetWindow(combo, GW_CHILD), true, "search text");
        Press(dialog, IDCANCEL);
      });
  EXPECT_TRUE(shown);
}

TEST_F(TextFieldKeys, EveryEditOfTheSettingsPages) {
  int edits = 0;
  RunModal([&] { SendMessageW(main, WM_COMMAND, MAKEWPARAM(IDM_SETTINGS, 0), 0); },
           {ModalStep{[] { return CTreeProp::Open() != nullptr; },
                      [&] {
                        CTreeProp* sheet = CTreeProp::Open();
                        HWND tree = sheet->Tree();
                        for (HTREEITEM item = TreeView_GetRoot(tree); item != nullptr;) {
                          TreeView_SelectItem(tree, item);
                          HWND page = sheet->SelectedPage();
                          for (HWND c = GetWindow(page, GW_CHILD); c != nullptr; c = GetWindow(c, GW_HWNDNEXT)) {
                            if (!IsTextField(c)) continue;
                            ExpectKeepsItsKeys(c, true, "settings edit " + std::to_string(GetDlgCtrlID(c)));
                            ++edits;
                          }
                          HTREEITEM child = TreeView_GetChild(tree, item);
                          if (child != nullptr) {
                            item = child;
                            continue;
                          }
                          while (item != nullptr && TreeView_GetNextSibling(tree, item) == nullptr)
                            item = TreeView_GetParent(tree, item);
                          if (item != nullptr) item = TreeView_GetNextSibling(tree, item);
                        }
                        SendMessageW(GetDlgItem(sheet->Frame(), IDCANCEL), BM_CLICK, 0, 0);
                      }}},
           [] {
             if (CTreeProp* sheet = CTreeProp::Open()) SendMessageW(GetDlgItem(sheet->Frame(), IDCANCEL), BM_CLICK, 0, 0);
           });
  EXPECT_EQ(edits, 15) << "every edit box of every page was typed into";
}

TEST_F(TextFieldKeys, TheSourceEditor) {
  RunModal([&] { SendMessageW(main, WM_COMMAND, MAKEWPARAM(IDM_EDIT_CODE, 0), 0); },
           {ModalStep{[] { return CSourceEditor::Open() != nullptr && IsWindowVisible(CSourceEditor::Open()->Window()); },
                      [&] {
                        CSourceEditor* editor = CSourceEditor::Open();
                        SetWindowTextW(editor->EditBox(), L"abc");
                        ExpectKeepsItsKeys(editor->EditBox(), true, "editor");
                        prompt.answer = IDYES;
                        SendMessageW(editor->Window(), WM_COMMAND, MAKEWPARAM(IDM_EDITOR_CLOSE, 0), 0);
                      }}},
           [this] {
             prompt.answer = IDYES;
             if (CSourceEditor* editor = CSourceEditor::Open())
               SendMessageW(editor->Window(), WM_COMMAND, MAKEWPARAM(IDM_EDITOR_CLOSE, 0), 0);
           });
}

TEST_F(TextFieldKeys, TheDataFormatDialogsEdits) {
  DataFormatAnswer::next.act = [this](HWND dialog) {
    ExpectKeepsItsKeys(GetDlgItem(dialog, IDC_DF_PATTERN), true, "pattern");
    SetDlgItemTextW(dialog, IDC_DF_PATTERN, L"");
    if (IsWindowEnabled(GetDlgItem(dialog, IDC_DF_GAIJI))) {
      ExpectKeepsItsKeys(GetDlgItem(dialog, IDC_DF_GAIJI), true, "gaiji table");
      SetDlgItemTextW(dialog, IDC_DF_GAIJI, L"");
    }
  };
  prompt.file = SourcePath("examples/customer.dat");
  SendMessageW(main, WM_COMMAND, MAKEWPARAM(IDM_OPEN_DATA_FILE, 0), 0);
  EXPECT_EQ(DataFormatAnswer::count, 1);
}

// The item's name on its property page is read-only: Ctrl+A and Ctrl+C are
// still its own, and the paste changes nothing.
TEST_F(TextFieldKeys, TheReadOnlyNameOnThePropertyPage) {
  SelectRow(0);
  const bool shown = WithDialog(
      "CUSTOMER-RECORD のﾌﾟﾛﾊﾟﾃｨ", [this] { SendMessageW(main, WM_COMMAND, MAKEWPARAM(IDM_PROPERTIES, 0), 0); },
      [this](HWND sheet) {
        HWND page = reinterpret_cast<HWND>(SendMessageW(sheet, PSM_GETCURRENTPAGEHWND, 0, 0));
        ExpectKeepsItsKeys(GetDlgItem(page, IDC_ITEM_NAME), false, "item name");
        SendMessageW(sheet, PSM_PRESSBUTTON, PSBTN_OK, 0);
      });
  EXPECT_TRUE(shown);
}

// Alt pressed, Right pressed (next record) and Alt released: the menu bar
// must not be armed by the release, whichever key goes up first. A lone Alt
// still arms it.
class AltRelease : public AnalysedWindowTest {
 protected:
  void SetUp() override {
    AnalysedWindowTest::SetUp();
    SetWindowSubclass(main, &AltRelease::WatchMenu, 1, reinterpret_cast<DWORD_PTR>(this));
  }
  void TearDown() override {
    RemoveWindowSubclass(main, &AltRelease::WatchMenu, 1);
    AnalysedWindowTest::TearDown();
  }
  // SC_KEYMENU is how a released Alt opens the menu bar: counted, not run.
  static LRESULT CALLBACK WatchMenu(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR self) {
    if (msg == WM_SYSCOMMAND && (wParam & 0xFFF0) == SC_KEYMENU) {
      ++reinterpret_cast<AltRelease*>(self)->armed;
      return 0;
    }
    return DefSubclassProc(wnd, msg, wParam, lParam);
  }
  // Alt down, the key down, then the two releases in the order given.
  void AltChord(HWND target, UINT vk, bool altUpFirst) {
    PostKeyMessage(main, target, WM_SYSKEYDOWN, VK_MENU, true);
    PostKeyMessage(main, target, WM_SYSKEYDOWN, vk, true);
    if (altUpFirst) {
      PostKeyMessage(main, target, WM_SYSKEYUP, VK_MENU, false);
      PostKeyMessage(main, target, WM_KEYUP, vk, false);
    } else {
      PostKeyMessage(main, target, WM_SYSKEYUP, vk, true);
      PostKeyMessage(main, target, WM_SYSKEYUP, VK_MENU, false);
    }
  }
  int armed = 0;
};

TEST_F(AltRelease, AfterTheRecordKeysAndTheSourceListKeys) {
  Register({SourcePath("examples/customer.cpy")});
  AnalyseAndWait();
  prompt.file = SourcePath("examples/customer.dat");
  SendMessageW(main, WM_COMMAND, MAKEWPARAM(IDM_OPEN_DATA_FILE, 0), 0);
  ASSERT_TRUE(DataFileOf(main)->IsOpen());
  SetFocus(ListWindow());
  for (bool altUpFirst : {true, false}) {
    const std::uint64_t before = DataFileOf(main)->CurrentRecord;
    AltChord(ListWindow(), VK_RIGHT, altUpFirst);
    EXPECT_EQ(DataFileOf(main)->CurrentRecord, before + 1) << "Alt+Right moved to the next record";
    EXPECT_EQ(armed, 0) << "the menu bar is not armed; Alt up first: " << altUpFirst;
  }
  AltChord(ListWindow(), VK_LEFT, true);
  EXPECT_EQ(armed, 0);

  // Alt+Down in the source list moves the source, and leaves the menu alone.
  Register({SourcePath("examples/customer.cpy")});
  COutputWnd* output = OutputOf(main);
  output->SelectTab(COutputWnd::kTabSources);
  output->SelectSourceRow(0);
  SetFocus(output->SourcePage());
  AltChord(output->SourcePage(), VK_DOWN, true);
  EXPECT_EQ(output->SelectedSourceOrderNo(), 1) << "the source moved down";
  EXPECT_EQ(armed, 0);

  // A lone Alt is the user's: it arms the menu bar as ever.
  PostKeyMessage(main, ListWindow(), WM_SYSKEYDOWN, VK_MENU, true);
  PostKeyMessage(main, ListWindow(), WM_SYSKEYUP, VK_MENU, false);
  EXPECT_EQ(armed, 1);
}

}  // namespace
}  // namespace rosk::test
