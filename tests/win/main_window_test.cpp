/*
 * Follows the main window from creation to shutdown: the objects and child windows it starts with,
 * its first command state, its placement, and what closing it does to the settings file, the work
 * folder and a running worker. Each test gets its own window and settings folder from the fixture,
 * and the scripted prompt answers and records the message boxes. Tests that end the window by
 * WM_CLOSE or DestroyWindow set `main` to null afterwards, since the handle is dead. The worker in
 * ShellThread() is shared beyond one window, so a test that puts one there must leave it empty.
 */
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include "app/analysis_thread.h"
#include "app/app_entry.h"
#include "app/main_wnd.h"
#include "app/output_wnd.h"
#include "app/shell_ids.h"
#include "app/shell_objects.h"
#include "app/shell_setup.h"
#include "app/work_folder.h"
#include "engine/ana_cbl.h"
#include "ui/dlg_bar.h"
#include "ui/prog_stbar.h"
#include "ui/wide.h"
#include "ui/win_theme.h"
#include "ui/wnd_splitter.h"
#include "win/gui_support.h"
#include "../../win/res/resource.h"

namespace rosk::test {
namespace {

using namespace rosk::win;

// ListBoxLines returns CP932 bytes and the comparison is byte for byte, so this literal must be
// compiled to CP932 too.
constexpr const char* kFirstTraceLine = "COBOLソース(COPY句)を解析します、解析したいCOBOLコピー句をドロップしてください";

using MainWindow = MainWindowTest;

TEST_F(MainWindow, AttachesEveryObjectInCreationOrder) {
  const std::vector<std::wstring> expected = {kPropTheme,    kPropSetup,  kPropDlgBar,   kPropStatusBar,
                                              kPropSplitter, kPropDriver, kPropDataFile, kPropLayoutList};
  // Comparing the whole vector checks the order as well as the set: an object attached too early,
  // twice or not at all fails here.
  EXPECT_EQ(CMainWnd::Of(main)->AttachOrder(), expected);
  // Each property holds its object, reachable by the name alone.
  EXPECT_NE(static_cast<CWinTheme*>(GetPropW(main, L"CWinThemeClass_Inst")), nullptr);
  // The `win::` is needed because ::testing::Test has a private member named Setup, which an
  // unqualified name would find first inside a test body.
  EXPECT_EQ(static_cast<win::Setup*>(GetPropW(main, L"CSetupClass_Inst"))->OutputWindowSize, 170);
  EXPECT_STREQ(static_cast<win::Setup*>(GetPropW(main, L"CSetupClass_Inst"))->IniPath, IniPath().c_str());
  EXPECT_EQ(GetDlgCtrlID(static_cast<CDlgBar*>(GetPropW(main, L"CDlgbarClass_Inst"))->Rebar()), 1001);
  EXPECT_EQ(GetDlgCtrlID(static_cast<CProgStbar*>(GetPropW(main, L"CProgstbarClass_Inst"))->StatusWindow()), 1004);
  EXPECT_EQ(GetDlgCtrlID(static_cast<CWndSplitter*>(GetPropW(main, L"CSplitWndClass_Inst"))->PaneWindow()), 2005);
  EXPECT_NE(static_cast<CAnaCBL*>(GetPropW(main, L"CAnacblClass_Inst"))->Lex(), nullptr);
}

TEST_F(MainWindow, OpensWithTheWindowTreeTitleAndReadyText) {
  EXPECT_EQ(WindowTextOf(main), "Rosk64 Free");
  wchar_t cls[64] = {};
  GetClassNameW(main, cls, 64);
  EXPECT_STREQ(cls, L"Rosk_WindowClass");
  HWND rebar = GetDlgItem(main, 1001);
  // Asserted, not expected, because the next lookup uses this window as its parent. The toolbar
  // 1002 is a child of the rebar, not of the main window.
  ASSERT_NE(rebar, nullptr);
  EXPECT_NE(GetDlgItem(rebar, 1002), nullptr);
  HWND status = GetDlgItem(main, 1004);
  ASSERT_NE(status, nullptr);
  EXPECT_EQ(StatusText(status, 0), "ﾚﾃﾞｨ");
  HWND progress = GetDlgItem(status, 1005);
  ASSERT_NE(progress, nullptr);
  EXPECT_FALSE(IsWindowVisible(progress));
  HWND pane = GetDlgItem(main, 2005);
  ASSERT_NE(pane, nullptr);
  EXPECT_TRUE(IsWindowVisible(pane));
  EXPECT_EQ(WindowTextOf(pane), "CWndSplitter_PainWnd");
  // The id 2001 is looked up inside the pane here. Ids need to be unique among the children of one
  // parent only.
  HWND output = GetDlgItem(pane, 2001);
  EXPECT_EQ(WindowTextOf(output), "CWndSplitter_SplitWnd");
  HWND tabs = GetDlgItem(output, 2002);
  EXPECT_EQ(WindowTextOf(tabs), "Tervalin Output TabControl");
  EXPECT_EQ(TabLabels(tabs), (std::vector<std::string>{"トレース", "ソース一覧", "検索結果"}));
  EXPECT_EQ(WindowTextOf(GetDlgItem(tabs, 2003)), "Tervalin Output ListBox");
  EXPECT_EQ(WindowTextOf(GetDlgItem(tabs, 2004)), "Tervalin Source ListView");
  EXPECT_EQ(WindowTextOf(GetDlgItem(tabs, 2006)), "Tervalin Search ListView");
  // The comparison is with the whole list, so start-up may write this one trace line and nothing
  // else.
  EXPECT_EQ(ListBoxLines(GetDlgItem(tabs, 2003)), (std::vector<std::string>{kFirstTraceLine}));
}

TEST_F(MainWindow, StartsInTheInitialCommandState) {
  EXPECT_TRUE(MenuState(main, IDM_TOGGLE_OUTPUT) & MF_CHECKED);
  EXPECT_TRUE(MenuState(main, IDM_TAB_TRACE) & MF_CHECKED);
  EXPECT_TRUE(MenuState(main, IDM_COPY) & MF_GRAYED);
  EXPECT_TRUE(MenuState(main, IDM_SEARCH) & MF_GRAYED);
  EXPECT_TRUE(MenuState(main, IDM_TAB_DATA) & MF_GRAYED);
  HMENU file = GetSubMenu(GetMenu(main), 0);
  // These entries are looked up by position, counted from 0 with separators included. For an entry
  // that opens a submenu the result also carries the item count in its high byte, so the flag is
  // masked out.
  EXPECT_TRUE(GetMenuState(file, 4, MF_BYPOSITION) & MF_GRAYED);  // データファイルを開く
  EXPECT_TRUE(GetMenuState(file, 5, MF_BYPOSITION) & MF_GRAYED);  // the export submenu
  HWND toolbar = GetDlgItem(GetDlgItem(main, 1001), 1002);
  EXPECT_TRUE(SendMessageW(toolbar, TB_ISBUTTONENABLED, IDM_START_ANALYSIS, 0));
  EXPECT_FALSE(SendMessageW(toolbar, TB_ISBUTTONENABLED, IDM_OPEN_DATA_FILE, 0));
  EXPECT_TRUE(SendMessageW(toolbar, TB_ISBUTTONINDETERMINATE, IDM_OPEN_DATA_FILE, 0));
  EXPECT_FALSE(SendMessageW(toolbar, TB_ISBUTTONENABLED, IDM_SEARCH, 0));
}

TEST_F(MainWindow, MakesItsWorkFolderAndRemovesItWithEverythingInIt) {
  const std::string folder = WorkFolder();
  EXPECT_NE(folder.find("RoskTmp.1"), std::string::npos) << folder;
  const std::wstring wide = Wide(folder);
  ASSERT_NE(GetFileAttributesW(wide.c_str()), INVALID_FILE_ATTRIBUTES);
  // A file inside a subfolder makes the removal work from the inside out, since Windows does not
  // remove a directory that still has something in it.
  CreateDirectoryW((wide + L"\\sub").c_str(), nullptr);
  HANDLE f = CreateFileW((wide + L"\\sub\\RK1.tmp").c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  // The file was opened without sharing, so a handle left open here would keep the shutdown from
  // deleting it.
  CloseHandle(f);
  DestroyMain();
  EXPECT_EQ(GetFileAttributesW(wide.c_str()), INVALID_FILE_ATTRIBUTES);
  EXPECT_TRUE(prompt.texts.empty());
}

TEST_F(MainWindow, ShutdownRemovesEveryPropertyAndPostsQuit) {
  // The last message a window gets; its properties are still readable then.
  static std::vector<std::wstring> left;
  // Static because the subclass lambda must convert to a plain function pointer and cannot capture
  // locals. Being static, both keep their values between repeated runs and are reset before use.
  static bool seen;
  left.clear();
  seen = false;
  SetWindowSubclass(
      main,
      [](HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR) -> LRESULT {
        if (msg == WM_NCDESTROY) seen = true;
        if (msg == WM_NCDESTROY)
          for (const wchar_t* name : {kPropTheme, kPropSetup, kPropDlgBar, kPropStatusBar, kPropSplitter, kPropDriver,
                                      kPropDataFile, kPropLayoutList})
            if (GetPropW(wnd, name) != nullptr) left.emplace_back(name);
        // The newest subclass runs first, so the properties were looked at before the window's own
        // handling of WM_NCDESTROY. They have to be gone by then.
        return DefSubclassProc(wnd, msg, wParam, lParam);
      },
      1, 0);
  DestroyWindow(main);
  // Proves that the check ran at all. Without it an empty `left` could mean that the message was
  // not seen.
  EXPECT_TRUE(seen);
  EXPECT_TRUE(left.empty()) << "properties left: " << left.size();
  MSG msg{};
  // Taking WM_QUIT out of the queue matters as much as finding it: left there, it would end the
  // next message loop on this thread.
  EXPECT_TRUE(PeekMessageW(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
  EXPECT_EQ(msg.wParam, 0u);
  main = nullptr;
}

TEST_F(MainWindow, ClosingWhileAnalysingAsksAndStaysOnNo) {
  // A manual-reset event stands in for the analysis: the worker runs until it is set, or for 10
  // seconds at most, so a failed test cannot hang on it.
  HANDLE stop = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  DWORD id = 0;
  HANDLE worker = CreateThread(
      nullptr, 0, [](void* e) -> DWORD { return WaitForSingleObject(static_cast<HANDLE>(e), 10000); }, stop, 0, &id);
  // The window learns of a running analysis through ShellThread(), so placing the worker there is
  // enough to make the close ask.
  ShellThread() = AnalysisThread{worker, id};
  prompt.answer = IDNO;
  SendMessageW(main, WM_CLOSE, 0, 0);
  ASSERT_EQ(prompt.texts, (std::vector<std::string>{"現在解析中です、強制的終了しますか？"}));
  EXPECT_TRUE(prompt.types[0] & MB_SYSTEMMODAL);
  EXPECT_TRUE(IsWindow(main));
  EXPECT_TRUE(ThreadRunning(worker));

  // Yes: the worker ends while the window waits for it.
  prompt.answer = IDYES;
  SetEvent(stop);
  SendMessageW(main, WM_CLOSE, 0, 0);
  EXPECT_FALSE(IsWindow(main));
  // After a close that saw the worker end, the shared slot is empty again, and the next window
  // does not take an old handle for a running analysis.
  EXPECT_EQ(ShellThread().handle, nullptr);
  EXPECT_EQ(ShellThread().id, 0u);
  main = nullptr;
  CloseHandle(stop);
}

// A worker that does not stop is never killed: the settings are written
// first, the window goes all the same, and the worker keeps what it uses.
TEST_F(MainWindow, ClosingWithAWorkerThatDoesNotStopStillCloses) {
  HANDLE release = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  DWORD id = 0;
  HANDLE worker = CreateThread(
      nullptr, 0,
      [](void* e) -> DWORD {
        WaitForSingleObject(static_cast<HANDLE>(e), INFINITE);
        // The 7 is a mark to recognise: it becomes the thread's exit code only if the function
        // returns by itself.
        return 7;
      },
      release, 0, &id);
  ShellThread() = AnalysisThread{worker, id};
  prompt.answer = IDYES;
  const DWORD before = GetTickCount();
  SendMessageW(main, WM_CLOSE, 0, 0);
  // Unsigned subtraction gives the right time even when the tick count wraps to 0 between the two
  // readings.
  const DWORD took = GetTickCount() - before;
  EXPECT_FALSE(IsWindow(main));
  main = nullptr;
  // The worker waits without limit, so this holds only if the window gives up waiting for it after
  // a bounded time.
  EXPECT_LT(took, 8000u);
  EXPECT_NE(ReadAll(IniPath()).find("WindowRight="), std::string::npos) << "saved before the wait";
  EXPECT_TRUE(ThreadRunning(worker)) << "not killed";
  SetEvent(release);
  EXPECT_EQ(WaitForSingleObject(worker, 5000), WAIT_OBJECT_0);
  DWORD code = 0;
  GetExitCodeThread(worker, &code);
  EXPECT_EQ(code, 7u) << "it ended by itself";
  CloseHandle(worker);
  // The worker outlived the window, so the test closes its handle and empties the shared slot
  // itself. A stale entry would reach the tests that follow.
  ShellThread() = AnalysisThread{};
  CloseHandle(release);
}

TEST_F(MainWindow, TogglingTheOutputPaneHidesItAndUnchecksTheMenu) {
  auto* splitter = SplitterOf(main);
  // Sent as the menu would send it. The second send must bring back the pane and the check mark
  // together, as both show the same state.
  SendMessageW(main, WM_COMMAND, IDM_TOGGLE_OUTPUT, 0);
  EXPECT_FALSE(splitter->IsShown());
  EXPECT_FALSE(IsWindowVisible(splitter->PaneWindow()));
  EXPECT_FALSE(MenuState(main, IDM_TOGGLE_OUTPUT) & MF_CHECKED);
  SendMessageW(main, WM_COMMAND, IDM_TOGGLE_OUTPUT, 0);
  EXPECT_TRUE(splitter->IsShown());
  EXPECT_TRUE(IsWindowVisible(splitter->PaneWindow()));
  EXPECT_TRUE(MenuState(main, IDM_TOGGLE_OUTPUT) & MF_CHECKED);
}

TEST_F(MainWindow, PlacementWithoutASavedRectangleKeepsTheWindowWhereItIs) {
  auto* setup = SetupOf(main);
  EXPECT_EQ(PlaceMainWindow(main, SW_SHOWNORMAL), SW_SHOWNORMAL);
  RECT r{};
  GetWindowRect(main, &r);
  // Nothing was saved, so the settings take over the window's present rectangle instead of moving
  // it.
  EXPECT_EQ(setup->WindowLeft, r.left);
  EXPECT_EQ(setup->WindowBottom, r.bottom);
}

TEST_F(MainWindow, PlacementRestoresTheSavedRectangleAndMaximises) {
  auto* setup = SetupOf(main);
  setup->WindowLeft = 10;
  setup->WindowTop = 20;
  setup->WindowRight = 610;
  setup->WindowBottom = 520;
  EXPECT_EQ(PlaceMainWindow(main, SW_SHOWNORMAL), SW_SHOWNORMAL);
  RECT r{};
  GetWindowRect(main, &r);
  EXPECT_EQ(r.left, 10);
  EXPECT_EQ(r.top, 20);
  // The saved values are edges, not sizes: right 610 minus left 10 gives a width of 600.
  EXPECT_EQ(r.right - r.left, 600);
  setup->WindowMaximize = 1;
  // The return value is the show command to use: the saved maximised state replaces the
  // SW_SHOWNORMAL passed in.
  EXPECT_EQ(PlaceMainWindow(main, SW_SHOWNORMAL), SW_SHOWMAXIMIZED);
}

TEST_F(MainWindow, PlacementHidesTheOutputPaneThatWasHidden) {
  auto* setup = SetupOf(main);
  setup->ShowOutputWindow = 0;
  PlaceMainWindow(main, SW_SHOWNORMAL);
  EXPECT_FALSE(SplitterOf(main)->IsShown());
  EXPECT_FALSE(MenuState(main, IDM_TOGGLE_OUTPUT) & MF_CHECKED);
}

TEST_F(MainWindow, ClosingWritesThePaneAndWindowStateToTheSettingsFile) {
  auto* splitter = SplitterOf(main);
  splitter->Dock(123);
  // The pane is hidden after it was given its height, so the file must keep 123 and not the height
  // of a hidden pane.
  SendMessageW(main, WM_COMMAND, IDM_TOGGLE_OUTPUT, 0);
  RECT r{};
  // Read while the window still exists, for comparison with the file written during the close.
  GetWindowRect(main, &r);
  SendMessageW(main, WM_CLOSE, 0, 0);
  ASSERT_FALSE(IsWindow(main));
  main = nullptr;
  const std::string ini = ReadAll(IniPath());
  EXPECT_NE(ini.find("OutputWindowSize=123"), std::string::npos) << ini;
  EXPECT_NE(ini.find("ShowOutputWindow=0"), std::string::npos);
  EXPECT_NE(ini.find("WindowMaximize=0"), std::string::npos);
  EXPECT_NE(ini.find("WindowRight=" + std::to_string(r.right)), std::string::npos);
  EXPECT_NE(ini.find("[AnalisysCore]"), std::string::npos);  // every section, not only the window's
}

TEST_F(MainWindow, ReadsThePaneHeightFromTheSettingsFile) {
  DestroyMain();
  // Written once the old window is gone, so nothing it saves on its way out can replace the file,
  // and before Create, which reads it.
  WriteFileNamed(IniPath(), "[UI]\r\nOutputWindowSize=222\r\n");
  main = CMainWnd::Create(GetModuleHandleW(nullptr));
  ASSERT_NE(main, nullptr);
  EXPECT_EQ(SplitterOf(main)->PaneSize(), 222);
}

TEST_F(MainWindow, HistoryMenuStartsWithItsPlaceholder) {
  HMENU history = GetSubMenu(GetSubMenu(GetMenu(main), 0), 7);
  ASSERT_EQ(GetMenuItemCount(history), 1);
  EXPECT_EQ(GetMenuItemID(history, 0), static_cast<UINT>(IDM_HISTORY_NONE));
  // Greyed, so the placeholder cannot be chosen as if it were a file.
  EXPECT_TRUE(GetMenuState(history, 0, MF_BYPOSITION) & MF_GRAYED);
}

}  // namespace
}  // namespace rosk::test
