/*
 * Drives a main window through an analysis and reads back what it shows. Sources are registered,
 * the start command is sent, and messages are run until the shell has let go of its worker; only
 * then are the list, trace and menus settled enough to read. The helpers look up their objects
 * from `main` on each call, so they follow a recreated window but need a live one.
 */
#include "win/analysis_support.h"

#include <commctrl.h>

#include <algorithm>

#include "app/add_sources.h"
#include "app/analysis_thread.h"
#include "app/output_wnd.h"
#include "app/shell_objects.h"
#include "app/shell_ids.h"
#include "support/analysis.h"
#include "../../win/res/resource.h"

namespace rosk::test {

win::CAnalysisList& AnalysedWindowTest::List() const { return *win::LayoutListOf(main); }

CAnaCBL& AnalysedWindowTest::Driver() const { return *win::DriverOf(main); }

// A failed assertion leaves this function but not its caller, so RegisterCopybook still returns
// its path and the test goes on, marked as failed.
void AnalysedWindowTest::Register(const std::vector<std::string>& paths) {
  ASSERT_EQ(win::AddSources(main, paths, true), static_cast<int>(paths.size()));
}

std::string AnalysedWindowTest::RegisterCopybook(const std::string& name, const std::vector<std::string>& entries) {
  const std::string path = files.Write(name, Cobol(entries));
  Register({path});
  return path;
}

// True at once when no worker exists, false on timeout. The handle is cleared by message handling
// on this thread, so blocking without running messages would never see it.
bool AnalysedWindowTest::WaitForWorkerEnd(DWORD timeoutMs) {
  return PumpUntil([] { return win::ShellThread().handle == nullptr; }, timeoutMs);
}

void AnalysedWindowTest::AnalyseAndWait() {
  SendMessageW(main, WM_COMMAND, MAKEWPARAM(IDM_START_ANALYSIS, 0), 0);
  ASSERT_TRUE(WaitForWorkerEnd());
  Pump(20);
}

std::vector<std::string> AnalysedWindowTest::Column(int column) const {
  std::vector<std::string> texts;
  for (int row = 0; row < ListViewRows(ListWindow()); ++row) texts.push_back(ListViewText(ListWindow(), row, column));
  return texts;
}

// Gives the first of several rows with the same name, such as FILLER, and -1 when none is shown,
// which includes rows inside a closed group.
int AnalysedWindowTest::RowNamed(const std::string& name) const {
  const std::vector<std::string> names = Names();
  const auto at = std::find(names.begin(), names.end(), name);
  return at == names.end() ? -1 : static_cast<int>(at - names.begin());
}

std::vector<std::string> AnalysedWindowTest::TraceLines() const {
  return ListBoxLines(win::OutputOf(main)->TracePage());
}

bool AnalysedWindowTest::Traced(const std::string& line) const {
  const std::vector<std::string> lines = TraceLines();
  return std::find(lines.begin(), lines.end(), line) != lines.end();
}

RECT AnalysedWindowTest::RowRect(int row) const {
  RECT r{};
  // LVM_GETITEMRECT reads the wanted part of the item from `left` before it overwrites the
  // rectangle.
  r.left = LVIR_BOUNDS;
  SendMessageW(ListWindow(), LVM_GETITEMRECT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&r));
  return r;
}

POINT AnalysedWindowTest::GlyphPoint(int row) const {
  const RECT r = RowRect(row);
  const int size = List().GlyphSize();
  const int indent = List().Model().Node(List().NodeOfRow(row)).Indent;
  // Each indent level is one glyph wide. With indent 2 and size 16 the point lies 32 + 8 = 40
  // pixels right of the row's left edge.
  return POINT{List().RowLeft(row) + indent * size + size / 2, (r.top + r.bottom) / 2};
}

POINT AnalysedWindowTest::NamePoint(int row) const {
  const RECT r = RowRect(row);
  const int nameColumn = static_cast<int>(SendMessageW(ListWindow(), LVM_GETCOLUMNWIDTH, 0, 0));
  return POINT{List().RowLeft(row) + nameColumn + 40, (r.top + r.bottom) / 2};
}

bool AnalysedWindowTest::TopMenuGrayed(int position) const {
  // The position must exist: GetMenuState answers -1 otherwise, which has the grayed bit set too.
  return (GetMenuState(GetMenu(main), static_cast<UINT>(position), MF_BYPOSITION) & MF_GRAYED) != 0;
}

bool AnalysedWindowTest::FileItemGrayed(int position) const {
  return (GetMenuState(GetSubMenu(GetMenu(main), 0), static_cast<UINT>(position), MF_BYPOSITION) & MF_GRAYED) != 0;
}

bool AnalysedWindowTest::ToolbarEnabled(int command) const {
  return SendMessageW(Toolbar(), TB_ISBUTTONENABLED, static_cast<WPARAM>(command), 0) != 0;
}

}  // namespace rosk::test
