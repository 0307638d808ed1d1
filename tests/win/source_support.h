// A main window whose source list the tests fill and drive through the
// source-list tab, its keys and popup, and dropped files.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "win/analysis_support.h"

namespace rosk::test {

class SourceListTest : public AnalysedWindowTest {
 protected:
  HWND SourcePage() const;
  // Column 1 of the source-list tab: each source's path or label.
  std::vector<std::string> SourceNames() const;
  // The OrderNo of the selected row, -1 for none.
  int SelectedSource() const;
  void SelectSource(int orderNo);
  // A key pressed in the source-list tab, with Alt held when asked.
  void PageKey(WORD vk, bool alt = false);
  // The tab's context menu, as a right click on it opens it, answered with `choice`.
  void SourceMenu(int choice);
  void Command(int id) { SendMessageW(main, WM_COMMAND, MAKEWPARAM(id, 0), 0); }
  // A click on the left part of a main toolbar button.
  void ClickToolbar(int command);
  // Rebuilds the source-list tab, as the pane does on UM_OUTPUT_SOURCES.
  void RefreshSourcePage();
  int TraceCount(const std::string& line) const;
  // Trace lines written since `before` lines were there.
  std::vector<std::string> TraceSince(std::size_t before) const;
  // Registered sources as the driver holds them: path, label, kind.
  std::vector<std::string> Registered() const;

  // A drop of these paths on the main window, as the shell hands it over;
  // returns the drop handle (released by the window).
  HGLOBAL Drop(const std::vector<std::string>& paths);
};

// Settings that start nothing by themselves after a paste or a drop.
inline constexpr const char* kNoBootIni = "[Analisys]\r\nFileDropBoot=0\r\nPasteBoot=0\r\n";

}  // namespace rosk::test
