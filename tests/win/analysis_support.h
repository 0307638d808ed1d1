// A main window that analyses copybooks: registering, starting, waiting for
// the worker's end, and reading the layout list as a user sees it.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "app/analysis_list.h"
#include "engine/ana_cbl.h"
#include "win/gui_support.h"

namespace rosk::test {

class AnalysedWindowTest : public MainWindowTest {
 protected:
  win::CAnalysisList& List() const;
  HWND ListWindow() const { return List().Window(); }
  HWND StatusBar() const { return GetDlgItem(main, 1004); }
  HWND Toolbar() const { return GetDlgItem(GetDlgItem(main, 1001), 1002); }
  CAnaCBL& Driver() const;

  // Registers files as the command line does.
  void Register(const std::vector<std::string>& paths);
  // Writes a copybook into the test's folder and registers it.
  std::string RegisterCopybook(const std::string& name, const std::vector<std::string>& entries);
  // Sends the start command and runs messages until the shell has handled
  // the worker's end.
  void AnalyseAndWait();
  // Runs messages until no worker is left.
  bool WaitForWorkerEnd(DWORD timeoutMs = 30000);

  // The texts of column `column` of the shown rows.
  std::vector<std::string> Column(int column) const;
  std::vector<std::string> Names() const { return Column(1); }
  int RowNamed(const std::string& name) const;
  std::vector<std::string> TraceLines() const;
  bool Traced(const std::string& line) const;
  void SelectRow(int row) { List().SelectRow(row); }
  // A key pressed in the layout list.
  void Key(WORD vk) { SendMessageW(ListWindow(), WM_KEYDOWN, vk, 1); }
  // The middle of a row's connector glyph, and a point in a later column.
  POINT GlyphPoint(int row) const;
  POINT NamePoint(int row) const;
  RECT RowRect(int row) const;

  // Command state, as the menus and the toolbar show it.
  bool TopMenuGrayed(int position) const;
  bool FileItemGrayed(int position) const;
  bool ToolbarEnabled(int command) const;

  TempDir files;
};

}  // namespace rosk::test
