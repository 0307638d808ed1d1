// The analysis settings confirmation: shown by 40046, and asked before a run
// when BeginMessage is on.
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include "app/analysis_thread.h"
#include "app/shell_objects.h"
#include "engine/ana_cbl.h"
#include "support/analysis.h"
#include "win/analysis_support.h"
#include "win/dialog_driver.h"
#include "../../win/res/resource.h"

namespace rosk::test {
namespace {

using namespace rosk::win;

class AnalysisSettings : public AnalysedWindowTest {
 protected:
  // Starts an analysis by its accelerator and runs the script on the confirmation dialog,
  // returning whether the dialog appeared. The script has to close the dialog, by a button or
  // WM_CLOSE, for the start command to carry on.
  bool Confirm(const std::function<void(HWND)>& script) {
    return WithDialog("解析設定の確認", [this] { PressAccelerator(main, 'A', true); }, script);
  }
  // Reads one of the two columns of a list in the dialog, so `column` is 0 or 1. It hides the base
  // class's Column, which reads the layout list; Names() still uses that one.
  std::vector<std::string> Column(HWND dialog, int list, int column) const {
    std::vector<std::string> texts;
    for (const ListRow& row : ReportRows(GetDlgItem(dialog, list), 2)) texts.push_back(row.texts[column]);
    return texts;
  }
};

TEST_F(AnalysisSettings, TheViewShowsTheSevenSettingsAndTheSourcesWithOnlyAClose) {
  // Both values differ from the defaults so that they can be recognised in the dialog: 72 appears
  // as the valid columns, and 36 is the character code of "$", shown after "#" among the ignored
  // signs.
  RecreateWithSettings("[AnalisysCore]\r\nLineMaxLength=72\r\nErrorSkipSign2=36\r\n");
  const std::string path = RegisterCopybook("a.cpy", {"01 R.", "05 A PIC X."});
  const std::string code = Cobol({"01 S.", "05 B PIC X."});
  // Typed code goes straight to the lexer and has no path, so the source list must show a fixed
  // label and another icon for it. Its number 02 follows the order of registration.
  Driver().Lex()->AddEditedCode(code.data(), static_cast<std::uint32_t>(code.size()));
  const bool shown = WithDialog(
      "解析設定の確認", [this] { SendMessageW(main, WM_COMMAND, MAKEWPARAM(IDM_SHOW_ANALYSIS_SETTINGS, 0), 0); },
      [&](HWND dialog) {
        EXPECT_FALSE(IsWindowVisible(GetDlgItem(dialog, IDOK))) << "view only";
        EXPECT_EQ(ControlText(dialog, IDCANCEL), "閉じる");
        EXPECT_EQ(Column(dialog, IDC_SETTINGS_LIST, 0),
                  (std::vector<std::string>{"行番号の桁数", "ソースコードの有効桁数", "SMEDファイル識別拡張子",
                                            "解析エラーとしない記号", "圧縮型変数サイズ計算", "変数位置算出",
                                            "簡易コードチェック", "ポインタのサイズ"}));
        // The values stand in the same order as the names above, one for each of the eight rows.
        EXPECT_EQ(Column(dialog, IDC_SETTINGS_LIST, 1),
                  (std::vector<std::string>{"6 桁", "72 桁", "smd", "#  $         ", "32Bit版COBOL形式",
                                            "先頭を0Byteとする", "全て実行する", "8 バイト"}));
        const std::vector<ListRow> sources = ReportRows(GetDlgItem(dialog, IDC_SETTINGS_SOURCES), 2);
        ASSERT_EQ(sources.size(), 2u);
        EXPECT_EQ(sources[0].texts, (std::vector<std::string>{"01", path}));
        EXPECT_EQ(sources[1].texts, (std::vector<std::string>{"02", "ユーザ編集コード"}));
        EXPECT_EQ(sources[1].image, 2) << "the typed-code icon";
        HWND list = GetDlgItem(dialog, IDC_SETTINGS_LIST);
        EXPECT_EQ(SendMessageW(list, LVM_GETCOLUMNWIDTH, 0, 0), 200);
        RECT bounds{};
        GetWindowRect(list, &bounds);
        // The second column takes what the first leaves, less both borders and room for a vertical
        // scroll bar. With a list 500 wide, borders of 2 and a bar of 17, that is 500 - 200 - 4 -
        // 17 = 279.
        EXPECT_EQ(SendMessageW(list, LVM_GETCOLUMNWIDTH, 1, 0), bounds.right - bounds.left - 200 -
                                                                     2 * GetSystemMetrics(SM_CXEDGE) -
                                                                     GetSystemMetrics(SM_CXVSCROLL));
        EXPECT_TRUE(SendMessageW(list, LVM_GETEXTENDEDLISTVIEWSTYLE, 0, 0) & LVS_EX_FULLROWSELECT);
        Press(dialog, IDCANCEL);
      });
  ASSERT_TRUE(shown);
  EXPECT_EQ(ListViewRows(ListWindow()), 0) << "viewing starts nothing";
}

// One window goes through both answers: Cancel must leave everything as it was, so that the second
// start asks again and OK can run the analysis.
TEST_F(AnalysisSettings, BeginMessageAsksBeforeARunAndCancelStopsIt) {
  RecreateWithSettings("[Analisys]\r\nBeginMessage=1\r\n");
  RegisterCopybook("a.cpy", {"01 R.", "05 A PIC X."});
  ASSERT_TRUE(Confirm([this](HWND dialog) {
    EXPECT_TRUE(IsWindowVisible(GetDlgItem(dialog, IDOK)));
    EXPECT_TRUE(IsWindowEnabled(GetDlgItem(dialog, IDOK)));
    EXPECT_EQ(ControlText(dialog, IDCANCEL), "ｷｬﾝｾﾙ");
    SaveShot(dialog, "analysis-settings-confirm");
    Press(dialog, IDCANCEL);
  }));
  EXPECT_TRUE(Traced("解析中止..."));
  // No wait is needed before this check: the dialog is closed and the start command has returned,
  // so a worker would already have its handle here.
  EXPECT_EQ(ShellThread().handle, nullptr) << "no worker was started";
  EXPECT_EQ(ListViewRows(ListWindow()), 0);
  EXPECT_TRUE(MenuState(main, IDM_SEARCH) & MF_GRAYED) << "the state stays";

  ASSERT_TRUE(Confirm([](HWND dialog) { Press(dialog, IDOK); }));
  ASSERT_TRUE(WaitForWorkerEnd());
  Pump(20);
  // The single name is the closed 01 record, as no expand level is set.
  EXPECT_EQ(Names(), std::vector<std::string>{"R"}) << "OK starts the analysis";
  EXPECT_EQ(SetupOf(main)->BeginMessage, 1) << "the dialog writes no setting";
}

// An empty source list is shown as one placeholder row without a number. With OK disabled, the run
// can't get past the dialog, and closing it leaves the same trace line as Cancel.
TEST_F(AnalysisSettings, WithoutSourcesOnlyCancelIsLeft) {
  RecreateWithSettings("[Analisys]\r\nBeginMessage=1\r\n");
  ASSERT_TRUE(Confirm([this](HWND dialog) {
    EXPECT_EQ(Column(dialog, IDC_SETTINGS_SOURCES, 0), std::vector<std::string>{""});
    EXPECT_EQ(Column(dialog, IDC_SETTINGS_SOURCES, 1), std::vector<std::string>{"<未登録>"});
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dialog, IDOK)));
    SendMessageW(dialog, WM_CLOSE, 0, 0);  // closing counts as cancel
  }));
  EXPECT_TRUE(Traced("解析中止..."));
}

}  // namespace
}  // namespace rosk::test
