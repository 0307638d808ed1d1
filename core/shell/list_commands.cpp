/*
 * Turns the expand state of a row, together with a key, click or menu request, into a command id
 * or submenu. A table describes the expansion commands; the entry found there by id also decides
 * whether a progress bar is worth showing.
 */
#include "shell/list_commands.h"

#include "shell/command_ids.h"

namespace rosk {

namespace {

// Lookup is by id, so the order of rows is free. A row with progress false keeps the bar hidden
// however many descendants there are.
constexpr ExpansionCommand kExpansionCommands[] = {
    {cmd::kExpand, ExpansionOp::kExpand, "ﾚｺｰﾄﾞ展開...", true},
    {cmd::kExpandAll, ExpansionOp::kExpandAll, "全て展開します...", false},
    {cmd::kCollapse, ExpansionOp::kCollapse, "閉じてます...", true},
    {cmd::kToggleNode, ExpansionOp::kToggle, "処理中...", true},
    {cmd::kProperties, ExpansionOp::kProperties, "ﾌﾟﾛﾊﾟﾃｨの表示", false},
};

}  // namespace

// A group without children (-1) also counts as a group here and is toggled.
int ActivateCommand(int expandState) { return expandState != 0 ? cmd::kToggleNode : cmd::kProperties; }

int ListKeyCommand(ListKey key, int expandState) {
  switch (key) {
    case ListKey::kEnter: return ActivateCommand(expandState);
    case ListKey::kLeft: return cmd::kCollapse;
    case ListKey::kRight: return cmd::kExpand;
    case ListKey::kOther: return 0;
  }
  return 0;
}

int ListContextMenu(int expandState) {
  switch (expandState) {
    case 0: return kMenuItem;
    case 1: return kMenuCollapse;
    case 2: return kMenuExpand;
    // A group without children ends up here, having nothing to open or close.
    default: return -1;
  }
}

const ExpansionCommand* FindExpansionCommand(int id) {
  for (const ExpansionCommand& c : kExpansionCommands)
    if (c.id == id) return &c;
  return nullptr;
}

int ExpansionProgressMax(const ExpansionCommand& command, int descendantCount) {
  // The threshold itself is not enough: 100 descendants give 0, 101 give 101.
  return command.progress && descendantCount > kProgressRowThreshold ? descendantCount : 0;
}

}  // namespace rosk
