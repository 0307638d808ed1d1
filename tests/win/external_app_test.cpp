// Opening a source in the application the settings name: our small probe
// program, installed in a folder with a blank in its name, is started on
// the file, waited for while the window is repainted, and the source read
// again after it exits with code 3.
#include <gtest/gtest.h>

#include <windows.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "app/external_app.h"
#include "app/output_wnd.h"
#include "app/shell_objects.h"
#include "engine/ana_cbl.h"
#include "support/analysis.h"
#include "support/form_builder.h"
#include "text/cp932.h"
#include "ui/wide.h"
#include "win/source_support.h"
#include "../../win/res/resource.h"

namespace rosk::test {
namespace {

using namespace rosk::win;
using Texts = std::vector<std::string>;

// The probe beside this test program, copied to "<folder>\\app folder\\launch probe.exe".
std::string InstallProbe(const TempDir& dir) {
  // The file name is cut off after the last backslash: "C:\t\tests.exe" has it at index 4, so
  // resize(5) leaves "C:\t\" for the probe's name to follow. The path returned is UTF-8, ready for
  // the settings text and for comparison with the trace.
  wchar_t self[MAX_PATH] = {};
  GetModuleFileNameW(nullptr, self, MAX_PATH);
  std::wstring probe = self;
  probe.resize(probe.rfind(L'\\') + 1);
  probe += L"launch_probe.exe";
  const std::wstring folder = Wide(dir.Path().string()) + L"\\app folder";
  // The result is not looked at here; a folder that cannot be made shows up as a failed copy two
  // lines below.
  CreateDirectoryW(folder.c_str(), nullptr);
  const std::wstring installed = folder + L"\\launch probe.exe";
  EXPECT_TRUE(CopyFileW(probe.c_str(), installed.c_str(), FALSE)) << "the probe is built beside the tests";
  return Narrow(installed);
}

// What the probe wrote down: its command line, current folder, first argument (UTF-8).
std::vector<std::string> ProbeSaw(const std::string& application) {
  // The probe leaves seen.txt beside itself, so the application's own path leads to it. Only text
  // ended by a newline counts as a line: "a\nb\nc\n" gives three entries, and a tail without a
  // newline would be dropped.
  std::string seen = ReadAll(application.substr(0, application.rfind('\\')) + "\\seen.txt");
  std::vector<std::string> lines;
  std::size_t at = 0;
  for (std::size_t end; (end = seen.find('\n', at)) != std::string::npos; at = end + 1)
    lines.push_back(seen.substr(at, end - at));
  return lines;
}

class ExternalApplication : public SourceListTest {
 protected:
  void SetUp() override {
    SourceListTest::SetUp();
    probe = InstallProbe(files);
  }
  void TearDown() override {
    // A started program inherits this process's environment, so the variable is deleted lest a
    // later test's probe still find it.
    SetEnvironmentVariableW(L"ROSK_PROBE_REPLACEMENT", nullptr);
    SourceListTest::TearDown();
  }
  // Destroys the window and creates it again over a new settings file. Call it before registering
  // sources, and take window handles only afterwards, since `main` changes.
  void UseApplications(const std::string& cobol, const std::string& form) {
    RecreateWithSettings(std::string(kNoBootIni) + "[Path]\r\nCobolOpenApplication=" + cobol +
                         "\r\nFormOpenApplication=" + form + "\r\n");
  }
  std::string probe;
};

TEST_F(ExternalApplication, TheProbeRunsIsWaitedForAndTheSourceIsReadAgain) {
  UseApplications(probe, "");
  const std::string source = files.Write("a.cpy", Cobol({"01 A.", "05 F PIC X."}));
  const std::string edited = files.Write("edited.cpy", Cobol({"01 A.", "05 F PIC X.", "05 G PIC X(20)."}));
  // Must be set before the launch, because the probe gets its copy of the environment when it
  // starts.
  SetEnvironmentVariableW(L"ROSK_PROBE_REPLACEMENT", Wide(edited).c_str());
  Register({source});
  SelectSource(0);

  // While the probe holds, another thread looks at the waiting window.
  HANDLE hold = CreateEventW(nullptr, TRUE, FALSE, L"RoskLaunchProbeHold");
  // Each flag starts at the value that fails its expectation, so a check the watcher never reached
  // cannot pass.
  std::atomic<bool> sawDisabled{false}, answered{false}, hung{true};
  std::string statusWhileWaiting;
  std::thread watcher([&] {
    // Waits at most 400 x 25 ms, about ten seconds, for the window to be disabled, so a launch
    // that never happens cannot hang the test.
    for (int i = 0; i < 400 && IsWindowEnabled(main); ++i) Sleep(25);
    sawDisabled = !IsWindowEnabled(main);
    statusWhileWaiting = StatusText(StatusBar(), 0);
    DWORD_PTR result = 0;
    // WM_NULL does nothing, so a reply within three seconds shows only that the window's thread
    // still handles messages while it waits.
    answered = SendMessageTimeoutW(main, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, 3000, &result) != 0;
    hung = IsHungAppWindow(main) != FALSE;
    SaveShot(main, "external_application_running");
    // Comes last: once the probe is let go the window is enabled again, and the observations above
    // would come too late.
    SetEvent(hold);
  });
  // The key is handled on this thread, which is busy until the probe exits; the watcher therefore
  // has to be running already.
  PageKey(VK_RETURN);
  // The join makes statusWhileWaiting, a plain string, readable here, and keeps the event open
  // until the watcher has set it.
  watcher.join();
  CloseHandle(hold);

  EXPECT_TRUE(sawDisabled) << "no operation is accepted while it runs";
  EXPECT_TRUE(answered) << "the window goes on answering";
  EXPECT_FALSE(hung);
  EXPECT_EQ(statusWhileWaiting, "ｱﾌﾟﾘｹｰｼｮﾝの終了を監視します...操作は一切受付けません");
  EXPECT_TRUE(IsWindowEnabled(main));
  const std::vector<std::string> saw = ProbeSaw(probe);
  ASSERT_EQ(saw.size(), 3u);
  // rfind with start 0 can match only at the beginning, so this is a prefix test: the quoted
  // program, a blank, then the opening quote of the argument.
  EXPECT_EQ(saw[0].rfind("\"" + probe + "\" \"", 0), 0u) << "the path with a blank is quoted: " << saw[0];
  EXPECT_EQ(saw[1], probe.substr(0, probe.rfind('\\'))) << "it runs in its own folder";
  EXPECT_EQ(saw[2], source);
  EXPECT_TRUE(Traced("[" + probe + "]の実行開始..."));
  EXPECT_TRUE(Traced("ｱﾌﾟﾘｹｰｼｮﾝの終了を監視します...操作は一切受付けません"));
  EXPECT_TRUE(Traced("[" + probe + "]は終了ｺｰﾄﾞ 3 で終了しました"));
  // The edited copybook has one more field than the registered one, so its size can only appear
  // here if the file was read anew.
  EXPECT_EQ(Driver().Lex()->Source(0)->Size, ReadAll(edited).size()) << "read again from disk";
  EXPECT_EQ(ListViewText(SourcePage(), 0, 2), std::to_string(ReadAll(edited).size()) + " Byte");
  EXPECT_EQ(OutputOf(main)->SelectedTab(), COutputWnd::kTabSources);
}

TEST_F(ExternalApplication, AMissingApplicationIsSaidAndNothingIsReadAgain) {
  // Settings name only applications that exist when they are read; this one
  // went away since.
  const std::string missing = files.File("no such folder\\editor.exe");
  // Written straight into the live settings, past the check made when they are read.
  cp932::CopyField(SetupOf(main)->CobolOpenApplication, missing.c_str());
  const std::string source = files.Write("a.cpy", Cobol({"01 A.", "05 F PIC X."}));
  // The first version is read at registration and then overwritten under the same path. X(30) is
  // longer than X, so a reload would change the size tested below.
  Register({source});
  files.Write("a.cpy", Cobol({"01 A.", "05 F PIC X(30)."}));
  SelectSource(0);
  SourceMenu(IDM_OPEN_SOURCE);
  EXPECT_TRUE(Traced("[" + missing + "]は実行出来ません Σ(ﾟдﾟlll)"));
  EXPECT_FALSE(Traced("ｱﾌﾟﾘｹｰｼｮﾝの終了を監視します...操作は一切受付けません"));
  EXPECT_EQ(Driver().Lex()->Source(0)->Size, Cobol({"01 A.", "05 F PIC X."}).size()) << "not reloaded";
  EXPECT_EQ(OutputOf(main)->SelectedTab(), COutputWnd::kTabSources) << "the tab is rebuilt all the same";
}

TEST_F(ExternalApplication, AFormSourceIsRegeneratedInPlaceFromItsDefinition) {
  UseApplications("", probe);
  const std::string form = files.Write("screen.smd", FormBuilder().Record(1, "OLDREC", 16, 0).Record(2, "A", 0, 4).Build().bytes);
  const std::string changed =
      files.Write("changed.smd", FormBuilder().Record(1, "NEWREC", 16, 0).Record(2, "B", 0, 8).Build().bytes);
  SetEnvironmentVariableW(L"ROSK_PROBE_REPLACEMENT", Wide(changed).c_str());
  // An ordinary copybook goes first so that the form is at index 1; a form removed and appended
  // elsewhere, or a disturbed neighbour, would then show.
  const std::string before = files.Write("before.cpy", Cobol({"01 X.", "05 F PIC X."}));
  Register({before, form});
  // Copied into a string before the command runs, as the entry is changed by the regeneration.
  const std::string oldCobol = Driver().Lex()->Source(1)->Path;
  SelectSource(1);
  Command(IDM_OPEN_SOURCE);
  EXPECT_EQ(ProbeSaw(probe).at(2), form) << "the definition, not the generated COBOL";
  ASSERT_EQ(Driver().Lex()->Count(), 2);
  const CBLSRC* regenerated = Driver().Lex()->Source(1);
  EXPECT_EQ(regenerated->SourceKind, kSourceForm);
  EXPECT_EQ(std::string(regenerated->Label), form) << "in place: still the second source";
  // For a form, Label holds the definition and Path the generated COBOL: the first stays the same
  // while the second is a new file.
  EXPECT_NE(std::string(regenerated->Path), oldCobol);
  EXPECT_NE(std::string(regenerated->Text).find("NEWREC"), std::string::npos);
  EXPECT_EQ(std::string(Driver().Lex()->Source(0)->Path), before);
}

}  // namespace
}  // namespace rosk::test
