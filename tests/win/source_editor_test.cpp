// The source editor as a user drives it: Ctrl+E for new code, a typed source
// replaced in place, files loaded and saved, its place kept, and the
// question before changes are thrown away.
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>
#include <richedit.h>

#include <functional>
#include <string>
#include <vector>

#include "app/edit_code.h"
#include "app/output_wnd.h"
#include "app/shell_objects.h"
#include "engine/ana_cbl.h"
#include "support/test_support.h"
#include "ui/source_editor.h"
#include "ui/wide.h"
#include "win/analysis_support.h"
#include "../../win/res/resource.h"

namespace rosk::test {
namespace {

using namespace rosk::win;

// Japanese typed code: an item with a kanji name and a national PICTURE.
const std::string kTyped =
    "       01  \x8C\xDA\x8B\x71-REC.\r\n"            // 顧客-REC
    "           05  \x8E\x81\x96\xBC  PIC N(10).\r\n"  // 氏名
    "           05  KEY-NO     PIC 9(5).\r\n";

// The editor runs as a modal dialog, so a test hands over steps that run while it is open and
// checks copied values after it has closed. The helpers look the editor up again at each call
// instead of keeping a pointer, because it goes away between and sometimes during the steps.
class SourceEditor : public AnalysedWindowTest {
 protected:
  // Gives null while no editor is open. Edit and Command use the result unchecked, so they may be
  // called only from steps that run while the dialog is up.
  CSourceEditor* Editor() const { return CSourceEditor::Open(); }
  bool IsOpen() const { return Editor() != nullptr; }
  HWND Edit() const { return Editor()->EditBox(); }
  void Command(int id) const { SendMessageW(Editor()->Window(), WM_COMMAND, MAKEWPARAM(id, 0), 0); }
  // Types as a user does: replaces the selection, one change of the box.
  void Type(const std::string& cp932) const {
    // The temporary wide string lives until the end of the statement, which is long enough because
    // SendMessageW returns only after the box has handled the text.
    SendMessageW(Edit(), EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(Wide(cp932).c_str()));
  }
  std::string BoxText() const {
    // The length is counted in UTF-16 units without the terminator, hence the extra unit in the
    // buffer and n + 1 in the call. Narrow then turns the text back into the byte form that Type
    // took.
    const int n = GetWindowTextLengthW(Edit());
    std::wstring text(static_cast<std::size_t>(n) + 1, L'\0');
    GetWindowTextW(Edit(), text.data(), n + 1);
    return Narrow(text.c_str());
  }
  std::string SourceText(int orderNo) const {
    CBLSRC src{};
    if (Driver().Lex()->CopyEntry(orderNo, &src) != 0) return "(none)";
    // The string is built from Size and not up to a terminator, so a wrong registered length shows
    // up as a difference in the text.
    return std::string(src.Text, src.Size);
  }
  // The result of CopyEntry is not looked at here, so callers first assert the number of sources.
  std::uint64_t SourceKind(int orderNo) const {
    CBLSRC src{};
    Driver().Lex()->CopyEntry(orderNo, &src);
    return src.SourceKind;
  }
  // A step without a condition of its own; the leading step that Drive adds does the waiting for
  // the window.
  static ModalStep Do(std::function<void()> act) { return ModalStep{nullptr, std::move(act)}; }
  // Runs open, which brings up the dialog, and lets the steps act inside it. The last function
  // closes an editor that the steps left open, so a test may leave out the closing step and a
  // failed step does not leave the dialog standing.
  void Drive(const std::function<void()>& open, std::vector<ModalStep> steps) {
    // The dialog shows once its loop first runs.
    steps.insert(steps.begin(), ModalStep{[this] { return IsOpen() && IsWindowVisible(Editor()->Window()); }, nullptr});
    RunModal(open, std::move(steps), [this] {
      if (!IsOpen()) return;
      // Closing with unsaved changes asks a question, and an earlier step may have set the answer
      // to No, which would keep the editor open.
      prompt.answer = IDYES;
      Command(IDM_EDITOR_CLOSE);
    });
    // Whichever way the steps ended, the editor must be gone before the caller checks its results.
    EXPECT_FALSE(IsOpen());
  }
  void DriveNew(std::vector<ModalStep> steps) {
    // Opens the editor by its key and not by a direct call, so each test using this also covers
    // the accelerator.
    Drive([&] { ASSERT_TRUE(PressAccelerator(main, 'E', true)); }, std::move(steps));
  }
};

// However large the scale, the editor opens whole on its monitor.
TEST_F(SourceEditor, CtrlEOpensTheEditorInsideTheWorkArea) {
  RECT window{};
  // Only the rectangle is taken while the editor is open; Drive closes the window, and the
  // comparison below works on the copy.
  DriveNew({Do([&] { GetWindowRect(Editor()->Window(), &window); })});
  MONITORINFO info{};
  info.cbSize = sizeof info;
  // The monitor is the one nearest the window, which need not be the primary one, and rcWork
  // leaves out the taskbar.
  GetMonitorInfoW(MonitorFromRect(&window, MONITOR_DEFAULTTONEAREST), &info);
  EXPECT_GE(window.left, info.rcWork.left);
  EXPECT_GE(window.top, info.rcWork.top);
  EXPECT_LE(window.right, info.rcWork.right);
  EXPECT_LE(window.bottom, info.rcWork.bottom);
}

TEST_F(SourceEditor, CtrlEAddsTypedJapaneseCodeThatAnalyses) {
  std::string title, item, tip;
  std::vector<std::string> buttons;
  // Two steps: the first inspects the window and types, the second adds the code, which closes the
  // editor. Title, menu text and tip are copied out because the window no longer exists when they
  // are compared.
  DriveNew({Do([&] {
              ASSERT_TRUE(IsOpen());
              title = WindowTextOf(Editor()->Window());
              wchar_t text[64] = {};
              GetMenuStringW(GetMenu(Editor()->Window()), IDM_EDITOR_ADD, text, 64, MF_BYCOMMAND);
              item = Narrow(text);
              EXPECT_EQ(GetDlgCtrlID(Editor()->ToolbarWindow()), 3101);
              EXPECT_EQ(GetDlgCtrlID(Editor()->StatusWindow()), 3102);
              EXPECT_EQ(GetDlgCtrlID(Edit()), 3104);
              EXPECT_EQ(StatusText(Editor()->StatusWindow(), 0), "ｺｰﾄﾞ編集");
              tip = ToolbarTipAt(Editor()->ToolbarWindow(), IDM_EDITOR_ADD);
              // The main window must be disabled while the editor is up, otherwise its commands
              // could change the source list underneath.
              EXPECT_FALSE(IsWindowEnabled(main));
              Type(kTyped);
              EXPECT_TRUE(Editor()->Modified());
              SaveShot(Editor()->Window(), "editor_japanese");
            }),
            Do([&] { Command(IDM_EDITOR_ADD); })});
  EXPECT_EQ(title, "Tervalin - ｿｰｽｺｰﾄﾞの編集 -");
  EXPECT_EQ(item, "ソース一覧に追加(&A)");
  EXPECT_EQ(tip, "解析リストに追加");
  ASSERT_EQ(Driver().Lex()->Count(), 1);
  EXPECT_EQ(SourceKind(0), kSourceEdited);
  EXPECT_EQ(SourceText(0), kTyped) << "what the editor showed is what is registered, byte for byte";
  // Messages count sources from 1 while the list index starts at 0, so source 0 is reported as
  // No.1.
  EXPECT_TRUE(Traced("No.1へCOBOLソースコードを追加しました"));
  EXPECT_EQ(StatusText(StatusBar(), 0), "COBOLソースコードを追加");
  EXPECT_EQ(OutputOf(main)->SelectedTab(), COutputWnd::kTabSources);
  EXPECT_EQ(ListViewRows(OutputOf(main)->SourcePage()), 1);

  AnalyseAndWait();
  List().ExpandAll(0);
  // Analysing the registered code shows that the kanji names, given as CP932 bytes, survive the
  // way through the edit box into the layout.
  EXPECT_EQ(Names(), (std::vector<std::string>{"\x8C\xDA\x8B\x71-REC", "\x8E\x81\x96\xBC", "KEY-NO"}));
}

TEST_F(SourceEditor, ATypedSourceIsReplacedInPlace) {
  // The length excludes a terminator: 7 blanks, 11 characters of code and the line end make 20.
  // The return value is the new source's index, so the copybook registered in between makes the
  // next one 2.
  ASSERT_EQ(Driver().Lex()->AddEditedCode("       01 A PIC X.\r\n", 20), 0);
  RegisterCopybook("b.cpy", {"01 B PIC X."});
  ASSERT_EQ(Driver().Lex()->AddEditedCode("       01 C PIC X.\r\n", 20), 2);
  std::string item, shown;
  // Opening the editor on an existing source, here index 0, turns its add command into a replace
  // command, which the menu text read below shows.
  Drive([&] { EditCode(main, 0); },
        {Do([&] {
           wchar_t text[64] = {};
           GetMenuStringW(GetMenu(Editor()->Window()), IDM_EDITOR_ADD, text, 64, MF_BYCOMMAND);
           item = Narrow(text);
           shown = BoxText();
           EXPECT_FALSE(Editor()->Modified()) << "filling the box is no change";
           // Selects the whole text, since Type replaces only the selection; without this the new
           // line would be inserted beside the old one.
           SendMessageW(Edit(), EM_SETSEL, 0, -1);
           Type("       01 A2 PIC 9.\r\n");
         }),
         Do([&] { Command(IDM_EDITOR_ADD); })});
  EXPECT_EQ(item, "ｿｰｽ一覧を置換え(&A)");
  EXPECT_EQ(shown, "       01 A PIC X.\r\n");
  ASSERT_EQ(Driver().Lex()->Count(), 3);
  // Only source 0 may change: the file between the two typed sources keeps its kind and the last
  // one its text, so nothing was appended or shifted.
  EXPECT_EQ(SourceText(0), "       01 A2 PIC 9.\r\n");
  EXPECT_EQ(SourceKind(1), kSourceFile);
  EXPECT_EQ(SourceText(2), "       01 C PIC X.\r\n");
  EXPECT_TRUE(Traced("No.1のCOBOLソースコードを編集しました"));
  EXPECT_EQ(StatusText(StatusBar(), 0), "COBOLソースコードを編集");
}

TEST_F(SourceEditor, LoadsAFileOfUpToTheLimitAndRefusesOthers) {
  const std::string japanese = files.Write("kanji.cpy", kTyped);
  // The two sizes lie on either side of the limit: 65534 blanks and a line end make exactly 65536
  // bytes, which load, and 65537 are refused.
  const std::string full = files.Write("full.cpy", std::string(65534, ' ') + "\r\n");
  const std::string over = files.Write("over.cpy", std::string(65537, ' '));
  const std::string empty = files.Write("empty.cpy", "");
  std::vector<std::string> statuses;
  std::string loaded;
  std::size_t fullLength = 0;
  DriveNew({Do([&] {
              // editorFile is the scripted answer of the file dialog, so it has to be set before
              // each open or save command.
              prompt.editorFile = japanese;
              Command(IDM_EDITOR_OPEN);
              loaded = BoxText();
              statuses.push_back(StatusText(Editor()->StatusWindow(), 0));
              EXPECT_TRUE(Editor()->Modified()) << "a loaded file counts as a change";
              prompt.editorFile = full;
              Command(IDM_EDITOR_OPEN);
              fullLength = BoxText().size();
              // From here on each open fails or is cancelled, and the full text must stay in the
              // box, because the add step registers it.
              prompt.editorFile = over;
              Command(IDM_EDITOR_OPEN);
              statuses.push_back(StatusText(Editor()->StatusWindow(), 0));
              prompt.editorFile = empty;
              Command(IDM_EDITOR_OPEN);
              prompt.editorFile = files.File("missing.cpy");
              Command(IDM_EDITOR_OPEN);
              prompt.editorFile = "";
              Command(IDM_EDITOR_OPEN);  // cancelled: nothing changes
              statuses.push_back(StatusText(Editor()->StatusWindow(), 0));
            }),
            Do([&] { Command(IDM_EDITOR_ADD); })});
  EXPECT_EQ(loaded, kTyped);
  EXPECT_EQ(fullLength, 65536u);
  // The three statuses were taken after the first load, after the oversized file and after the
  // cancelled dialog. The boxes below come from the oversized, the empty and the missing file, so
  // cancelling shows none.
  EXPECT_EQ(statuses, (std::vector<std::string>{"ﾚﾃﾞｨ", "指定されたﾌｧｲﾙが開けません", "ﾚﾃﾞｨ"}));
  EXPECT_EQ(prompt.texts, (std::vector<std::string>{"ファイルサイズが大きすぎます", "ファイルサイズが0Byteのﾌｧｲﾙです",
                                                    "指定されたファイルが開けません"}));
  EXPECT_EQ(prompt.captions.front(), "Rosk64 Free");
  ASSERT_EQ(Driver().Lex()->Count(), 1);
  EXPECT_EQ(SourceText(0).size(), 65536u) << "the last byte of a full editor is registered too";
}

TEST_F(SourceEditor, SavesTheTextAndSaysWhenItCannot) {
  const std::string saved = files.File("saved.cbl");
  DriveNew({Do([&] {
              Type(kTyped);
              prompt.editorFile = saved;
              Command(IDM_EDITOR_SAVE);
              EXPECT_EQ(StatusText(Editor()->StatusWindow(), 0), "ﾚﾃﾞｨ");
              // The folder in this path does not exist, so the file cannot be created and the save
              // has to report it.
              prompt.editorFile = files.File("no-such-folder\\x.cbl");
              Command(IDM_EDITOR_SAVE);
            }),
            Do([&] {
              prompt.answer = IDYES;
              Command(IDM_EDITOR_CLOSE);
            })});
  EXPECT_EQ(ReadAll(saved), kTyped);
  // Only the first message is checked, which leaves open whether closing after a save asks about
  // changes as well.
  ASSERT_GE(prompt.texts.size(), 1u);
  EXPECT_EQ(prompt.texts[0], "ﾌｧｲﾙに保存できません");
  EXPECT_EQ(prompt.dialogs.front(), "save|");
  EXPECT_EQ(Driver().Lex()->Count(), 0) << "saving registers nothing";
}

// Both ways of closing, the menu command and the window's own WM_CLOSE, have to ask the same
// question; No keeps the editor and Yes drops the text.
TEST_F(SourceEditor, AsksBeforeThrowingChangesAway) {
  bool openAfterNo = false;
  DriveNew({Do([&] {
              Type("X");
              prompt.answer = IDNO;
              Command(IDM_EDITOR_CLOSE);
              // Has to be read inside the step, as the next one closes the editor.
              openAfterNo = IsOpen();
            }),
            Do([&] {
              prompt.answer = IDYES;
              SendMessageW(Editor()->Window(), WM_CLOSE, 0, 0);
            })});
  EXPECT_TRUE(openAfterNo);
  EXPECT_EQ(prompt.texts, (std::vector<std::string>{"編集内容を破棄して終了します", "編集内容を破棄して終了します"}));
  EXPECT_TRUE(prompt.types[0] & MB_SYSTEMMODAL);
  EXPECT_EQ(Driver().Lex()->Count(), 0);

  // Forgets the two questions asked so far, so that the check at the end sees only what the second
  // editor asks.
  prompt.texts.clear();
  std::string status;
  DriveNew({Do([&] {
              Command(IDM_EDITOR_ADD);  // nothing typed: stays open
              status = StatusText(Editor()->StatusWindow(), 0);
            }),
            Do([&] { Command(IDM_EDITOR_CLOSE); })});
  EXPECT_EQ(status, "一覧へ追加すべきｺｰﾄﾞが記述されていません");
  EXPECT_TRUE(prompt.texts.empty()) << "closing without a change asks nothing";
}

// Follows the position through three places: the settings in memory, the next editor window, and
// the settings read back from the ini file.
TEST_F(SourceEditor, ReopensWhereItWasClosed) {
  DriveNew({Do([&] { MoveWindow(Editor()->Window(), 150, 120, 640, 360, TRUE); }),
            Do([&] { Command(IDM_EDITOR_CLOSE); })});
  const auto* setup = SetupOf(main);
  EXPECT_EQ(setup->XPos, 150);
  EXPECT_EQ(setup->YPos, 120);
  EXPECT_EQ(setup->Width, 640);
  EXPECT_EQ(setup->Height, 360);
  RECT again{};
  DriveNew({Do([&] { GetWindowRect(Editor()->Window(), &again); }), Do([&] { Command(IDM_EDITOR_CLOSE); })});
  EXPECT_EQ(again.left, 150);
  EXPECT_EQ(again.top, 120);
  // GetWindowRect gives edges and not sizes: a window at 150 with a width of 640 ends at 790.
  EXPECT_EQ(again.right - again.left, 640);
  EXPECT_EQ(again.bottom - again.top, 360);
  // The file is read only after the main window is gone, through a second settings object, so the
  // values cannot come from the first one's memory.
  DestroyMain();
  CRoskSetup reread(test::NativePath(IniPath()), nullptr, HistoryUse::kNone);
  EXPECT_EQ(reread.XPos, 150);
  EXPECT_EQ(reread.Width, 640);
}

}  // namespace
}  // namespace rosk::test

namespace rosk::test {
namespace {

TEST_F(SourceEditor, OnAMonitorOfAnotherScaleTheToolbarAndBarsFollow) {
  int before = 0, after = 0;
  bool editBelowToolbar = false;
  DriveNew({Do([&] {
              HWND bar = Editor()->ToolbarWindow();
              const auto images = reinterpret_cast<HIMAGELIST>(SendMessageW(bar, TB_GETIMAGELIST, 0, 0));
              int cy = 0;
              ImageList_GetIconSize(images, &before, &cy);
              RECT suggested{40, 40, 900, 600};
              // Plays the message Windows sends when a window reaches a monitor of another scale:
              // 192 dpi is 200 % of the normal 96, and the rectangle is the suggested new place.
              SendMessageW(Editor()->Window(), WM_DPICHANGED, MAKEWPARAM(192, 192), reinterpret_cast<LPARAM>(&suggested));
              // The image list is asked for again because the toolbar may have been given another
              // one; the handle fetched earlier could be out of date.
              ImageList_GetIconSize(reinterpret_cast<HIMAGELIST>(SendMessageW(bar, TB_GETIMAGELIST, 0, 0)), &after, &cy);
              RECT toolbar{}, edit{};
              GetWindowRect(bar, &toolbar);
              GetWindowRect(Edit(), &edit);
              // Both rectangles are in screen coordinates, so they compare directly. A toolbar
              // that grew without the edit box moving down would cover its first lines.
              editBelowToolbar = edit.top >= toolbar.bottom;
            }),
            Do([&] { Command(IDM_EDITOR_CLOSE); })});
  EXPECT_EQ(after, 32) << "the 200 % drawing";
  EXPECT_LT(before, after);
  EXPECT_TRUE(editBelowToolbar);
}

}  // namespace
}  // namespace rosk::test
