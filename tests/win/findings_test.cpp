// Where each problem is: errors name their source, findings carry their
// source and line to the trace, a double-click on one opens the editor at
// that line and selects its row, the tree marks those rows, and a syntax
// error keeps the entries before it, marked as incomplete.
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>
#include <richedit.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/output_wnd.h"
#include "app/shell_ids.h"
#include "app/shell_objects.h"
#include "shell/analysis_worker.h"
#include "ui/dpi.h"
#include "ui/source_editor.h"
#include "ui/wide.h"
#include "win/analysis_support.h"
#include "../../win/res/resource.h"

namespace rosk::test {
namespace {

using namespace rosk::win;

class Findings : public AnalysedWindowTest {
 protected:
  // The trace line holding `text`, or -1.
  int TraceLineWith(const std::string& text) const {
    const std::vector<std::string> lines = TraceLines();
    for (std::size_t i = lines.size(); i-- > 0;)
      if (lines[i].find(text) != std::string::npos) return static_cast<int>(i);
    return -1;
  }
  // Double-clicks a trace line as the mouse does; what it opens runs inside
  // `steps`, the editor closed afterwards.
  void DoubleClickTraceLine(int line, std::vector<ModalStep> steps) {
    COutputWnd* output = OutputOf(main);
    output->SelectTab(COutputWnd::kTabTrace);
    HWND trace = output->TracePage();
    SendMessageW(trace, LB_SETTOPINDEX, static_cast<WPARAM>(line), 0);
    Pump(50);
    RECT item{};
    SendMessageW(trace, LB_GETITEMRECT, static_cast<WPARAM>(line), reinterpret_cast<LPARAM>(&item));
    const LPARAM at = MAKELPARAM(item.left + 20, (item.top + item.bottom) / 2);
    steps.insert(steps.begin(),
                 ModalStep{[] { return CSourceEditor::Open() != nullptr && IsWindowVisible(CSourceEditor::Open()->Window()); },
                           nullptr});
    RunModal([&] { SendMessageW(trace, WM_LBUTTONDBLCLK, MK_LBUTTON, at); }, std::move(steps), [] {
      if (CSourceEditor* editor = CSourceEditor::Open())
        SendMessageW(editor->Window(), WM_COMMAND, MAKEWPARAM(IDM_EDITOR_CLOSE, 0), 0);
    });
  }
  std::string SelectedName() const {
    const int row = List().SelectedRow();
    return row >= 0 ? ListViewText(ListWindow(), row, 1) : std::string();
  }
};

// A 3-byte pasted source after customer.cpy: the error names the pasted
// source, not the copybook whose start line came before it.
TEST_F(Findings, EveryErrorNamesItsSource) {
  Register({SourcePath("examples/customer.cpy")});
  prompt.clipboard = ClipboardRead::kText;
  prompt.clipboardText = "123";
  SendMessageW(main, WM_COMMAND, MAKEWPARAM(IDM_PASTE, 0), 0);
  ASSERT_EQ(Driver().Lex()->Count(), 2);
  AnalyseAndWait();
  EXPECT_TRUE(Traced("指定されたソースコードが不正です サイズが小さすぎます [編集されたソースコード(No.02)]"));
  EXPECT_TRUE(Traced("指定されたソースコードが不正です ソースコードの解析が開始できません [編集されたソースコード(No.02)]"));
  EXPECT_TRUE(Traced("No.2へCOBOLソースコードを貼り付けました")) << "the list and the trace number alike";
  EXPECT_EQ(ListViewText(OutputOf(main)->SourcePage(), 1, 0), "02");
}

// A finding names its item; a double-click on it opens the copybook in the
// editor at that line, with the line selected and its place in the status
// bar, and selects the item's row, opened up to it. The row is marked.
TEST_F(Findings, ADoubleClickOpensTheEditorAtTheFindingsLineAndSelectsItsRow) {
  RegisterCopybook("order.cpy", {"01 ORDER-REC.", "05 ORDER-KEY PIC X(8).", "05 LINES OCCURS 2.",
                                 "10 LINE-NO PIC 9(4) BOGUS.", "05 ORDER-END PIC X."});
  AnalyseAndWait();
  const int line = TraceLineWith("ソースコード確認 [LINE-NO]");
  ASSERT_GE(line, 0) << "the finding is on the trace";
  const SourcePlace place = OutputOf(main)->Trace().Entry(static_cast<std::size_t>(line)).place;
  EXPECT_EQ(place, (SourcePlace{0, 3, -1}));
  std::string status;
  int caretLine = 0;
  std::string selectedText;
  bool replacing = false;
  DoubleClickTraceLine(line, {ModalStep{nullptr, [&] {
                                          CSourceEditor* editor = CSourceEditor::Open();
                                          caretLine = editor->CaretLine();
                                          status = StatusText(editor->StatusWindow(), 1);
                                          CHARRANGE range{};
                                          SendMessageW(editor->EditBox(), EM_EXGETSEL, 0, reinterpret_cast<LPARAM>(&range));
                                          std::wstring text(static_cast<std::size_t>(range.cpMax - range.cpMin) + 1, L'\0');
                                          SendMessageW(editor->EditBox(), EM_GETSELTEXT, 0, reinterpret_cast<LPARAM>(text.data()));
                                          selectedText = Narrow(text.c_str());
                                          wchar_t item[64] = {};
                                          GetMenuStringW(GetMenu(editor->Window()), IDM_EDITOR_ADD, item, 64, MF_BYCOMMAND);
                                          replacing = Narrow(item) == "ｿｰｽ一覧を置換え(&A)";
                                          SaveShot(editor->Window(), "finding-in-editor");
                                        }}});
  EXPECT_EQ(caretLine, 4);
  EXPECT_EQ(status, "4 行  1 桁");
  EXPECT_NE(selectedText.find("LINE-NO PIC 9(4) BOGUS."), std::string::npos) << selectedText;
  EXPECT_TRUE(replacing) << "adding replaces the source in the list";
  EXPECT_EQ(SelectedName(), "LINE-NO") << "the row of the item, opened up to it";
  EXPECT_EQ(Driver().Lex()->Count(), 1) << "closing stored nothing";

  // The rows of the finding's item are marked with a red dot in the level column.
  const int row = RowNamed("LINE-NO");
  ASSERT_GE(row, 0);
  EXPECT_TRUE(List().Model().HasFinding(List().NodeOfRow(row)));
  EXPECT_FALSE(List().Model().HasFinding(List().NodeOfRow(RowNamed("ORDER-KEY"))));
  SelectRow(RowNamed("ORDER-REC"));
  Pump(50);
  const RECT r = RowRect(row);
  const int levelRight = List().RowLeft(row) + static_cast<int>(SendMessageW(ListWindow(), LVM_GETCOLUMNWIDTH, 0, 0));
  const int mark = levelRight - 1 - layout::Scaled(4, DpiOf(ListWindow())) - layout::Scaled(7, DpiOf(ListWindow())) / 2;
  EXPECT_EQ(PixelAt(ListWindow(), mark, (r.top + r.bottom) / 2), RGB(204, 0, 0));
  SaveShot(main, "finding-marked-rows");
}

// The entries before a syntax error stay in the list, said to be
// incomplete; the error's line opens like a finding.
TEST_F(Findings, ASyntaxErrorKeepsTheEntriesBeforeIt) {
  RegisterCopybook("broken.cpy", {"01 REC.", "05 A PIC X.", "05 B PIC 9(3).", "05 C PIC X = 1.", "05 D PIC X."});
  AnalyseAndWait();
  EXPECT_EQ(prompt.texts, std::vector<std::string>{"ソースコードの解析に失敗しました"}) << "still a failure";
  EXPECT_TRUE(Traced("構文エラーの手前までの 3 項目を表示します (解析結果は不完全です)"));
  EXPECT_EQ(StatusText(StatusBar(), 1), kIncompleteLayoutText);
  EXPECT_EQ(StatusText(StatusBar(), 0), "解析失敗です");
  EXPECT_TRUE(List().Model().Incomplete);
  List().ExpandAll(0);
  EXPECT_EQ(Names(), (std::vector<std::string>{"REC", "A", "B"}));
  EXPECT_TRUE(FileItemGrayed(4)) << "no data file against an incomplete layout";
  const int line = TraceLineWith("4行目19バイト目に解析不能なエラーを発見");
  ASSERT_GE(line, 0);
  int caretLine = 0;
  std::string status;
  DoubleClickTraceLine(line, {ModalStep{nullptr, [&] {
                                          caretLine = CSourceEditor::Open()->CaretLine();
                                          status = StatusText(CSourceEditor::Open()->StatusWindow(), 1);
                                        }}});
  EXPECT_EQ(caretLine, 4);
  EXPECT_EQ(status, "4 行  1 桁");
  SaveShot(main, "incomplete-layout");
}

}  // namespace
}  // namespace rosk::test
