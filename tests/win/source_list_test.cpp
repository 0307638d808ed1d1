// The source list commands as a user gives them: the open dialog, the
// source-list tab's keys and popup, the menus, keys and toolbar drop-down,
// pasting code, and a new analysis.
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "app/add_sources.h"
#include "app/analysis_thread.h"
#include "app/main_toolbar.h"
#include "app/main_wnd.h"
#include "app/output_wnd.h"
#include "app/shell_objects.h"
#include "engine/ana_cbl.h"
#include "platform/platform.h"
#include "shell/source_commands.h"
#include "support/analysis.h"
#include "support/form_builder.h"
#include "ui/source_editor.h"
#include "ui/wide.h"
#include "win/source_support.h"
#include "../../win/res/resource.h"

namespace rosk::test {
namespace {

using namespace rosk::win;
using Texts = std::vector<std::string>;

// Gives each test a main window recreated with the kNoBootIni settings. Tests that need other
// settings recreate it once more, which has to happen before they register sources.
class SourceCommands : public SourceListTest {
 protected:
  void SetUp() override {
    SourceListTest::SetUp();
    RecreateWithSettings(kNoBootIni);
  }
  // Writes a small record named after the file's first letter, so "b.cpy" holds b-REC with one
  // item, and returns the full path that the list is expected to show.
  std::string Copybook(const std::string& name) { return files.Write(name, Cobol({"01 " + name.substr(0, 1) + "-REC.", "05 F PIC X."})); }
  std::string Folder() const { return files.Path().string(); }
};

TEST_F(SourceCommands, ThreeFilesFromTheOpenDialogAreAddedInItsOrder) {
  const std::string a = Copybook("a.cbl"), b = Copybook("b.cpy"), c = Copybook("c.cob");
  prompt.openResult = OpenFilesResult::kChosen;
  // A choice of several files arrives as the folder followed by bare names. The order b, a, c is
  // neither alphabetical nor the order of creation, so the list can only match if it follows the
  // dialog.
  prompt.chosenNames = {Folder(), "b.cpy", "a.cbl", "c.cob"};
  const std::size_t before = TraceLines().size();
  ASSERT_TRUE(PressAccelerator(main, 'O', true));
  ASSERT_EQ(prompt.openDialogs.size(), 1u);
  // The scripted dialog records its title, the pairs of filter text and pattern, and after the
  // last bar the name it starts with, which is blank here.
  EXPECT_EQ(prompt.openDialogs[0],
            "ｿｰｽﾌｧｲﾙを開く|COBOLｿｰｽﾌｧｲﾙ (*.cbl;*.cob;*.cobol;*.cpy;*.pco)|*.cbl;*.cob;*.cobol;*.cpy;*.pco|"
            "FORMｿｰｽﾌｧｲﾙ (*.smd)|*.smd|全てのﾌｧｲﾙ (*.*)|*.*|")
      << "no source and no default folder: an empty start; the first filter shows copybooks too";
  EXPECT_EQ(SourceNames(), (Texts{b, a, c}));
  EXPECT_EQ(TraceSince(before), (Texts{"COBOLソース[" + b + "]を追加しました", "COBOLソース[" + a + "]を追加しました",
                                       "COBOLソース[" + c + "]を追加しました"}));
  EXPECT_EQ(OutputOf(main)->SelectedTab(), COutputWnd::kTabSources);
  // Each added file overwrites the status text, so the last one remains.
  EXPECT_EQ(StatusText(StatusBar(), 0), "COBOLソース[" + c + "]を追加しました");

  // The next dialog starts at the first source, in its folder.
  prompt.openResult = OpenFilesResult::kCancelled;
  Command(IDM_OPEN_SOURCES);
  ASSERT_EQ(prompt.openDialogs.size(), 2u);
  // Cuts out the part after the last bar, the starting name: now the full path of source 0, which
  // is b and not the a that was created first.
  EXPECT_EQ(prompt.openDialogs[1].substr(prompt.openDialogs[1].rfind('|') + 1), b);
  EXPECT_EQ(StatusText(StatusBar(), 0), "ﾚﾃﾞｨ") << "a cancelled dialog";
  SaveShot(main, "sources_added");
}

TEST_F(SourceCommands, TheDialogStartsInTheDefaultFolderAndSaysWhenItsBufferIsTooSmall) {
  RecreateWithSettings(std::string(kNoBootIni) + "[Path]\r\nDefaultOpenDirectory=" + Folder() + "\r\n");
  prompt.openResult = OpenFilesResult::kBufferTooSmall;
  Command(IDM_OPEN_SOURCES);
  ASSERT_EQ(prompt.openDialogs.size(), 1u);
  // With a default folder set and no source registered, the dialog starts there with a pattern in
  // place of a file name.
  EXPECT_EQ(prompt.openDialogs[0].substr(prompt.openDialogs[0].rfind('|') + 1), Folder() + "\\*.cob");
  EXPECT_EQ(prompt.texts,
            Texts{"バッファが不足した為、ファイルを開けませんでした\n解析対象ファイルを少なくしてもう一度実行してください。"});
  EXPECT_EQ(StatusText(StatusBar(), 0), "ﾚﾃﾞｨ");
  EXPECT_EQ(ListViewRows(SourcePage()), 0);
}

TEST_F(SourceCommands, AnUpperCaseFormExtensionMakesAFormSource) {
  // The extension is in capitals while the setting holds "smd", so the file becomes a form source
  // only if the comparison ignores case.
  const std::string form = files.Write("X.SMD", FormBuilder().Record(1, "CUSTREC", 16, 0).Record(2, "NAME", 0, 20).Build().bytes);
  prompt.openResult = OpenFilesResult::kChosen;
  // A single chosen file arrives as one full path, without the folder entry that leads a choice of
  // several.
  prompt.chosenNames = {form};
  Command(IDM_OPEN_SOURCES);
  ASSERT_EQ(Driver().Lex()->Count(), 1);
  CBLSRC entry{};
  Driver().Lex()->CopyEntry(0, &entry);
  EXPECT_EQ(entry.SourceKind, kSourceForm);
  // A form source has two paths: Label keeps the form the user chose, which the list shows, and
  // Path names the source text generated from it.
  EXPECT_EQ(std::string(entry.Label), form);
  EXPECT_NE(std::string(entry.Path).find("RoskTmp."), std::string::npos) << "generated in the work folder";
  EXPECT_TRUE(Traced("FORMソース[" + form + "]を追加しました"));
  EXPECT_EQ(SourceNames(), Texts{form});
  EXPECT_STREQ(SetupOf(main)->SmedFileExt, "smd") << "the setting keeps its case";
}

// One source travels through the list, by key and by popup in turn: a starts first, goes down
// twice to the end, and comes up once. Both ends are tried as well.
TEST_F(SourceCommands, MovingUpAndDownWithAltKeysAndThePopup) {
  const std::string a = Copybook("a.cbl"), b = Copybook("b.cbl"), c = Copybook("c.cbl");
  Register({a, b, c});
  SelectSource(0);
  // The second argument stands for Alt. A move that is not possible says so only in the status
  // bar; the list and the selection stay.
  PageKey(VK_UP, true);
  EXPECT_EQ(SourceNames(), (Texts{a, b, c})) << "the first cannot go up";
  EXPECT_EQ(StatusText(StatusBar(), 0), kMsgNoMoveUp);
  EXPECT_EQ(SelectedSource(), 0);

  PageKey(VK_DOWN, true);
  EXPECT_EQ(SourceNames(), (Texts{b, a, c}));
  EXPECT_EQ(SelectedSource(), 1) << "the moved source stays selected";
  EXPECT_EQ(StatusText(StatusBar(), 0), "ﾚﾃﾞｨ");
  // Needs no new selection, because the previous move took the selection along to row 1; the popup
  // therefore moves a again, from b, a, c to b, c, a.
  SourceMenu(IDM_SOURCE_DOWN);
  EXPECT_EQ(SourceNames(), (Texts{b, c, a}));
  ASSERT_EQ(prompt.menus.size(), 1u);
  EXPECT_EQ(prompt.menus[0].defaultCommand, IDM_OPEN_SOURCE);
  PageKey(VK_DOWN, true);
  EXPECT_EQ(SourceNames(), (Texts{b, c, a})) << "the last cannot go down";
  EXPECT_EQ(StatusText(StatusBar(), 0), kMsgNoMoveDown);
  SourceMenu(IDM_SOURCE_UP);
  EXPECT_EQ(SourceNames(), (Texts{b, a, c}));
  // A registered entry begins with the source's path, so comparing that many characters shows that
  // the engine's list was reordered and not just the rows on the page.
  EXPECT_EQ(Registered()[0].substr(0, b.size()), b) << "the analysis reads the new order";
  EXPECT_EQ(OutputOf(main)->SelectedTab(), COutputWnd::kTabSources);
  SaveShot(main, "sources_moved");

  LVITEMW none{};  // nothing selected
  none.stateMask = LVIS_SELECTED;
  // Item -1 applies the change to every row, and a state of 0 under the selected mask clears the
  // selection.
  SendMessageW(SourcePage(), LVM_SETITEMSTATE, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(&none));
  Command(IDM_SOURCE_UP);
  // A missing selection is answered with a message box, unlike a move at the end of the list.
  EXPECT_EQ(prompt.texts, Texts{"移動する項目が選択されていません"});
}

TEST_F(SourceCommands, RemovingTheMiddleOneSelectsTheOneAfterIt) {
  const std::string a = Copybook("a.cbl"), b = Copybook("b.cbl"), c = Copybook("c.cbl");
  Register({a, b, c});
  SelectSource(1);
  PageKey(VK_DELETE);
  EXPECT_EQ(SourceNames(), (Texts{a, c}));
  // The selected index stays 1 while the rows close up, so it now means c; the number in the first
  // column is renumbered to 02 as well.
  EXPECT_EQ(SelectedSource(), 1) << "the former third";
  EXPECT_EQ(ListViewText(SourcePage(), 1, 0), "02");
  EXPECT_TRUE(Traced("一覧からソースを削除しました"));
  EXPECT_EQ(StatusText(StatusBar(), 0), "一覧からソースを削除しました");
  SaveShot(main, "sources_removed");

  SelectSource(1);
  SourceMenu(IDM_SOURCE_REMOVE);
  EXPECT_EQ(SourceNames(), Texts{a});
  // Removing the last row leaves no successor to select, so the next remove command finds no
  // selection and must ask for one without touching a.
  EXPECT_EQ(SelectedSource(), -1) << "nothing followed the last one";
  Command(IDM_SOURCE_REMOVE);
  EXPECT_EQ(prompt.texts, Texts{"削除する項目が選択されていません"});
  EXPECT_EQ(SourceNames(), Texts{a});
}

TEST_F(SourceCommands, RemovingAllAsksFirstAndKeepsTheLayout) {
  Register({Copybook("a.cbl"), Copybook("b.cbl")});
  AnalyseAndWait();
  // The number of layout rows is kept for the end of the test: emptying the source list must not
  // clear the result of the last analysis.
  const int rows = ListViewRows(ListWindow());
  ASSERT_GT(rows, 0);
  prompt.answer = IDNO;
  SourceMenu(IDM_SOURCE_REMOVE_ALL);
  EXPECT_EQ(ListViewRows(SourcePage()), 2);
  prompt.answer = IDYES;
  Command(IDM_SOURCE_REMOVE_ALL);  // the Analysis menu's item
  // Both the popup and the menu command ask, so the question appears twice, once answered No and
  // once Yes.
  EXPECT_EQ(prompt.texts, (Texts{"一覧の内容を全て削除します", "一覧の内容を全て削除します"}));
  EXPECT_EQ(ListViewRows(SourcePage()), 0);
  EXPECT_EQ(Driver().Lex()->Count(), 0);
  EXPECT_TRUE(Traced("一覧のソースを全て削除しました"));
  EXPECT_EQ(ListViewRows(ListWindow()), rows) << "the analysis result stays";
  Command(IDM_SOURCE_REMOVE_ALL);
  // Still two questions: an empty list is reported in the status bar without asking.
  EXPECT_EQ(prompt.texts.size(), 2u) << "nothing to ask about";
  EXPECT_EQ(StatusText(StatusBar(), 0), "ソースは未登録です");
}

TEST_F(SourceCommands, RefreshReadsTheFilesAgainAndStopsAtAMissingOne) {
  const std::string a = Copybook("a.cbl"), b = Copybook("b.cbl");
  Register({a, b});
  // Overwrites the file behind source 0 with a longer text, so a refresh that kept the old text
  // would fail the size comparison.
  files.Write("a.cbl", Cobol({"01 A-REC.", "05 F PIC X.", "05 G PIC X(10)."}));
  ASSERT_TRUE(PressAccelerator(main, VK_F5));
  EXPECT_EQ(Driver().Lex()->Source(0)->Size, ReadAll(a).size());
  EXPECT_TRUE(Traced("ソース一覧の更新完了"));
  EXPECT_EQ(StatusText(StatusBar(), 0), "ソース一覧更新しました");
  // The size column has to be redrawn too, not only the registered text.
  EXPECT_EQ(ListViewText(SourcePage(), 0, 2), std::to_string(ReadAll(a).size()) + " Byte");

  // With the first file gone the refresh fails, but both entries stay registered, so a file that
  // is away for a while does not cost the user the list.
  DeleteFileW(Wide(a).c_str());
  SourceMenu(IDM_REFRESH_SOURCES);
  EXPECT_TRUE(Traced("ソース一覧の更新失敗"));
  EXPECT_EQ(StatusText(StatusBar(), 0), "ソース一覧更新に失敗しました");
  EXPECT_EQ(Driver().Lex()->Count(), 2) << "the old text stays registered";

  prompt.answer = IDYES;
  Command(IDM_SOURCE_REMOVE_ALL);
  Command(IDM_REFRESH_SOURCES);
  EXPECT_EQ(StatusText(StatusBar(), 0), "ソースは未登録です");
}

// Goes through the cases in order: no source at all, a source without a selection, a file, and
// typed code. The first two end in a status text and open nothing.
TEST_F(SourceCommands, OpeningTheSelectedSource) {
  Command(IDM_OPEN_SOURCE);
  EXPECT_EQ(StatusText(StatusBar(), 0), "(ﾟДﾟ)ﾊｧ?");
  const std::string a = Copybook("a.cbl");
  Register({a});
  Command(IDM_OPEN_SOURCE);
  EXPECT_EQ(StatusText(StatusBar(), 0), "選択項目がわかりません...");
  // No application set: the system opens the file, nothing waits.
  SelectSource(0);
  // Enter on the page opens a file through the launcher. The scripted launcher records the
  // document and its owner window, and nothing is traced about waiting for a program to end.
  PageKey(VK_RETURN);
  EXPECT_EQ(launcher.documents, std::vector<std::wstring>{Wide(a)});
  EXPECT_EQ(launcher.documentOwners, std::vector<HWND>{main});
  EXPECT_FALSE(Traced("ｱﾌﾟﾘｹｰｼｮﾝの終了を監視します...操作は一切受付けません"));

  const std::string code = Cobol({"01 T.", "05 F PIC X."});
  Driver().Lex()->AddEditedCode(code.data(), static_cast<std::uint32_t>(code.size()));
  // The code went straight into the engine's list, past the commands that update the page, so the
  // page has to be filled again before row 1 can be selected.
  RefreshSourcePage();
  SelectSource(1);
  RECT row{};
  // The message takes its input from this field: left says which part of the row is wanted, here
  // the label. The centre of that part is a point that surely hits the row.
  row.left = LVIR_LABEL;
  SendMessageW(SourcePage(), LVM_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&row));
  const LPARAM at = MAKELPARAM((row.left + row.right) / 2, (row.top + row.bottom) / 2);
  // Typed code opens in the source editor, holding that code.
  auto openedText = [&](const std::function<void()>& open) {
    std::string shown;
    // The editor is modal, so its text has to be read by a step while it is open. Nothing was
    // changed in it, so the closing command ends it without a question.
    RunModal(open,
             {ModalStep{[] { return CSourceEditor::Open() != nullptr; },
                        [&] { shown = WindowTextOf(CSourceEditor::Open()->EditBox()); }}},
             [] {
               if (CSourceEditor* editor = CSourceEditor::Open())
                 SendMessageW(editor->Window(), WM_COMMAND, MAKEWPARAM(IDM_EDITOR_CLOSE, 0), 0);
             });
    return shown;
  };
  EXPECT_EQ(openedText([&] {
              // A double click reaches a window as down, up, double click, up; the list gets the
              // whole sequence, as it would from a mouse.
              SendMessageW(SourcePage(), WM_LBUTTONDOWN, MK_LBUTTON, at);
              SendMessageW(SourcePage(), WM_LBUTTONUP, 0, at);
              SendMessageW(SourcePage(), WM_LBUTTONDBLCLK, MK_LBUTTON, at);
              SendMessageW(SourcePage(), WM_LBUTTONUP, 0, at);
            }).substr(0, 12),
            code.substr(0, 12));
  EXPECT_EQ(openedText([&] { SourceMenu(IDM_OPEN_SOURCE); }).substr(0, 12), code.substr(0, 12));
  // Still the one document from before: typed code has no file and must not reach the launcher.
  EXPECT_EQ(launcher.documents.size(), 1u);
}

// Covers the outcomes of reading the clipboard: text, empty text, no text, and a clipboard that
// cannot be opened. Only the large text may add a source.
TEST_F(SourceCommands, PastingAnEmptyAndA70KilobyteText) {
  prompt.clipboard = ClipboardRead::kText;
  prompt.clipboardText = "";
  // Reading succeeded but gave an empty string, which counts as no data and must not register an
  // empty source.
  ASSERT_TRUE(PressAccelerator(main, 'V', true));
  EXPECT_TRUE(Traced("クリップボードにデータはありません"));
  EXPECT_EQ(StatusText(StatusBar(), 0), "NoData");
  EXPECT_EQ(Driver().Lex()->Count(), 0);

  std::string big;
  // Builds more than 71680 bytes, beyond the 65536 that the source editor accepts from a file, so
  // the test shows that pasting is not held to that limit.
  for (int i = 0; big.size() < 70 * 1024; ++i) big += "           05  F" + std::to_string(i) + " PIC X(10).\r\n";
  big = "       01  BIG-REC.\r\n" + big;
  prompt.clipboardText = big;
  ASSERT_TRUE(PressAccelerator(main, VK_INSERT, false, false, true));
  ASSERT_EQ(Driver().Lex()->Count(), 1);
  EXPECT_EQ(Driver().Lex()->Source(0)->Size, big.size());
  // Text is read here as a C string, so the comparison also proves that a terminator stands right
  // after the last byte.
  EXPECT_EQ(std::string(Driver().Lex()->Source(0)->Text), big);
  EXPECT_TRUE(Traced("No.1へCOBOLソースコードを貼り付けました"));
  EXPECT_EQ(StatusText(StatusBar(), 0), "Paste");
  EXPECT_EQ(OutputOf(main)->SelectedTab(), COutputWnd::kTabSources);
  EXPECT_EQ(ListViewText(SourcePage(), 0, 1), "編集されたソースコード");
  EXPECT_EQ(ListViewText(SourcePage(), 0, 2), std::to_string(big.size()) + " Byte");
  // Pasted code has no file behind it, so a fixed title stands in the name column and a dash in
  // the last one.
  EXPECT_EQ(ListViewText(SourcePage(), 0, 3), "-");

  // No text on the clipboard is only noted in the status bar, while a clipboard that cannot be
  // opened also brings a message box.
  prompt.clipboard = ClipboardRead::kNoText;
  Command(IDM_PASTE);
  EXPECT_EQ(StatusText(StatusBar(), 0), "ｸﾘｯﾌﾟﾎﾞｰﾄﾞにﾃｷｽﾄﾃﾞｰﾀはありません");
  prompt.clipboard = ClipboardRead::kCannotOpen;
  Command(IDM_PASTE);
  EXPECT_EQ(prompt.texts, Texts{"クリップボードが開けません･･･"});
  EXPECT_EQ(StatusText(StatusBar(), 0), "ｸﾘｯﾌﾟﾎﾞｰﾄﾞが開けません");
  EXPECT_EQ(Driver().Lex()->Count(), 1);
}

// The system's clipboard as the program reads it: UTF-16 text in CP932, and
// only as far as its block goes.
TEST_F(SourceCommands, TheClipboardsTextIsReadInCp932WithinItsBlock) {
  const std::wstring text = Wide("       01  顧客.\r\n");
  auto put = [&](std::size_t characters) {
    // SetClipboardData wants a movable block and takes it over on success, which is why the lambda
    // never frees it.
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, characters * sizeof(wchar_t));
    auto* chars = static_cast<wchar_t*>(GlobalLock(block));
    // Positions beyond the text are filled with zero: a block of size() + 1 characters ends in a
    // terminator, and one of size() has none.
    for (std::size_t i = 0; i < characters; ++i) chars[i] = i < text.size() ? text[i] : L'\0';
    GlobalUnlock(block);
    ASSERT_TRUE(OpenClipboard(main));
    // Must come before SetClipboardData: emptying makes the window that opened the clipboard its
    // owner and drops what was there.
    EmptyClipboard();
    SetClipboardData(CF_UNICODETEXT, block);
    CloseClipboard();
  };
  std::string read;
  put(text.size() + 1);
  // The qualified name calls the base class's own reading in place of the scripted answer, so the
  // real clipboard is used.
  ASSERT_EQ(prompt.IUserPrompt::ReadClipboardText(read), ClipboardRead::kText);
  EXPECT_EQ(read, "       01  顧客.\r\n");
  put(text.size());  // no terminator in the block
  ASSERT_EQ(prompt.IUserPrompt::ReadClipboardText(read), ClipboardRead::kText);
  // In CP932 the compared part is 11 characters of blanks and level number, two kanji of 2 bytes
  // each and the period: 16 bytes. The line end after it is left out of the check.
  EXPECT_EQ(read.substr(0, 16), "       01  顧客.") << "what the block holds, nothing before it lost";
  ASSERT_TRUE(OpenClipboard(main));
  EmptyClipboard();
  CloseClipboard();
  EXPECT_EQ(prompt.IUserPrompt::ReadClipboardText(read), ClipboardRead::kNoText);
}

// With both settings on, a paste first clears the list and then starts the analysis by itself, so
// the test waits for a worker it never started.
TEST_F(SourceCommands, PasteBootAnalysesWhatWasPastedFromTheToolbarDropDown) {
  RecreateWithSettings("[Analisys]\r\nPasteBoot=1\r\nPasteInit=1\r\n");
  Register({Copybook("a.cbl")});
  prompt.clipboard = ClipboardRead::kText;
  prompt.clipboardText = Cobol({"01 PASTED-REC.", "05 P PIC X(3)."});
  // menuChoice is the scripted pick from the next popup; the drop-down itself only records the
  // commands it offered.
  prompt.menuChoice = IDM_PASTE;
  ShowToolbarDropDown(main, Toolbar(), IDM_OPEN_SOURCES);
  ASSERT_EQ(prompt.dropDowns.size(), 1u);
  EXPECT_EQ(prompt.dropDowns[0], (std::vector<int>{IDM_OPEN_SOURCES, IDM_PASTE, IDM_EDIT_CODE}));
  ASSERT_TRUE(WaitForWorkerEnd());
  Pump(20);
  // The copybook registered before is gone, which shows that the clearing came before the paste
  // and not after it.
  EXPECT_EQ(SourceNames(), Texts{"編集されたソースコード"}) << "PasteInit started anew first";
  EXPECT_EQ(Names().front(), "PASTED-REC");

  // The layout list's popup pastes too, after another new analysis.
  prompt.answer = IDYES;
  prompt.menuChoice = IDM_PASTE;
  SelectRow(0);
  CMainWnd::Of(main)->ShowListContextMenu(POINT{10, 10});
  ASSERT_TRUE(WaitForWorkerEnd());
  EXPECT_EQ(prompt.texts, Texts{"解析結果を消去します"});
  // One source and not two: the second paste replaced the first.
  EXPECT_EQ(Driver().Lex()->Count(), 1);
}

TEST_F(SourceCommands, ANewAnalysisAsksOnlyWhenThereIsAResult) {
  Register({Copybook("a.cbl")});
  // Registered sources alone are no reason to ask; the question depends on a result in the layout
  // list.
  ASSERT_TRUE(PressAccelerator(main, 'N', true));
  EXPECT_TRUE(prompt.texts.empty()) << "no result to lose";
  EXPECT_EQ(Driver().Lex()->Count(), 0);
  EXPECT_EQ(ListViewRows(SourcePage()), 0);
  EXPECT_TRUE(Traced("ファイル一覧をクリアしました"));

  Register({Copybook("b.cbl")});
  AnalyseAndWait();
  ASSERT_GT(ListViewRows(ListWindow()), 0);
  // No has to keep both the layout and the sources, so a half-finished clearing would show in one
  // of the two checks.
  prompt.answer = IDNO;
  Command(IDM_NEW_ANALYSIS);
  EXPECT_EQ(prompt.texts, Texts{"解析結果を消去します"});
  EXPECT_GT(ListViewRows(ListWindow()), 0);
  EXPECT_EQ(Driver().Lex()->Count(), 1);

  prompt.answer = IDYES;
  // The same command by its toolbar button. Besides the lists, the title, both status fields and
  // the data file button have to return to their state at the start.
  ClickToolbar(IDM_NEW_ANALYSIS);
  EXPECT_EQ(ListViewRows(ListWindow()), 0);
  EXPECT_EQ(Driver().Lex()->Count(), 0);
  EXPECT_EQ(WindowTextOf(main), "Rosk64 Free");
  EXPECT_EQ(StatusText(StatusBar(), 0), "ﾚﾃﾞｨ");
  EXPECT_EQ(StatusText(StatusBar(), 1), "");
  EXPECT_FALSE(ToolbarEnabled(IDM_OPEN_DATA_FILE)) << "back to the initial state";
}

TEST_F(SourceCommands, ARelativePathOnTheCommandLineIsRegisteredInFull) {
  const std::string a = Copybook("rel.cpy");
  wchar_t saved[MAX_PATH] = {};
  GetCurrentDirectoryW(MAX_PATH, saved);
  // The relative name only means something from this folder, so the test enters it for the call
  // and goes back at once, which also leaves later tests their folder.
  SetCurrentDirectoryW(Wide(Folder()).c_str());
  // The first word is the program itself and is not counted among the added sources.
  EXPECT_EQ(AddCommandLineSources(main, "Rosk64.exe rel.cpy"), 1);
  SetCurrentDirectoryW(saved);
  EXPECT_EQ(SourceNames(), Texts{a});
  // The current folder is the old one again, so the refresh can find the file only if the full
  // path was stored.
  Command(IDM_REFRESH_SOURCES);
  EXPECT_TRUE(Traced("ソース一覧の更新完了")) << "found again from another folder";
}

// A file whose name CP932 cannot hold, from the open dialog and from the
// command line as the system gives them (its UTF-16 names as UTF-8): it is
// registered by its own name, analysed and read again, and shown with the
// substitute.
TEST_F(SourceCommands, ANameOutsideCp932OpensFromTheDialogAndTheCommandLine) {
  // CP932 has no place for the accented letter nor, on Windows, for the wave dash, so the name
  // shown has two substitute marks.
  const std::filesystem::path file = files.Path() / L"caf\u00E9\u301C.cpy";
  {
    // The block closes the stream, so the content is on disk before the program opens the file.
    std::ofstream out(file, std::ios::binary);
    out << Cobol({"01 E-REC.", "05 F PIC X(3)."});
  }
  const platform::FilePath name = platform::PathFromWide(file.wstring());
  ASSERT_FALSE(name.FitsCp932());
  const std::string shown = name.Display();
  EXPECT_NE(shown.find("caf〓〓.cpy"), std::string::npos) << shown;

  prompt.openResult = OpenFilesResult::kChosen;
  // Native is the form that opens the file, and Display the one with substitutes for showing;
  // handing over the second would name a file that does not exist.
  prompt.chosenNames = {name.Native()};
  ASSERT_TRUE(PressAccelerator(main, 'O', true));
  EXPECT_EQ(SourceNames(), Texts{shown});
  EXPECT_EQ(AddCommandLineSources(main, ("Rosk64.exe \"" + name.Native() + "\"").c_str()), 1);
  // The same file is taken twice, once from each way in; the list does not refuse a duplicate, and
  // the analysis below gives the record twice.
  EXPECT_EQ(SourceNames(), (Texts{shown, shown}));
  EXPECT_TRUE(prompt.texts.empty()) << prompt.texts[0];

  AnalyseAndWait();
  EXPECT_EQ(Names(), (Texts{"E-REC", "E-REC"}));
  Command(IDM_REFRESH_SOURCES);
  EXPECT_TRUE(Traced("ソース一覧の更新完了")) << "read again by the same name";
  SaveShot(main, "source_outside_cp932");
}

// While the worker runs, commands that touch the source list must be refused with a trace line and
// leave no other effect. The 20000 items keep the analysis busy long enough for them all to
// arrive.
TEST_F(SourceCommands, CommandsThatChangeTheListWaitForTheWorker) {
  std::vector<std::string> entries = {"01 BIG-REC."};
  for (int i = 0; i < 20000; ++i) entries.push_back("05 F" + std::to_string(i) + " PIC X(10).");
  Register({files.Write("big.cpy", Cobol(entries)), Copybook("b.cbl")});
  // This first run has to finish, as it puts the set into the history; without an entry, command
  // 41000 below would have nothing to refuse.
  AnalyseAndWait();  // a history item to choose below
  SelectSource(1);
  prompt.clipboard = ClipboardRead::kText;
  prompt.clipboardText = Cobol({"01 P.", "05 F PIC X."});
  prompt.openResult = OpenFilesResult::kChosen;
  prompt.chosenNames = {Copybook("c.cbl")};
  // The scripts are set so that each command would succeed if let through: text to paste, a file
  // to open and Yes to any question.
  prompt.answer = IDYES;
  const std::vector<std::string> before = Registered();
  const std::size_t lines = TraceLines().size();

  Command(IDM_START_ANALYSIS);
  // A thread handle shows that the worker is still there; if it had already ended, the checks
  // below would prove nothing.
  ASSERT_NE(ShellThread().handle, nullptr);
  PageKey(VK_DELETE);
  PageKey(VK_UP, true);
  SourceMenu(IDM_SOURCE_REMOVE_ALL);
  PressAccelerator(main, VK_INSERT, false, false, true);
  // These seven commands, with the two page keys, the popup and the paste key above, make the
  // eleven refusals counted below. The dropped file has its own message and is counted apart.
  for (int id : {IDM_SOURCE_DOWN, IDM_REFRESH_SOURCES, IDM_PASTE, IDM_OPEN_SOURCES, IDM_NEW_ANALYSIS, IDM_OPEN_SOURCE,
                 41000})
    Command(id);
  const HGLOBAL drop = Drop({Copybook("d.cbl")});
  // Compares the full entries with the copy taken before the start, so a changed order would show
  // as well as a changed number.
  EXPECT_EQ(Registered(), before);
  EXPECT_EQ(TraceCount(kMsgSourceListBusy), 11);
  EXPECT_EQ(TraceCount("解析中なのでファイルのドロップは受付けられません"), 1);
  // Whoever receives a drop has to free its block even when refusing it; the size of a freed
  // handle reads as 0.
  EXPECT_EQ(GlobalSize(drop), 0u) << "the refused drop is released";
  // The refusal must come before any dialog or question, so neither may have been recorded.
  EXPECT_TRUE(prompt.openDialogs.empty());
  EXPECT_EQ(prompt.texts.size(), 0u);
  ASSERT_TRUE(WaitForWorkerEnd());
  EXPECT_GT(TraceLines().size(), lines);
  // Row 1 is still selected from before the analysis, so the key that was refused now removes it
  // and leaves one source.
  PageKey(VK_DELETE);
  EXPECT_EQ(Driver().Lex()->Count(), 1) << "after the worker, the same key removes";
}

}  // namespace
}  // namespace rosk::test
