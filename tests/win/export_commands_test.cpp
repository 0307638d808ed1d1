// The export commands of the File menu: CSV, HTML, COBOL and the Excel
// workbook through the save dialog, each file as `rosk export` writes it for
// the same run.
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include <string>
#include <vector>

#include "support/cli_runner.h"
#include "support/test_support.h"
#include "support/zip_reader.h"
#include "ui/wide.h"
#include "win/analysis_support.h"
#include "../../win/res/resource.h"

namespace rosk::test {
namespace {

class ExportCommands : public AnalysedWindowTest {
 protected:
  void AnalyseExample() {
    // The program registers a source by its full path, and the exports name
    // it so: the command line is given the same name.
    const std::wstring relative = win::Wide(SourcePath("examples/order.cpy"));
    wchar_t full[MAX_PATH] = {};
    ASSERT_NE(GetFullPathNameW(relative.c_str(), MAX_PATH, full, nullptr), 0u);
    copybook = win::Narrow(full);
    Register({copybook});
    AnalyseAndWait();
  }
  // What `rosk export` writes for the same copybook and settings.
  std::string CliExport(const char* form) {
    const std::string out = files.File(std::string("cli.") + (form + 2));
    const CliResult r = RunCli({"export", form, "-o", out, "--ini", IniPath(), copybook});
    EXPECT_EQ(r.status, 0) << r.err;
    return ReadAll(out);
  }
  void Export(int command, const std::string& path) {
    prompt.saveFile = path;
    SendMessageW(main, WM_COMMAND, MAKEWPARAM(command, 0), 0);
  }

  std::string copybook;
};

TEST_F(ExportCommands, EachWritesWhatTheCommandLineWrites) {
  AnalyseExample();
  struct Case {
    int command;
    const char* form;
    const char* file;
    const char* dialog;  // as the save dialog is asked
    const char* done;    // status bar part 0 afterwards
  };
  const Case cases[] = {
      {IDM_EXPORT_CSV, "--csv", "out.csv",
       "解析結果をﾌｧｲﾙに出力|CSVﾌｧｲﾙ (*.csv)|*.csv|全てのﾌｧｲﾙ (*.*)|*.*|解析結果.csv", "ﾌｧｲﾙへの出力を完了したよ"},
      {IDM_EXPORT_HTML, "--html", "out.html",
       "解析結果をﾌｧｲﾙに出力|HTMLﾌｧｲﾙ (*.html;*.htm)|*.html;*.htm|全てのﾌｧｲﾙ (*.*)|*.*|解析結果.html",
       "ﾌｧｲﾙへの出力を完了"},
      {IDM_EXPORT_COBOL, "--cobol", "out.cob",
       "解析結果をﾌｧｲﾙに出力|COBOLｿｰｽﾌｧｲﾙ (*.cob;*.cbl;*.cobol)|*.cob;*.cbl;*.cobol|全てのﾌｧｲﾙ (*.*)|*.*|解析結果.cob",
       "ﾌｧｲﾙへの出力を完了したよ"},
      {IDM_EXPORT_XLSX, "--xlsx", "out.xlsx",
       "解析結果をﾌｧｲﾙに出力|Excelﾌﾞｯｸ (*.xlsx)|*.xlsx|全てのﾌｧｲﾙ (*.*)|*.*|解析結果.xlsx", "ﾌｧｲﾙへの出力を完了したよ"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.form);
    prompt.saveDialogs.clear();
    const std::string path = files.File(c.file);
    Export(c.command, path);
    EXPECT_EQ(prompt.saveDialogs, std::vector<std::string>{c.dialog});
    EXPECT_EQ(StatusText(StatusBar(), 0), c.done);
    // A workbook's parts are the same; the zip's date and time may not be.
    if (c.command == IDM_EXPORT_XLSX) {
      const ZipContents mine = ReadZip(ReadAll(path));
      EXPECT_EQ(mine.error, "");
      EXPECT_TRUE(mine.parts == ReadZip(CliExport(c.form)).parts) << "the workbook differs from rosk export's";
    } else {
      EXPECT_TRUE(ReadAll(path) == CliExport(c.form)) << "the file differs from rosk export's";
    }
    // The dialog starts with the name chosen last.
    prompt.saveFile.clear();
    SendMessageW(main, WM_COMMAND, MAKEWPARAM(c.command, 0), 0);
    EXPECT_EQ(prompt.saveDialogs.back().substr(prompt.saveDialogs.back().rfind('|') + 1), path);
  }
  EXPECT_TRUE(prompt.texts.empty());
}

TEST_F(ExportCommands, TheHtmlExportIsInTheExportSubmenu) {
  HMENU exports = GetSubMenu(GetSubMenu(GetMenu(main), 0), 5);
  ASSERT_NE(exports, nullptr);
  std::vector<int> ids;
  for (int i = 0; i < GetMenuItemCount(exports); ++i) ids.push_back(static_cast<int>(GetMenuItemID(exports, i)));
  EXPECT_EQ(ids, (std::vector<int>{IDM_EXPORT_CSV, IDM_EXPORT_COBOL, IDM_EXPORT_HTML, IDM_EXPORT_XLSX, 0,
                                    IDM_EXPORT_DATA_CSV, IDM_EXPORT_DATA_XLSX}));
  EXPECT_TRUE(FileItemGrayed(5)) << "nothing analysed yet";
  AnalyseExample();
  EXPECT_FALSE(FileItemGrayed(5));
  EXPECT_FALSE(MenuState(main, IDM_EXPORT_HTML) & MF_GRAYED);
  EXPECT_FALSE(MenuState(main, IDM_EXPORT_XLSX) & MF_GRAYED);
  EXPECT_TRUE(MenuState(main, IDM_EXPORT_DATA_CSV) & MF_GRAYED) << "no data file open";
  EXPECT_TRUE(MenuState(main, IDM_EXPORT_DATA_XLSX) & MF_GRAYED) << "no data file open";
}

TEST_F(ExportCommands, CancelWritesNothingAndFailuresAreWarnings) {
  AnalyseExample();
  const std::string before = StatusText(StatusBar(), 0);
  Export(IDM_EXPORT_CSV, "");  // cancelled
  EXPECT_EQ(StatusText(StatusBar(), 0), before);

  Export(IDM_EXPORT_CSV, files.File("no-such-folder\\out.csv"));
  EXPECT_EQ(prompt.texts, std::vector<std::string>{"指定されたファイルが開けません"});
  EXPECT_EQ(prompt.captions, std::vector<std::string>{"Rosk64 Free"});
  EXPECT_TRUE(prompt.types[0] & MB_ICONWARNING);
  EXPECT_EQ(StatusText(StatusBar(), 0), "ﾌｧｲﾙ出力でｴﾗｰです…");

  // The settings' column order without position 0.
  RecreateWithSettings("[Export]\r\nPhyLine=-1\r\nLevel=-1\r\n");
  AnalyseExample();
  prompt.texts.clear();
  Export(IDM_EXPORT_HTML, files.File("bad-order.html"));
  EXPECT_EQ(prompt.texts, std::vector<std::string>{"エクスポートの設定に誤りがあります"});
  EXPECT_EQ(StatusText(StatusBar(), 0), "ﾌｧｲﾙ出力でｴﾗｰです");
}

TEST_F(ExportCommands, WithoutAnyResult) {
  Export(IDM_EXPORT_COBOL, files.File("empty.cob"));
  EXPECT_EQ(prompt.texts, std::vector<std::string>{"解析結果はありません"});
}

// An export named as one of its own sources is refused: the source stays as
// it was, the box says why and the trace which file.
TEST_F(ExportCommands, AnExportOntoItsOwnSourceIsRefused) {
  const std::string own = files.Write("own.cpy", ReadAll(SourcePath("examples/order.cpy")));
  Register({own});
  AnalyseAndWait();
  const std::string before = ReadAll(own);
  for (int command : {IDM_EXPORT_CSV, IDM_EXPORT_HTML, IDM_EXPORT_COBOL}) {
    prompt.texts.clear();
    Export(command, own);
    EXPECT_EQ(prompt.texts, std::vector<std::string>{"入力ファイル自身には出力できません"});
    EXPECT_EQ(StatusText(StatusBar(), 0).rfind("ﾌｧｲﾙ出力でｴﾗｰです", 0), 0u) << StatusText(StatusBar(), 0);
    EXPECT_EQ(ReadAll(own), before);
  }
  EXPECT_TRUE(Traced("[" + own + "]"));
  SaveShot(main, "export_onto_its_source");
}

}  // namespace
}  // namespace rosk::test
