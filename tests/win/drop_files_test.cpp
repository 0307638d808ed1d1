// Files dropped on the main window, and the file-type dialog (184) a user
// answers for a file whose kind cannot be told.
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "app/analysis_thread.h"
#include "app/output_wnd.h"
#include "app/shell_objects.h"
#include "datafile/data_file.h"
#include "engine/ana_cbl.h"
#include "support/analysis.h"
#include "support/form_builder.h"
#include "ui/wide.h"
#include "win/source_support.h"
#include "../../win/res/resource.h"

namespace rosk::test {
namespace {

using namespace rosk::win;
using Texts = std::vector<std::string>;

// The file-type dialog while it is open.
HWND FileTypeDialog() {
  // Both the system's dialog class and the title must match, and a dialog that exists but is still
  // hidden counts as not open.
  HWND dialog = FindWindowW(L"#32770", Wide("ファイルの種類を選択").c_str());
  return dialog != nullptr && IsWindowVisible(dialog) ? dialog : nullptr;
}

class DroppedFiles : public SourceListTest {
 protected:
  void SetUp() override {
    // The base fixture has to be set up before its window can be recreated with this file's
    // settings.
    SourceListTest::SetUp();
    RecreateWithSettings(kNoBootIni);
  }
  // Drops the paths; the file-type dialog that opens is answered by
  // `inDialog`. Without one, no dialog is expected: one that opens all the
  // same is counted and cancelled, so the test goes on.
  HGLOBAL DropFiles(const std::vector<std::string>& paths, const std::function<void(HWND)>& inDialog = nullptr) {
    // The handle is set inside the modal run and returned so a test can check what became of it.
    // Expected and unexpected dialogs share one counter, so a test that wants no question checks
    // dialogsSeen for 0.
    HGLOBAL drop = nullptr;
    std::vector<ModalStep> steps;
    if (inDialog) {
      steps.push_back(ModalStep{[] { return FileTypeDialog() != nullptr; },
                                [&] {
                                  ++dialogsSeen;
                                  inDialog(FileTypeDialog());
                                }});
    }
    // The lambdas capture locals and inDialog by reference, which holds because RunModal is done
    // with them before this method returns.
    RunModal([&] { drop = Drop(paths); }, std::move(steps), [&] {
      if (HWND dialog = FileTypeDialog()) {
        ++dialogsSeen;
        SendMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
      }
    });
    return drop;
  }
  int dialogsSeen = 0;
  std::string Copybook(const std::string& name) { return files.Write(name, Cobol({"01 R.", "05 F PIC X(4)."})); }
  // A data file of two 4-byte records.
  std::string DataFile(const std::string& name) { return files.Write(name, std::string("ABCD\x01\x02\x03\x04", 8)); }
  std::string TextFile(const std::string& name) { return files.Write(name, "just some words\r\n"); }
  // Counts analyses by the trace line written at each start, so it tells how many began, not how
  // many finished.
  int Analyses() const { return TraceCount("ソースの解析を開始しました..."); }
};

std::string Field(HWND dialog, int id) {
  wchar_t text[512] = {};
  GetDlgItemTextW(dialog, id, text, 512);
  return Narrow(text);
}

// The click is sent, not posted, so the button's handler has run by the time this returns.
void Click(HWND dialog, int id) { SendMessageW(GetDlgItem(dialog, id), BM_CLICK, 0, 0); }

TEST_F(DroppedFiles, AFolderASourceAndADataFile) {
  const std::string source = Copybook("a.cbl");
  const std::string data = DataFile("a.dat");
  // Remembers the length of the trace, so that only lines written by this drop are compared.
  const std::size_t before = TraceLines().size();
  const HGLOBAL drop = DropFiles({files.Path().string(), source, data});
  // GlobalSize gives 0 for a handle that is no longer valid, which is how a freed drop shows.
  EXPECT_EQ(GlobalSize(drop), 0u) << "the drop is released";
  // In this order, among the lines the new analysis writes.
  const Texts lines = TraceSince(before);
  const Texts expected = {"フォルダのドロップは無効です", "COBOLソースファイルのドロップ", "ファイル一覧をクリアしました",
                          "COBOLソース[" + source + "]を追加しました", "データファイルのドロップ"};
  // Each search starts where the last one matched, so the lines must come in this order while
  // others may stand between them. Once one is missing, the position stays at the end and the
  // later ones fail as well.
  auto at = lines.begin();
  for (const std::string& line : expected) {
    at = std::find(at, lines.end(), line);
    EXPECT_NE(at, lines.end()) << line;
  }
  EXPECT_EQ(SourceNames(), Texts{source});
  EXPECT_EQ(prompt.texts.size(), 1u) << "no layout yet for the data file: the open says so";
  EXPECT_EQ(OutputOf(main)->SelectedTab(), COutputWnd::kTabSources);
  EXPECT_EQ(dialogsSeen, 0);

  // Analysed, the same data file opens against the layout.
  AnalyseAndWait();
  DropFiles({data});
  EXPECT_TRUE(DataFileOf(main)->IsOpen());
  EXPECT_EQ(SourceNames(), Texts{source}) << "a data file adds no source";
}

TEST_F(DroppedFiles, AFormDefinitionIsASourceThoughItIsBinary) {
  const std::string form = files.Write("SCREEN.SMD", FormBuilder().Record(1, "CUSTREC", 16, 0).Record(2, "NAME", 0, 20).Build().bytes);
  ASSERT_NE(ReadAll(form).find('\0'), std::string::npos) << "the content test alone would call it data";
  DropFiles({form});
  EXPECT_TRUE(Traced("COBOLソースファイルのドロップ"));
  EXPECT_TRUE(Traced("FORMソース[" + form + "]を追加しました"));
  ASSERT_EQ(Driver().Lex()->Count(), 1);
  CBLSRC entry{};
  // The trace only shows that the form was added; the stored entry shows which kind it was
  // registered as.
  Driver().Lex()->CopyEntry(0, &entry);
  EXPECT_EQ(entry.SourceKind, kSourceForm);
  EXPECT_EQ(prompt.texts.size(), 0u) << "no data file was opened";
  EXPECT_EQ(dialogsSeen, 0);
}

TEST_F(DroppedFiles, FileDropInitRunsOnceAndFileDropBootStartsOneAnalysis) {
  RecreateWithSettings("[Analisys]\r\nFileDropInit=1\r\nFileDropBoot=1\r\n");
  Register({Copybook("old.cbl")});
  AnalyseAndWait();
  ASSERT_EQ(Analyses(), 1);
  // Answers the question about erasing the earlier result, which comes up because old.cbl has been
  // analysed.
  prompt.answer = IDYES;
  const std::string a = Copybook("a.cbl"), b = Copybook("b.cpy");
  DropFiles({a, b});
  EXPECT_EQ(prompt.texts, Texts{"解析結果を消去します"}) << "one new analysis for the whole drop";
  EXPECT_EQ(TraceCount("ファイル一覧をクリアしました"), 1);
  EXPECT_EQ(SourceNames(), (Texts{a, b}));
  // The analysis runs on a worker thread. Its end is awaited and the window's messages are pumped
  // before the count and the title are read. The count of 2 is the analysis of old.cbl plus one
  // for both dropped files.
  ASSERT_TRUE(WaitForWorkerEnd());
  Pump(50);
  EXPECT_EQ(Analyses(), 2);
  EXPECT_EQ(WindowTextOf(main), "Rosk64 Free - a.cbl,b.cpy -");

  // Only data files: nothing is cleared, nothing analysed.
  DropFiles({DataFile("x.dat")});
  Pump(50);
  // No worker handle and an unchanged count together show that the data file started no analysis.
  EXPECT_EQ(ShellThread().handle, nullptr);
  EXPECT_EQ(Analyses(), 2);
  EXPECT_EQ(TraceCount("ファイル一覧をクリアしました"), 1);
}

TEST_F(DroppedFiles, AnElevenMegabyteTextIsAData) {
  // 11 * 1024 * 1024 is 11534336 bytes of plain letters. The 17-byte notes.txt below has the same
  // extension and does bring up the dialog, so the size makes the difference.
  const std::string big = files.Write("big.txt", std::string(11 * 1024 * 1024, 'a'));
  const std::string source = Copybook("a.cbl");
  DropFiles({big, source});
  EXPECT_EQ(dialogsSeen, 0) << "the size decides, nobody is asked";
  EXPECT_EQ(TraceCount("データファイルのドロップ"), 1);
  EXPECT_EQ(SourceNames(), Texts{source}) << "the rest of the drop goes on";
}

TEST_F(DroppedFiles, UnreadableAndOversizedSourcesAreSaidAndCostNothing) {
  const std::string kept = Copybook("kept.cbl");
  Register({kept});
  const std::string locked = Copybook("locked.cbl");
  // Share mode 0 keeps every other open of the file from succeeding while this handle is held, so
  // it must stay open until the drop is done.
  HANDLE lock = CreateFileW(Wide(locked).c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(lock, INVALID_HANDLE_VALUE);
  const std::string huge = files.File("huge.cbl");
  HANDLE file = CreateFileW(Wide(huge).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  LARGE_INTEGER size{};
  // One byte over the 104857600 named in the trace message. Moving the file pointer and setting
  // the end there gives the file its size without writing the content.
  size.QuadPart = 104857601;
  SetFilePointerEx(file, size, nullptr, FILE_BEGIN);
  SetEndOfFile(file);
  CloseHandle(file);

  DropFiles({locked, huge});
  CloseHandle(lock);
  EXPECT_EQ(prompt.texts, (Texts{"ＣＯＢＯＬソースファイルの設定に失敗しました", "ＣＯＢＯＬソースファイルの設定に失敗しました"}));
  // Held by another program: the system's reason follows the name.
  EXPECT_TRUE(Traced("ソースファイルのオープンに失敗しました [" + locked + "] (アクセスが拒否されました)"));
  EXPECT_TRUE(Traced("ソースファイルのサイズが大きすぎます (MAX 104857600 Byte) [" + huge + "]"));
  EXPECT_EQ(SourceNames(), Texts{kept}) << "no new analysis for files that cannot be added";

  const std::string good = Copybook("good.cbl");
  // The file that fails comes first. kept.cbl is still cleared, because good.cbl can be added.
  DropFiles({huge, good});
  EXPECT_EQ(SourceNames(), Texts{good}) << "the new analysis comes before the first file that can be added";
}

TEST_F(DroppedFiles, TheFileTypeDialogShowsTheFileAndTakesTheUsersChoice) {
  const std::string text = TextFile("notes.txt");
  // The values are copied out while the dialog is open, since its controls are gone when DropFiles
  // returns.
  std::string name, size, extension, time, title;
  COLORREF pressed = 0, released = 0;
  DropFiles({text}, [&](HWND dialog) {
    name = Field(dialog, IDC_FILETYPE_NAME);
    size = Field(dialog, IDC_FILETYPE_SIZE);
    extension = Field(dialog, IDC_FILETYPE_EXTENSION);
    time = Field(dialog, IDC_FILETYPE_TIME);
    title = WindowTextOf(dialog);
    HWND cobol = GetDlgItem(dialog, IDC_FILETYPE_COBOL);
    // BM_SETSTATE only changes how the button is drawn. It does not click it, so both looks can be
    // sampled before a choice closes the dialog.
    SendMessageW(cobol, BM_SETSTATE, TRUE, 0);
    pressed = PixelAt(cobol, 4, 36);
    SendMessageW(cobol, BM_SETSTATE, FALSE, 0);
    released = PixelAt(cobol, 4, 36);
    SaveShot(dialog, "file_type_dialog");
    // Its read-only fields keep their keys: no paste of the main window.
    HWND nameField = GetDlgItem(dialog, IDC_FILETYPE_NAME);
    SetFocus(nameField);
    const int sources = DriverOf(main)->Lex()->Count();
    // The clipboard is given a COBOL line, so a paste that reached the main window would show up
    // in the source count.
    prompt.clipboard = ClipboardRead::kText;
    prompt.clipboardText = "       01 PASTED PIC X.\n";
    TypeKeys(main, nameField, {{'A', true}, {'V', true}, {'C', true}, {VK_DELETE}, {VK_END}});
    EXPECT_EQ(Field(dialog, IDC_FILETYPE_NAME), "notes.txt");
    EXPECT_EQ(DriverOf(main)->Lex()->Count(), sources);
    Click(dialog, IDC_FILETYPE_COBOL);
  });
  ASSERT_EQ(dialogsSeen, 1);
  EXPECT_EQ(title, "ファイルの種類を選択");
  EXPECT_EQ(name, "notes.txt");
  // "just some words" is 15 characters, and the carriage return and line feed make 17.
  EXPECT_EQ(size, "17 Byte");
  EXPECT_EQ(extension, ".txt");
  WIN32_FILE_ATTRIBUTE_DATA data{};
  GetFileAttributesExW(Wide(text).c_str(), GetFileExInfoStandard, &data);
  SYSTEMTIME utc{};
  FileTimeToSystemTime(&data.ftLastWriteTime, &utc);
  // The numbers carry no leading zeros, so 7:04:09 reads 7時4分9秒.
  EXPECT_EQ(time, std::to_string(utc.wYear) + "年" + std::to_string(utc.wMonth) + "月" + std::to_string(utc.wDay) +
                      "日 " + std::to_string(utc.wHour) + "時" + std::to_string(utc.wMinute) + "分" +
                      std::to_string(utc.wSecond) + "秒")
      << "UTC, as the file system keeps it";
  EXPECT_EQ(pressed, RGB(225, 230, 240));
  EXPECT_EQ(released, GetSysColor(COLOR_WINDOW));
  EXPECT_TRUE(Traced("判別不能ファイルのドロップ"));
  EXPECT_EQ(SourceNames(), Texts{text}) << "added as a COBOL source";
}

TEST_F(DroppedFiles, DataFileCancelAndClosingTheDialog) {
  Register({Copybook("a.cbl")});
  AnalyseAndWait();
  // Eight bytes make two records of the 4-byte layout from a.cbl, so the file can open once the
  // user calls it data.
  const std::string records = files.Write("records", "ABCDEFGH");  // no extension, plain text
  DropFiles({records}, [](HWND dialog) {
    EXPECT_EQ(Field(dialog, IDC_FILETYPE_EXTENSION), "(none)");
    Click(dialog, IDC_FILETYPE_DATA);
  });
  EXPECT_EQ(dialogsSeen, 1);
  EXPECT_TRUE(DataFileOf(main)->IsOpen()) << "opened against the layout";
  const int sources = Driver().Lex()->Count();

  DropFiles({TextFile("b.txt")}, [](HWND dialog) { Click(dialog, IDCANCEL); });
  DropFiles({TextFile("c.txt")}, [](HWND dialog) { SendMessageW(dialog, WM_CLOSE, 0, 0); });
  // The key is posted so that it passes through the dialog's own message loop, which turns Escape
  // into cancel and Enter into the default button. Sent directly, it would reach only the focused
  // control. The last argument holds a repeat count of 1 and the key's scan code, 01 for Escape
  // and 1C for Enter.
  DropFiles({TextFile("d.txt")}, [](HWND) { PostMessageW(GetFocus(), WM_KEYDOWN, VK_ESCAPE, 0x00010001); });
  DropFiles({TextFile("e.txt")}, [](HWND) { PostMessageW(GetFocus(), WM_KEYDOWN, VK_RETURN, 0x001C0001); });
  // One dialog for the records file and one for each of the four text files.
  EXPECT_EQ(dialogsSeen, 5);
  EXPECT_EQ(Driver().Lex()->Count(), sources + 1) << "cancelled files are skipped; Enter takes the first choice";
  EXPECT_EQ(SourceNames().back(), files.File("e.txt"));
  EXPECT_EQ(ShellThread().handle, nullptr);
}

TEST_F(DroppedFiles, AFileThatDeclaresPictureEntriesNeedsNoQuestion) {
  // Like the records file above, this one has no extension. Here the PIC clause in the content
  // settles the kind, so no dialog opens.
  const std::string copybook = files.Write("CUSTREC", Cobol({"01 CUST-REC.", "05 CUST-ID PIC 9(6)."}));
  DropFiles({copybook});
  EXPECT_EQ(dialogsSeen, 0);
  EXPECT_TRUE(Traced("COBOLソースファイルのドロップ"));
  EXPECT_EQ(SourceNames(), Texts{copybook});
}

}  // namespace
}  // namespace rosk::test
