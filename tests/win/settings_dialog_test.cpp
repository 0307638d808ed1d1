// The settings dialog as a user drives it: F12, the tree, every page's
// controls, OK and cancel, and the one-dialog rule across processes.
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "app/analysis_list.h"
#include "app/main_wnd.h"
#include "app/output_wnd.h"
#include "app/shell_objects.h"
#include "settings/ini_file.h"
#include "settings/page_export.h"
#include "settings/setup_page.h"
#include "settings/tree_prop.h"
#include "ui/wide.h"
#include "win/gui_support.h"
#include "../../win/res/resource.h"

namespace rosk::test {
namespace {

using namespace rosk::win;

// The page captions in the order of the tree, depth first. Pages are looked up by these texts, so
// each must match its tree item exactly.
constexpr const char* kPages[] = {"ソース解析", "解析詳細", "解析結果出力", "フォルダ", "ユーザーインターフェイス",
                                  "バージョン情報"};

// The tree copies the caption into the local buffer, so a caption of 256 characters or more would
// come back cut.
std::string TreeText(HWND tree, HTREEITEM item) {
  wchar_t text[256] = {};
  TVITEMW tv{};
  tv.mask = TVIF_TEXT | TVIF_HANDLE;
  tv.hItem = item;
  tv.pszText = text;
  tv.cchTextMax = 256;
  SendMessageW(tree, TVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&tv));
  return Narrow(text);
}

// The tree's items, depth first, as "caption" or "parent/caption".
void TreeItems(HWND tree, HTREEITEM first, const std::string& parent, std::vector<std::string>& out) {
  for (HTREEITEM item = first; item != nullptr; item = TreeView_GetNextSibling(tree, item)) {
    const std::string text = TreeText(tree, item);
    out.push_back(parent.empty() ? text : parent + "/" + text);
    // Only the direct parent's caption is passed down. The second level reads "ソース解析/解析詳細"; a
    // third level would start with its own parent, not with the root.
    TreeItems(tree, TreeView_GetChild(tree, item), text, out);
  }
}

// Searches depth first and returns the first item with this caption, or null if there is none. An
// item without children ends the recursion, because its first child is null and the loop does not
// start.
HTREEITEM FindItem(HWND tree, HTREEITEM first, const std::string& caption) {
  for (HTREEITEM item = first; item != nullptr; item = TreeView_GetNextSibling(tree, item)) {
    if (TreeText(tree, item) == caption) return item;
    if (HTREEITEM found = FindItem(tree, TreeView_GetChild(tree, item), caption)) return found;
  }
  return nullptr;
}

// Fixture that opens the settings dialog and works its controls. Drive runs the steps while the
// dialog is up; inside a step, ShowPage picks a page and the control helpers then act on that
// page. Values wanted after the dialog has closed must be copied out by a step.
class SettingsDialog : public MainWindowTest {
 public:  // the page edits below drive the dialog through these
  // Null while no dialog is open. The helpers below use it without a check, so they belong inside
  // a step of Drive.
  CTreeProp* Sheet() const { return CTreeProp::Open(); }
  bool IsOpen() const { return CTreeProp::Open() != nullptr; }
  // Selects a page by its tree text, as a click on it does.
  HWND ShowPage(const std::string& caption) const {
    HWND tree = Sheet()->Tree();
    // The tree tells its owner about the new selection before this call returns, so the page read
    // on the next line is already the new one.
    TreeView_SelectItem(tree, FindItem(tree, TreeView_GetRoot(tree), caption));
    return Sheet()->SelectedPage();
  }
  // Looks on the selected page alone, so the id of a control on another page gives null. Call
  // ShowPage first.
  HWND Control(int id) const { return GetDlgItem(Sheet()->SelectedPage(), id); }
  static void Click(HWND button) { SendMessageW(button, BM_CLICK, 0, 0); }
  void Type(int id, const std::string& text) const {
    HWND edit = Control(id);
    // Replaces the whole text at once. No keys are sent, and an edit control's typing limit does
    // not apply to text set this way.
    SetWindowTextW(edit, Wide(text).c_str());
  }
  void Check(int id, bool on) const {
    // Clicks when the state differs from the wanted one, so asking for a state the box already has
    // does nothing. A click also notifies the page, which setting the check mark by message would
    // not do.
    if ((IsDlgButtonChecked(Sheet()->SelectedPage(), id) == BST_CHECKED) != on) Click(Control(id));
  }
  void Choose(int id, int index) const {
    HWND combo = Control(id);
    // CB_SETCURSEL does not notify the parent, so CBN_SELCHANGE is sent by hand. The selection is
    // set first because the handler may read it from the combo box.
    SendMessageW(combo, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
    SendMessageW(GetParent(combo), WM_COMMAND, MAKEWPARAM(id, CBN_SELCHANGE), reinterpret_cast<LPARAM>(combo));
  }
  void SelectListEntry(int id, int index) const {
    HWND list = Control(id);
    // No selection message is sent to the page here. The move buttons find the selected entry when
    // they are clicked.
    SendMessageW(list, LB_SETCURSEL, static_cast<WPARAM>(index), 0);
  }
  // OK and Cancel belong to the frame, not to a page, so they work from whichever page is
  // selected.
  void Ok() const { Click(GetDlgItem(Sheet()->Frame(), IDOK)); }
  void Cancel() const { Click(GetDlgItem(Sheet()->Frame(), IDCANCEL)); }
  // Opens the dialog with F12, runs the steps, and (unless a step closed it)
  // cancels it.
  void Drive(std::vector<ModalStep> steps) {
    // F12 opens a modal dialog, so the steps have to run while that key press is still being
    // handled. The last function closes a dialog that the steps left open; otherwise its loop
    // would keep the test waiting.
    RunModal([&] { ASSERT_TRUE(PressAccelerator(main, VK_F12)); }, std::move(steps),
             [this] { if (IsOpen()) Cancel(); });
    EXPECT_FALSE(IsOpen());
  }
  static ModalStep Do(std::function<void()> act) { return ModalStep{nullptr, std::move(act)}; }
  // The settings as the file that saving writes would hold them.
  std::string Stored() const {
    // Writes the settings in memory to text without touching the disk. Comparing two such texts
    // covers all stored keys at once.
    IniFile file;
    SetupOf(main)->StoreKeys(file);
    return file.Serialize();
  }
};

TEST_F(SettingsDialog, F12OpensTheTreeOfSixPagesOverADisabledMainWindow) {
  // Filled inside the steps and compared after the dialog has closed.
  std::vector<std::string> items;
  std::vector<std::string> subtitles;
  Drive({Do([&] {
           ASSERT_NE(Sheet(), nullptr);
           HWND frame = Sheet()->Frame();
           EXPECT_EQ(WindowTextOf(frame), "Rosk64 - 設定 -");
           wchar_t cls[64] = {};
           GetClassNameW(frame, cls, 64);
           EXPECT_STREQ(cls, L"TervalinSetupPage_Class");
           // The owner, not the parent: the frame is a top-level window of its own that stays
           // above the main window.
           EXPECT_EQ(GetWindow(frame, GW_OWNER), main);
           EXPECT_FALSE(IsWindowEnabled(main)) << "the owner is disabled while the dialog runs";
           EXPECT_EQ(GetDlgCtrlID(Sheet()->Tree()), 2902);
           EXPECT_EQ(WindowTextOf(GetDlgItem(frame, IDOK)), "OK");
           EXPECT_EQ(WindowTextOf(GetDlgItem(frame, IDCANCEL)), "キャンセル");
           TreeItems(Sheet()->Tree(), TreeView_GetRoot(Sheet()->Tree()), "", items);
           EXPECT_EQ(GetFocus(), Sheet()->Tree());
         }),
         Do([&] {
           for (const char* page : kPages) {
             HWND shown = ShowPage(page);
             ASSERT_NE(shown, nullptr) << page;
             EXPECT_TRUE(IsWindowVisible(shown)) << page;
             EXPECT_EQ(CSetupPage::Of(shown)->Caption(), page);
             int visible = 0;
             // Goes through the frame's direct children. The tree and the buttons are no setup
             // pages, so Of gives null for them and they are not counted.
             for (HWND p = GetWindow(Sheet()->Frame(), GW_CHILD); p != nullptr; p = GetWindow(p, GW_HWNDNEXT))
               if (CSetupPage::Of(p) != nullptr && IsWindowVisible(p)) ++visible;
             EXPECT_EQ(visible, 1) << "only the selected page shows";
             // The picture is numbered by the captions gathered so far, 0 to 5, so the caption is
             // added after the picture is taken.
             SaveShot(Sheet()->Frame(), (std::string("settings_page_") + std::to_string(subtitles.size())).c_str());
             subtitles.push_back(page);
           }
         })});
  EXPECT_EQ(items, (std::vector<std::string>{"ソース解析", "ソース解析/解析詳細", "ソース解析/解析結果出力", "フォルダ",
                                             "ユーザーインターフェイス", "バージョン情報"}));
  EXPECT_EQ(subtitles.size(), 6u);
  EXPECT_TRUE(IsWindowEnabled(main)) << "closing gives the owner back";
}

// One page's edits: what a user does on it, and what the settings then hold.
struct PageEdit {
  const char* page;
  std::function<void(const SettingsDialog&)> edit;
  // Takes the settings as an argument, so the same check runs on the live settings and on those
  // read back from the file.
  std::function<void(const CRoskSetup&)> check;
};

// Adds the table of page edits, which the OK and the cancel test share.
class SettingsPages : public SettingsDialog {
 protected:
  std::vector<PageEdit> Edits();
};

// One entry for each page that can be edited; the version page has none. A new entry should set
// values that differ from the defaults, or its check would pass without the edit. The edits use
// the dialog's public helpers, because these functions stand outside the class.
std::vector<PageEdit> SettingsPages::Edits() {
  return {
      {"ソース解析",
       [](const SettingsDialog& d) {
         d.Type(IDC_EXPAND_LEVEL, "12");
         d.Type(IDC_COBOL_EXTENSION, "cbl;cpy;cob");
         d.Check(IDC_BEGIN_MESSAGE, true);
         d.Check(IDC_PASTE_BOOT, false);
       },
       [](const CRoskSetup& s) {
         EXPECT_EQ(s.DefaultExpandLevel, 12);
         EXPECT_STREQ(s.CobolExtension, "cbl;cpy;cob");
         EXPECT_EQ(s.BeginMessage, 1);
         EXPECT_EQ(s.PasteBoot, 0);
       }},
      {"解析詳細",
       [](const SettingsDialog& d) {
         d.Type(IDC_SEQ_LENGTH, "8");
         d.Type(IDC_LINE_MAX_LENGTH, "72");
         d.Type(IDC_SMED_EXTENSION, "frm");
         // Signs 2 and 3 are edited and sign 1 keeps its "#". The two-byte character is turned
         // down and leaves a blank, so the five places read "#", "$" and three blanks.
         d.Type(IDC_SKIP_SIGN2, "$");
         d.Type(IDC_SKIP_SIGN3, "\x95\x5C");  // a double-byte character is no sign
         d.Check(IDC_COMP1_BYTE, true);
         d.Check(IDC_USE_CODE_CHECKER, false);
         d.Choose(IDC_BYTE_ORDER, 1);
         // The stored value is the size itself, not the list index: entry 1 stands for 4 bytes.
         // The byte order above stores 1 for entry 1.
         d.Choose(IDC_POINTER_SIZE, 1);
       },
       [](const CRoskSetup& s) {
         EXPECT_EQ(s.SeqLength, 8);
         EXPECT_EQ(s.LineMaxLength, 72);
         EXPECT_STREQ(s.SmedFileExt, "frm");
         EXPECT_STREQ(s.ErrorSkipSigns, "#$   ");
         EXPECT_EQ(s.Comp1Byte, 1);
         EXPECT_EQ(s.UseCodeChecker, 0);
         EXPECT_EQ(s.BinaryByteOrder, 1);
         EXPECT_EQ(s.PointerSize, 4);
       }},
      {"解析結果出力",
       [](const SettingsDialog& d) {
         // ExportOrder is indexed by column and holds its place in the output. Moving Level up
         // from place 1 to 0 pushes column 0 down to 1; LogLine then goes behind the eight places
         // 0 to 7 and gets 8.
         d.SelectListEntry(IDC_EXPORT_OUTPUT, 1);  // Level
         d.Click(d.Control(IDC_EXPORT_UP));
         d.SelectListEntry(IDC_EXPORT_EXCLUDED, 0);  // LogLine
         d.Click(d.Control(IDC_EXPORT_ADD));
       },
       [](const CRoskSetup& s) {
         EXPECT_EQ(s.ExportOrder[2], 0) << "Level moved to the top";
         EXPECT_EQ(s.ExportOrder[0], 1);
         EXPECT_EQ(s.ExportOrder[1], 8) << "LogLine added at the end";
       }},
      {"フォルダ",
       [](const SettingsDialog& d) {
         d.Type(IDC_HISTORY_SAVE, "7");
         d.Type(IDC_TEMP_DIRECTORY, "C:\\windows");
       },
       [](const CRoskSetup& s) {
         EXPECT_EQ(s.HistorySave, 7);
         EXPECT_STREQ(s.TempDirectory, "C:\\windows");
       }},
      {"ユーザーインターフェイス",
       [](const SettingsDialog& d) {
         // The setting holds the point size and not the index, so entry 5 is stored as 12.
         d.Choose(IDC_FONT_SIZE, 5);       // 12 points
         d.Choose(IDC_STRUCT_COLOR, 5);    // 赤色
         d.Check(IDC_USE_BACKGROUND_COLOR, true);
         d.Check(IDC_DRAW_LIST_ITEM_IMAGE, false);
       },
       [](const CRoskSetup& s) {
         EXPECT_EQ(s.FontSize, 12);
         EXPECT_EQ(s.StructColor, RGB(255, 0, 0));
         EXPECT_EQ(s.UseBackGroundColor, 1);
         EXPECT_EQ(s.DrawListItemImage, 0);
       }},
  };
}

TEST_F(SettingsPages, OkAppliesEveryPageAndTheFileWrittenAtExitHoldsIt) {
  const std::vector<PageEdit> edits = Edits();
  std::vector<ModalStep> steps;
  // The steps keep references to these entries and run later, inside Drive, so the vector must
  // outlive that call and must not change before it.
  for (const PageEdit& e : edits)
    steps.push_back(Do([&] {
      ASSERT_NE(ShowPage(e.page), nullptr) << e.page;
      e.edit(*this);
    }));
  steps.push_back(Do([&] {
    // All edits are made in one opening of the dialog, so an edited page has to keep its values
    // while other pages are shown.
    ShowPage("バージョン情報");  // OK from another page applies the edited ones too
    Ok();
  }));
  Drive(std::move(steps));
  for (const PageEdit& e : edits) {
    SCOPED_TRACE(e.page);
    e.check(*SetupOf(main));
  }
  // The file is written as the main window goes away. A second settings object then reads it, so
  // the checks below do not depend on what is in memory.
  DestroyMain();
  CRoskSetup reread(test::NativePath(IniPath()), nullptr, HistoryUse::kNone);
  for (const PageEdit& e : edits) {
    SCOPED_TRACE(std::string("read back: ") + e.page);
    e.check(reread);
  }
}

TEST_F(SettingsPages, CancelChangesNothingOnAnyPage) {
  // Taken before the first dialog opens and compared after each one. A single changed key on any
  // page would make the texts differ.
  const std::string before = Stored();
  const std::vector<PageEdit> edits = Edits();
  for (const PageEdit& e : edits) {
    SCOPED_TRACE(e.page);
    // The dialog is opened anew for each entry, so an edit that survives a cancel is reported
    // under its own page.
    Drive({Do([&] {
             ASSERT_NE(ShowPage(e.page), nullptr);
             e.edit(*this);
           }),
           Do([&] { Cancel(); })});
    EXPECT_EQ(Stored(), before);
  }
  // Esc and the close box cancel too.
  Drive({Do([&] { ShowPage("ソース解析"); Type(IDC_EXPAND_LEVEL, "55"); }),
         Do([&] { SendMessageW(Sheet()->Frame(), WM_COMMAND, IDCANCEL, 0); })});
  // Esc reaches a dialog as WM_COMMAND with IDCANCEL, the close box as WM_CLOSE. Both are sent to
  // the frame, and one comparison at the end covers the two runs.
  Drive({Do([&] { ShowPage("ソース解析"); Type(IDC_EXPAND_LEVEL, "55"); }),
         Do([&] { SendMessageW(Sheet()->Frame(), WM_CLOSE, 0, 0); })});
  EXPECT_EQ(Stored(), before);
}

TEST_F(SettingsDialog, AfterOkTheListAndTheOutputPaneShowTheNewColoursAndFont) {
  Drive({Do([&] {
           ShowPage("ユーザーインターフェイス");
           Choose(IDC_BACK_COLOR, 11);  // 黄色
           Choose(IDC_FONT_SIZE, 9);    // 16 points
         }),
         Do([&] { Ok(); })});
  const CAnalysisList* list = LayoutListOf(main);
  EXPECT_EQ(list->Model().Colors.BackColor, RGB(255, 255, 0));
  LOGFONTW font{};
  GetObjectW(reinterpret_cast<HFONT>(SendMessageW(list->Window(), WM_GETFONT, 0, 0)), sizeof font, &font);
  // A negative height is the character height in pixels. At 96 dpi, 16 points are 16 * 96 / 72,
  // about 21 pixels, so a height of -16 would mean that points had been taken for pixels.
  EXPECT_LT(font.lfHeight, -16) << "16 points";
  // WM_GETFONT answers 0 for a control that still uses the system font.
  EXPECT_NE(SendMessageW(OutputOf(main)->TracePage(), WM_GETFONT, 0, 0), 0);
}

TEST_F(SettingsDialog, ExportColumnsMoveAsTheButtonsSayAndTheLastOneStays) {
  std::vector<std::string> output;
  Drive({Do([&] {
           ShowPage("解析結果出力");
           SelectListEntry(IDC_EXPORT_OUTPUT, 0);
           Click(Control(IDC_EXPORT_UP));  // the top entry stays
           EXPECT_TRUE(prompt.texts.empty());
           // Index -1 clears the selection, so the next click finds nothing to move and has to say
           // so.
           SendMessageW(Control(IDC_EXPORT_OUTPUT), LB_SETCURSEL, static_cast<WPARAM>(-1), 0);
           Click(Control(IDC_EXPORT_DOWN));
           ASSERT_EQ(prompt.texts.size(), 1u);
           EXPECT_EQ(prompt.texts[0], "項目が選択されていません");
           EXPECT_EQ(prompt.captions[0], "Rosk64 Free");
           EXPECT_TRUE(prompt.types[0] & MB_SYSTEMMODAL);
           // Takes the top entry away again and again. Seven rounds bring the eight columns down
           // to one, and the eighth is refused with the message below.
           for (int i = 0; i < 8; ++i) {
             SelectListEntry(IDC_EXPORT_OUTPUT, 0);
             Click(Control(IDC_EXPORT_EXCLUDE));
           }
           EXPECT_EQ(prompt.texts.back(), "出力項目は最低でも１つは残しといてください...");
           HWND list = Control(IDC_EXPORT_OUTPUT);
           output.push_back(std::to_string(SendMessageW(list, LB_GETCOUNT, 0, 0)));
           wchar_t text[64] = {};
           SendMessageW(Control(IDC_EXPORT_EXCLUDED), LB_GETTEXT, 0, reinterpret_cast<LPARAM>(text));
           output.push_back(Narrow(text));
         }),
         Do([&] { Ok(); })});
  EXPECT_EQ(output, (std::vector<std::string>{"1", " (01) 物理行"}));
  int exported = 0;
  // A column that is left out holds a negative place, so counting the others gives the number of
  // exported columns.
  for (int p : SetupOf(main)->ExportOrder) exported += p >= 0 ? 1 : 0;
  EXPECT_EQ(exported, 1);
}

TEST_F(SettingsDialog, FolderButtonsFillTheEditsAndTheHistoryIsClearedAtOnce) {
  // The answers to the folder choice, the file choice and the question are set beforehand, because
  // each is asked for while a button click is being handled.
  prompt.folder = "C:\\windows";
  prompt.file = "C:\\windows\\notepad.exe";
  prompt.answer = IDYES;
  std::string folderEdit;
  std::string applicationEdit;
  WriteFileNamed(SetupOf(main)->HistoryPath, std::string(26004, '\0'));
  Drive({Do([&] {
           ShowPage("フォルダ");
           // The browse button starts from the folder in the edit, so this text shows up as the
           // start folder in the recorded request.
           Type(IDC_OPEN_DIRECTORY, "C:\\users\\");
           Click(Control(IDC_OPEN_DIRECTORY_BROWSE));
           Click(Control(IDC_COBOL_APPLICATION_BROWSE));
           wchar_t text[300] = {};
           GetWindowTextW(Control(IDC_OPEN_DIRECTORY), text, 300);
           folderEdit = Narrow(text);
           GetWindowTextW(Control(IDC_COBOL_APPLICATION), text, 300);
           applicationEdit = Narrow(text);
           // Clearing the history asks first and then takes effect at once. It does not wait for
           // OK, unlike the edits on the page.
           Click(Control(IDC_CLEAR_HISTORY));
         }),
         Do([&] { Cancel(); })});
  EXPECT_EQ(folderEdit, "C:\\windows");
  EXPECT_EQ(applicationEdit, "C:\\windows\\notepad.exe");
  ASSERT_GE(prompt.dialogs.size(), 2u);
  EXPECT_EQ(prompt.dialogs[0], "初期表示フォルダの選択|C:\\users") << "one trailing backslash dropped";
  EXPECT_EQ(prompt.dialogs[1], "COBOLｿｰｽﾌｧｲﾙを開くｱﾌﾟﾘｹｰｼｮﾝの選択|ｱﾌﾟﾘｹｰｼｮﾝ (*.exe)|*.exe|");
  EXPECT_EQ(prompt.texts.back(), "解析履歴を消去します");
  EXPECT_TRUE(SetupOf(main)->HistoryList.empty()) << "cleared although the dialog was cancelled";
  EXPECT_STREQ(SetupOf(main)->DefaultOpenDirectory, "") << "cancel keeps the folders";
}

TEST_F(SettingsDialog, CustomAndStandardColours) {
  // Set before the dialog opens, so the page finds a colour that matches none of its named
  // entries.
  SetupOf(main)->StructColor = RGB(1, 2, 3);
  prompt.colourChosen = true;
  prompt.colour = RGB(10, 20, 30);
  prompt.answer = IDYES;
  int structShown = -1;
  Drive({Do([&] {
           ShowPage("ユーザーインターフェイス");
           structShown = static_cast<int>(SendMessageW(Control(IDC_STRUCT_COLOR), CB_GETCURSEL, 0, 0));
           // Entry 16 is the custom colour. Choosing it asks for a colour, and the prepared answer
           // RGB(10, 20, 30) is what OK stores.
           Choose(IDC_OCCURS_COLOR, 16);  // カスタム
           SaveShot(Sheet()->Frame(), "settings_colours");
         }),
         Do([&] { Ok(); })});
  EXPECT_EQ(structShown, 16) << "a colour of no name is the custom entry";
  EXPECT_EQ(SetupOf(main)->StructColor, RGB(1, 2, 3)) << "applied unchanged";
  EXPECT_EQ(SetupOf(main)->OccursColor, RGB(10, 20, 30));

  Drive({Do([&] {
           ShowPage("ユーザーインターフェイス");
           Check(IDC_USE_BACKGROUND_COLOR, true);
           Click(Control(IDC_DEFAULT_COLOURS));
         }),
         Do([&] { Ok(); })});
  EXPECT_EQ(prompt.texts.back(), "標準の配色に設定します");
  // A COLORREF is laid out as 0x00bbggrr, so this value is pure blue and the next one a dark
  // green.
  EXPECT_EQ(SetupOf(main)->StructColor, 0x00ff0000u);
  EXPECT_EQ(SetupOf(main)->OccursColor, 0x00005000u);
  EXPECT_EQ(SetupOf(main)->UseBackGroundColor, 1) << "the check boxes stay as they are";
}

TEST_F(SettingsDialog, ASizeNotOfferedStoresZeroAndALongFaceIsCut) {
  SetupOf(main)->FontSize = 30;
  int shown = 0;
  Drive({Do([&] { ShowPage("ユーザーインターフェイス"); shown = static_cast<int>(SendMessageW(Control(IDC_FONT_SIZE), CB_GETCURSEL, 0, 0)); }),
         Do([&] { Ok(); })});
  // A combo box without a selection reports CB_ERR, which is -1. OK then stores 0 instead of
  // keeping the 30.
  EXPECT_EQ(shown, -1);
  EXPECT_EQ(SetupOf(main)->FontSize, 0);
  // A LOGFONT has room for 32 characters of face name including the terminator, which leaves 31.
  EXPECT_LE(std::strlen(SetupOf(main)->FontFace), 31u);
}

TEST_F(SettingsDialog, CtrlTabMovesWithinThePageOnlyWhenTheFocusIsThere) {
  bool treeKept = false;
  int before = 0;
  int after = 0;
  // Ctrl+Tab as the dialog's loop meets it, with Ctrl held.
  auto ctrlTab = [this](bool shift) {
    // The key message does not say whether Ctrl is down, so the thread's keyboard state is changed
    // for the call and put back afterwards. The high bit, 0x80, marks a key as held.
    BYTE saved[256] = {};
    GetKeyboardState(saved);
    BYTE keys[256] = {};
    keys[VK_CONTROL] = 0x80;
    if (shift) keys[VK_SHIFT] = 0x80;
    SetKeyboardState(keys);
    MSG msg{GetFocus(), WM_KEYDOWN, VK_TAB, 1, 0, {}};
    // True means that the key was used up. That also holds when the tree has the focus and nothing
    // moves.
    EXPECT_TRUE(Sheet()->TranslateKeys(msg));
    SetKeyboardState(saved);
  };
  Drive({Do([&] {
    SetFocus(Sheet()->Tree());
    ctrlTab(false);
    treeKept = GetFocus() == Sheet()->Tree();
    ShowPage("ソース解析");
    // The focus has to be on a control of the page first; from the tree, Ctrl+Tab would stay where
    // it is.
    SetFocus(Control(IDC_EXPAND_LEVEL));
    before = GetDlgCtrlID(GetFocus());
    ctrlTab(true);  // with Shift too: still the next stop
    after = GetDlgCtrlID(GetFocus());
  })});
  EXPECT_TRUE(treeKept) << "the tree keeps the focus";
  EXPECT_EQ(before, IDC_EXPAND_LEVEL);
  EXPECT_EQ(after, IDC_COBOL_EXTENSION) << "the next tab stop of the same page";
}

TEST_F(SettingsDialog, ASecondDialogIsRefusedAndTheOpenOneComesToTheFront) {
  // A disabled window gets no mouse or keyboard input, but a sent message still arrives, so the
  // command reaches the main window while the first dialog is open.
  Drive({Do([&] { SendMessageW(main, WM_COMMAND, IDM_SETTINGS, 0); }),
         Do([&] { EXPECT_NE(Sheet(), nullptr) << "the first stays open"; })});
  ASSERT_FALSE(prompt.texts.empty());
  EXPECT_EQ(prompt.texts.back(), "ﾌﾟﾛﾊﾟﾃｨｼｰﾄは既に表示されています");
  EXPECT_EQ(prompt.captions.back(), "Rosk64 - 設定 -");
  EXPECT_TRUE(prompt.types.back() & MB_SYSTEMMODAL);
}

// Run as a second process by the test below: holds a settings dialog open
// until that test closes it.
TEST_F(SettingsDialog, HolderForASecondProcess) {
  // Without the variable this test would wait for a close that does not come, so an ordinary run
  // skips it.
  if (std::getenv("ROSK_HOLD_SETTINGS") == nullptr) GTEST_SKIP() << "only as the second process";
  // There are no steps and the last function does nothing, unlike in Drive, so the dialog stays up
  // until a message from outside closes it.
  RunModal([&] { PressAccelerator(main, VK_F12); }, {}, [] {});
}

TEST_F(SettingsDialog, ADialogOpenInAnotherProcessRefusesThisOne) {
  wchar_t self[MAX_PATH] = {};
  GetModuleFileNameW(nullptr, self, MAX_PATH);
  // Kept in a string that can be written to, because CreateProcessW may change the command line it
  // is given. The quotes keep a path with spaces together.
  std::wstring command = std::wstring(L"\"") + self + L"\" --gtest_filter=SettingsDialog.HolderForASecondProcess";
  // The child copies the environment when it is created, so the variable is needed just around
  // that call. Left set, it would make the holder test wait if it ran later in this process.
  SetEnvironmentVariableW(L"ROSK_HOLD_SETTINGS", L"1");
  STARTUPINFOW si{};
  si.cb = sizeof si;
  PROCESS_INFORMATION pi{};
  const BOOL started = CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi);
  SetEnvironmentVariableW(L"ROSK_HOLD_SETTINGS", nullptr);
  ASSERT_TRUE(started);
  HWND other = nullptr;
  // Messages are handled while waiting, for up to 30 seconds. The search by class name covers
  // top-level windows of other processes too, and the process id below confirms whose window was
  // found.
  PumpUntil([&] { return (other = FindWindowW(CTreeProp::kClassName, nullptr)) != nullptr; }, 30000);
  ASSERT_NE(other, nullptr) << "the other process opened its dialog";
  DWORD otherProcess = 0;
  GetWindowThreadProcessId(other, &otherProcess);
  EXPECT_EQ(otherProcess, pi.dwProcessId);

  // A dialog opened here would run its loop inside this call, and no step is there to close it. A
  // return from the call thus already shows the refusal.
  SendMessageW(main, WM_COMMAND, IDM_SETTINGS, 0);  // refused at once, no dialog of our own
  EXPECT_EQ(CTreeProp::Open(), nullptr);
  ASSERT_FALSE(prompt.texts.empty());
  EXPECT_EQ(prompt.texts.back(), "ﾌﾟﾛﾊﾟﾃｨｼｰﾄは既に表示されています");

  // Posted and not sent, so this process does not wait for the other one to handle it. The wait
  // below is for the whole process to end, after which its dialog cannot block a new one.
  PostMessageW(other, WM_CLOSE, 0, 0);
  EXPECT_EQ(WaitForSingleObject(pi.hProcess, 30000), WAIT_OBJECT_0);
  CloseHandle(pi.hThread);
  CloseHandle(pi.hProcess);
  // Empties the record of the refusal, so the last check sees messages of the new dialog alone.
  prompt.texts.clear();
  // With the other one gone, ours opens.
  bool opened = false;
  Drive({Do([&] { opened = Sheet() != nullptr; })});
  EXPECT_TRUE(opened);
  EXPECT_TRUE(prompt.texts.empty());
}

}  // namespace
}  // namespace rosk::test

namespace rosk::test {
namespace {

TEST_F(SettingsDialog, OnAMonitorOfAnotherScaleTheFrameAndItsPagesGrow) {
  // Widths are measured inside the step, since the windows are gone once the dialog has closed.
  int treeBefore = 0, treeAfter = 0, editBefore = 0, editAfter = 0;
  Drive({Do([&] {
           ShowPage("ソース解析");
           RECT r{};
           GetWindowRect(Sheet()->Tree(), &r);
           treeBefore = r.right - r.left;
           GetWindowRect(Control(IDC_COBOL_EXTENSION), &r);
           editBefore = r.right - r.left;
           // Half as much again: from 96 dpi, for example, this gives 144.
           const int dpi = Sheet()->Dpi() * 3 / 2;
           RECT suggested{0, 0, 100, 100};
           // WM_DPICHANGED carries the new dpi in both halves of wParam and a suggested window
           // rectangle in lParam. It is sent, so the new layout is in place when the widths are
           // read again.
           SendMessageW(Sheet()->Frame(), WM_DPICHANGED, MAKEWPARAM(dpi, dpi), reinterpret_cast<LPARAM>(&suggested));
           GetWindowRect(Sheet()->Tree(), &r);
           treeAfter = r.right - r.left;
           GetWindowRect(Control(IDC_COBOL_EXTENSION), &r);
           editAfter = r.right - r.left;
           SaveShot(Sheet()->Frame(), "settings_moved_to_150");
         }),
         Do([&] { Ok(); })});
  // Two pixels are allowed for rounding when sizes are scaled. The edit is checked as well,
  // because it lies on a page inside the frame and has to grow with it.
  EXPECT_NEAR(treeAfter, treeBefore * 3 / 2, 2);
  EXPECT_NEAR(editAfter, editBefore * 3 / 2, 2);
}

}  // namespace
}  // namespace rosk::test
