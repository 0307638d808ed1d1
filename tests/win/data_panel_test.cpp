// The data panel on the output pane's "データ" tab: shown while a data file is
// open, its buttons, the jump box, Ctrl+4 and the tab's popup.
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include <string>

#include "app/data_panel.h"
#include "app/output_wnd.h"
#include "app/shell_objects.h"
#include "app/shell_ids.h"
#include "datafile/data_file.h"
#include "datafile/data_panel_layout.h"
#include "datafile/data_panel_text.h"
#include "ui/dpi.h"
#include "ui/wide.h"
#include "ui/wnd_splitter.h"
#include "win/analysis_support.h"
#include "win/data_format_answer.h"
#include "../../win/res/resource.h"

namespace rosk::test {
namespace {

using namespace rosk::win;

class DataPanel : public AnalysedWindowTest {
 protected:
  void SetUp() override {
    AnalysedWindowTest::SetUp();
    RecreateWithSettings("[AnalisysCore]\r\nBinaryByteOrder=1\r\n");
    Register({SourcePath("examples/customer.cpy")});
    AnalyseAndWait();
    SelectRow(0);
    SendMessageW(main, WM_COMMAND, MAKEWPARAM(IDM_EXPAND_ALL, 0), 0);
    output = OutputOf(main);
    ASSERT_NE(output, nullptr);
  }
  void Open(const std::string& path) {
    prompt.file = path;
    SendMessageW(main, WM_COMMAND, MAKEWPARAM(IDM_OPEN_DATA_FILE, 0), 0);
  }
  void OpenCustomer() { Open(SourcePath("examples/customer.dat")); }
  HWND Panel() const { return DataPanelOf(main); }
  CDataPanel& PanelObject() const { return *CDataPanel::Of(Panel()); }
  const CDataFile& File() const { return *DataFileOf(main); }
  void Press(int button) { SendMessageW(GetDlgItem(Panel(), button), BM_CLICK, 0, 0); }
  // A left click in the middle of the centre box.
  void ClickNumber() {
    const layout::Rect box = PanelObject().Layout().centre;
    const LPARAM at = MAKELPARAM((box.left + box.right) / 2, (box.top + box.bottom) / 2);
    SendMessageW(Panel(), WM_LBUTTONDOWN, MK_LBUTTON, at);
    SendMessageW(Panel(), WM_LBUTTONUP, 0, at);
  }
  void TypeAndEnter(const std::string& text) {
    HWND box = PanelObject().JumpBox();
    SetWindowTextW(box, Wide(text).c_str());
    SendMessageW(box, WM_KEYDOWN, VK_RETURN, 1);
    SendMessageW(box, WM_CHAR, L'\r', 1);
  }
  std::string Value(const std::string& name) const { return ListViewText(ListWindow(), RowNamed(name), 5); }
  void ShowPanelTab() {
    SendMessageW(main, WM_COMMAND, MAKEWPARAM(IDM_TAB_DATA, 0), 0);
    MoveWindow(main, 0, 0, 1000, 720, TRUE);
    Pump(50);
  }

  COutputWnd* output = nullptr;
};

TEST_F(DataPanel, OpeningAFileAddsTheTabWithoutSwitchingAndClosingRemovesIt) {
  output->SelectTab(COutputWnd::kTabSources);
  OpenCustomer();
  ASSERT_NE(Panel(), nullptr);
  EXPECT_EQ(TabLabels(output->Tabs()), (std::vector<std::string>{"トレース", "ソース一覧", "検索結果", "データ"}));
  EXPECT_EQ(output->SelectedTab(), COutputWnd::kTabSources) << "showing the panel does not switch tabs";
  EXPECT_EQ(GetDlgCtrlID(Panel()), 103);
  EXPECT_EQ(GetParent(Panel()), output->Tabs());
  EXPECT_EQ(output->Page(3), Panel());
  EXPECT_FALSE(IsWindowVisible(Panel()));

  // Ctrl+4 brings it up with the radio mark; Ctrl+1 goes back.
  EXPECT_TRUE(PressAccelerator(main, '4', true));
  EXPECT_EQ(output->SelectedTab(), 3);
  EXPECT_TRUE(IsWindowVisible(Panel()));
  EXPECT_TRUE(MenuState(main, IDM_TAB_DATA) & MF_CHECKED);

  // Opening a second file keeps one tab.
  OpenCustomer();
  EXPECT_EQ(output->TabCount(), 4);

  // A new analysis closes the file: the tab goes, the trace tab comes up.
  AnalyseAndWait();
  EXPECT_EQ(Panel(), nullptr);
  EXPECT_EQ(output->TabCount(), 3);
  EXPECT_EQ(output->SelectedTab(), COutputWnd::kTabTrace);
  EXPECT_EQ(GetPropW(main, L"ROSK_DATAPANEL"), nullptr);
  EXPECT_TRUE(prompt.sounds.empty());
}

TEST_F(DataPanel, TheFourButtonsMoveAndSoundAtTheEnds) {
  OpenCustomer();
  ShowPanelTab();
  Press(IDC_DATA_LAST);
  EXPECT_EQ(File().CurrentRecord, 3u);
  EXPECT_EQ(Value("CUST-NAME"), "O'BRIEN, PAT");
  Press(IDC_DATA_NEXT);
  EXPECT_EQ(File().CurrentRecord, 3u);
  EXPECT_EQ(prompt.sounds, std::vector<UINT>{MB_ICONEXCLAMATION}) << "no record after the last";
  Press(IDC_DATA_PREVIOUS);
  EXPECT_EQ(File().CurrentRecord, 2u);
  Press(IDC_DATA_FIRST);
  EXPECT_EQ(File().CurrentRecord, 0u);
  EXPECT_EQ(Value("CUST-NAME"), "YAMADA TARO");
  Press(IDC_DATA_PREVIOUS);
  EXPECT_EQ(File().CurrentRecord, 0u);
  EXPECT_EQ(prompt.sounds.size(), 2u);
  Press(IDC_DATA_NEXT);
  EXPECT_EQ(File().CurrentRecord, 1u);
  EXPECT_EQ(Value("CUST-NAME"), "SUZUKI HANAKO");
  EXPECT_TRUE(prompt.texts.empty());
  SaveShot(main, "data-panel-many");
}

TEST_F(DataPanel, TheJumpBoxTakesARecordNumber) {
  OpenCustomer();
  ShowPanelTab();
  Press(IDC_DATA_NEXT);
  ClickNumber();
  HWND box = PanelObject().JumpBox();
  ASSERT_TRUE(PanelObject().JumpBoxShown());
  EXPECT_TRUE(IsWindowVisible(box));
  EXPECT_EQ(WindowTextOf(box), "2") << "the current record, 1-based";
  EXPECT_EQ(GetFocus(), box);
  const DWORD selection = static_cast<DWORD>(SendMessageW(box, EM_GETSEL, 0, 0));
  EXPECT_EQ(LOWORD(selection), 0);
  EXPECT_EQ(HIWORD(selection), 1) << "all of it selected";
  SetWindowTextW(box, L"3");
  SaveShot(main, "data-panel-jump-box");

  struct Jump {
    const char* typed;
    std::uint64_t current;  // afterwards, 0-based
    bool sound;
  };
  const Jump jumps[] = {
      {"4", 3, false},  // RecordCount: the last record
      {"0", 3, true},
      {"5", 3, true},  // above RecordCount
      {"999999999999999999999999999999", 3, true},  // too large even for 64 bits: no wrap
      {"1", 0, false},
      {"", 0, true},
  };
  for (const Jump& j : jumps) {
    ClickNumber();
    ASSERT_TRUE(PanelObject().JumpBoxShown()) << j.typed;
    const std::size_t sounds = prompt.sounds.size();
    TypeAndEnter(j.typed);
    EXPECT_EQ(File().CurrentRecord, j.current) << j.typed;
    EXPECT_EQ(prompt.sounds.size(), sounds + (j.sound ? 1 : 0)) << j.typed;
    EXPECT_FALSE(PanelObject().JumpBoxShown()) << j.typed;
    EXPECT_FALSE(IsWindowVisible(box)) << j.typed;
  }

  // A second click while the box is open fills it again.
  ClickNumber();
  SetWindowTextW(box, L"77");
  ClickNumber();
  EXPECT_TRUE(PanelObject().JumpBoxShown());
  EXPECT_EQ(WindowTextOf(box), "1");
  // Leaving the box closes it without moving.
  SetWindowTextW(box, L"3");
  SetFocus(ListWindow());
  EXPECT_FALSE(PanelObject().JumpBoxShown());
  EXPECT_EQ(File().CurrentRecord, 0u);
  EXPECT_TRUE(prompt.texts.empty());
}

TEST_F(DataPanel, TheTabsPopupStepsTheRecords) {
  OpenCustomer();
  ShowPanelTab();
  prompt.menuChoice = IDM_NEXT_RECORD;
  SendMessageW(Panel(), WM_CONTEXTMENU, reinterpret_cast<WPARAM>(Panel()), MAKELPARAM(-1, -1));
  ASSERT_EQ(prompt.menus.size(), 1u);
  EXPECT_EQ(prompt.menus[0].firstCommand, IDM_NEXT_RECORD) << "the Data Popup";
  EXPECT_EQ(File().CurrentRecord, 1u);
  prompt.menuChoice = IDM_PREV_RECORD;
  SendMessageW(Panel(), WM_CONTEXTMENU, reinterpret_cast<WPARAM>(Panel()), MAKELPARAM(-1, -1));
  EXPECT_EQ(File().CurrentRecord, 0u);
}

TEST_F(DataPanel, OneRecordGoesNowhere) {
  const std::string record = ReadAll(SourcePath("examples/customer.dat")).substr(0, 134);
  Open(files.Write("one.dat", record));
  ASSERT_TRUE(File().IsOpen());
  EXPECT_EQ(File().RecordCount, 1u);
  ShowPanelTab();
  for (int button : {IDC_DATA_FIRST, IDC_DATA_PREVIOUS, IDC_DATA_NEXT, IDC_DATA_LAST}) Press(button);
  EXPECT_EQ(File().CurrentRecord, 0u);
  EXPECT_EQ(prompt.sounds.size(), 2u) << "previous and next sound; first and last do not";
  PressAccelerator(main, VK_RIGHT, false, true);
  PressAccelerator(main, VK_LEFT, false, true);
  EXPECT_EQ(File().CurrentRecord, 0u);
  EXPECT_EQ(prompt.sounds.size(), 2u) << "the commands are silent";
  SaveShot(main, "data-panel-one-record");
}

TEST_F(DataPanel, TheHeaderShowsTheSizeNowAndTheCountFromOpening) {
  const std::string bytes = ReadAll(SourcePath("examples/customer.dat"));
  const std::string path = files.Write("growing.dat", bytes);
  Open(path);
  EXPECT_EQ(PanelObject().Header().name, "growing.dat");
  EXPECT_EQ(PanelObject().Header().size, std::to_string(bytes.size()) + " Byte");
  // Another program appends a record while the file is open.
  HANDLE writer = CreateFileW(Wide(path).c_str(), FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                              OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(writer, INVALID_HANDLE_VALUE);
  DWORD written = 0;
  WriteFile(writer, bytes.data(), 134, &written, nullptr);
  CloseHandle(writer);
  EXPECT_EQ(PanelObject().Header().size, std::to_string(bytes.size() + 134) + " Byte");
  EXPECT_EQ(File().RecordCount, 4u);
  Press(IDC_DATA_LAST);
  EXPECT_EQ(File().CurrentRecord, 3u) << "the appended record is not reachable";
}

// The band says what the file is read as: the character set and record
// format chosen when it was opened.
TEST_F(DataPanel, TheHeaderNamesTheChosenFormat) {
  OpenCustomer();
  EXPECT_EQ(PanelObject().Header().format, "cp932 / fixed");
  RecreateWithSettings("");  // a window whose only source is the host copybook
  Register({SourcePath("tests/fixtures/host/host.cpy")});
  AnalyseAndWait();
  DataFormatAnswer::next.encoding = 21;  // ibm930
  DataFormatAnswer::next.records = 2;   // rdw
  Open(SourcePath("tests/fixtures/host/host-ibm930.rdw"));
  ASSERT_TRUE(File().IsOpen());
  EXPECT_EQ(PanelObject().Header().format, "ibm930 / rdw");
  ShowPanelTab();
  SaveShot(main, "data-panel-host");
}

TEST_F(DataPanel, AFileNameWithoutAFolderIsShownWhole) {
  wchar_t saved[MAX_PATH] = {};
  GetCurrentDirectoryW(MAX_PATH, saved);
  SetCurrentDirectoryW(Wide(SourcePath("examples")).c_str());
  Open("customer.dat");
  SetCurrentDirectoryW(saved);
  ASSERT_TRUE(File().IsOpen());
  EXPECT_EQ(PanelObject().Header().name, "customer.dat");
}

// On a monitor of another scale the panel's controls follow.
TEST_F(DataPanel, FollowsTheScale) {
  OpenCustomer();
  ShowPanelTab();
  auto buttonWidth = [this] {
    RECT r{};
    GetWindowRect(GetDlgItem(Panel(), IDC_DATA_NEXT), &r);
    return r.right - r.left;
  };
  const int dpi = DpiOf(main);
  EXPECT_EQ(buttonWidth(), layout::Scaled(30, dpi));
  RECT suggested{0, 0, 1260, 1000};
  SendMessageW(main, WM_DPICHANGED, MAKEWPARAM(192, 192), reinterpret_cast<LPARAM>(&suggested));
  Pump(50);
  EXPECT_EQ(buttonWidth(), 60);
  RECT box{};
  GetWindowRect(PanelObject().JumpBox(), &box);
  EXPECT_EQ(box.right - box.left, 160);
  // The pane keeps its height in pixels; give it room for the larger panel.
  SplitterOf(main)->Dock(340);
  SendMessageW(main, UM_RELAYOUT, 0, 0);
  Pump(50);
  SaveShot(main, "data-panel-200");
  SendMessageW(main, WM_DPICHANGED, MAKEWPARAM(dpi, dpi), reinterpret_cast<LPARAM>(&suggested));
  Pump(50);
  EXPECT_EQ(buttonWidth(), layout::Scaled(30, dpi));
}

// On a first start at any scale, the pane is tall enough for the panel:
// file name, record name, number and buttons do not overlap, and the record
// name is shown whole. The same after the monitor's scale changes.
TEST_F(DataPanel, TheWholePanelFitsItsPaneAtAnyScale) {
  OpenCustomer();
  SendMessageW(main, WM_COMMAND, MAKEWPARAM(IDM_TAB_DATA, 0), 0);
  Pump(50);
  auto expectNoOverlap = [this](const char* when) {
    SCOPED_TRACE(when);
    RECT client{};
    GetClientRect(Panel(), &client);
    EXPECT_GE(client.bottom, datapanel::MinimumPanelHeight(DpiOf(Panel())));
    const datapanel::PanelLayout p = PanelObject().Layout();
    EXPECT_GE(p.centre.top, p.headerName.bottom) << "the number stays below the file name";
    EXPECT_LE(p.count.bottom, p.buttons[datapanel::kFirst].top) << "and the count above the buttons";
    EXPECT_LE(p.buttons[datapanel::kFirst].bottom, client.bottom);
  };
  expectNoOverlap("first start");
  EXPECT_EQ(RecordName(List().Model()), "CUSTOMER-RECORD") << "the whole name, not its first eight bytes";
  SaveShot(main, "data-panel");
  // The user drags the pane as low as it goes: still no overlap.
  SplitterOf(main)->Dock(10);
  SendMessageW(main, UM_RELAYOUT, 0, 0);
  Pump(50);
  expectNoOverlap("dragged small");
  RECT suggested{0, 0, 1260, 1000};
  SendMessageW(main, WM_DPICHANGED, MAKEWPARAM(192, 192), reinterpret_cast<LPARAM>(&suggested));
  Pump(50);
  expectNoOverlap("at 200 %");
}

// Mends: a tab command while the pane is hidden shows the pane; nothing
// leaves the keys on a hidden page.
TEST_F(DataPanel, TabCommandsWhileThePaneIsHidden) {
  OpenCustomer();
  auto* splitter = SplitterOf(main);
  SendMessageW(main, WM_COMMAND, MAKEWPARAM(IDM_TAB_SOURCES, 0), 0);
  ASSERT_EQ(GetFocus(), output->SourcePage());
  SendMessageW(main, WM_COMMAND, MAKEWPARAM(IDM_TOGGLE_OUTPUT, 0), 0);
  ASSERT_FALSE(splitter->IsShown());
  EXPECT_EQ(GetFocus(), ListWindow()) << "hiding the pane takes the keys to the list";

  // Brought up by something else, a tab of the hidden pane takes no focus.
  SelectOutputTab(main, COutputWnd::kTabSearch);
  EXPECT_EQ(GetFocus(), ListWindow());
  SelectOutputTab(main, COutputWnd::kTabSearch);
  EXPECT_EQ(GetFocus(), ListWindow());

  // An analysis brings the trace tab up without showing the pane.
  AnalyseAndWait();
  EXPECT_FALSE(splitter->IsShown());
  EXPECT_EQ(output->SelectedTab(), COutputWnd::kTabTrace);
  EXPECT_EQ(GetFocus(), ListWindow());
  OpenCustomer();

  // Asked for by the user, the tab comes with its pane.
  EXPECT_TRUE(PressAccelerator(main, '4', true));
  EXPECT_TRUE(splitter->IsShown());
  EXPECT_TRUE(MenuState(main, IDM_TOGGLE_OUTPUT) & MF_CHECKED);
  EXPECT_EQ(output->SelectedTab(), 3);
  EXPECT_TRUE(IsWindowVisible(Panel()));
}

}  // namespace
}  // namespace rosk::test
