// What the layout list's keys, clicks and context menu lead to, and how the
// shell runs the commands that open and close its groups.
#pragma once

namespace rosk {

// The layout list's ExpandState: 0 not a group, -1 a group without children,
// 1 an expanded group, 2 a collapsed group.
// Enter and double-click: toggle a group, show an item's properties.
int ActivateCommand(int expandState);

enum class ListKey { kEnter, kLeft, kRight, kOther };
// The command a key sends, or 0 when the list keeps the key.
int ListKeyCommand(ListKey key, int expandState);

// The submenu of the list's popup menu resource for a row, or -1 for none.
enum ListMenu : int { kMenuExpand = 0, kMenuCollapse = 1, kMenuItem = 2 };
int ListContextMenu(int expandState);

enum class ExpansionOp { kExpand, kExpandAll, kCollapse, kToggle, kProperties };

struct ExpansionCommand {
  int id;
  ExpansionOp op;
  const char* status;  // status bar part 0 while it runs
  bool progress;       // may show the progress bar
};

// The expansion command of this id, or null.
const ExpansionCommand* FindExpansionCommand(int id);

// Rows below a group above which a command shows the progress bar.
inline constexpr int kProgressRowThreshold = 100;
// The progress bar's maximum for the command on a row with this many
// descendants, or 0 when the bar stays hidden.
int ExpansionProgressMax(const ExpansionCommand& command, int descendantCount);

}  // namespace rosk
