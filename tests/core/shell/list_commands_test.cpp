/*
 * Checks how the list turns keys, activation and the context menu into commands, depending on the
 * expand state of the row. A second table, reached through FindExpansionCommand, gives a command
 * its status text and its use of the progress bar. The tests tie the two together: a command the
 * list sends must be found in that table.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "shell/command_ids.h"
#include "shell/list_commands.h"

namespace rosk {
namespace {

// ExpandState values: 0 item, -1 group without children, 1 expanded, 2 collapsed.
TEST(ListCommands, KeysAndActivationByRow) {
  struct Row {
    int expandState;
    int enter, menu;
  };
  const Row rows[] = {
      {0, cmd::kProperties, kMenuItem},
      {-1, cmd::kToggleNode, -1},  // a group all the same, but nothing to offer
      {1, cmd::kToggleNode, kMenuCollapse},
      {2, cmd::kToggleNode, kMenuExpand},
  };
  // Enter and activation have to agree for a row. Left and Right give collapse and expand whatever
  // the state, even on an item, and another key gives 0, meaning no command.
  for (const Row& r : rows) {
    EXPECT_EQ(ListKeyCommand(ListKey::kEnter, r.expandState), r.enter) << r.expandState;
    EXPECT_EQ(ActivateCommand(r.expandState), r.enter) << r.expandState;
    EXPECT_EQ(ListContextMenu(r.expandState), r.menu) << r.expandState;
    EXPECT_EQ(ListKeyCommand(ListKey::kLeft, r.expandState), cmd::kCollapse);
    EXPECT_EQ(ListKeyCommand(ListKey::kRight, r.expandState), cmd::kExpand);
    EXPECT_EQ(ListKeyCommand(ListKey::kOther, r.expandState), 0);
  }
}

TEST(ListCommands, EveryCommandTheListSendsRunsInTheExpansionSlot) {
  for (int state : {0, -1, 1, 2}) {
    // kOther is left out because it yields 0, which is no command to look up.
    for (ListKey key : {ListKey::kEnter, ListKey::kLeft, ListKey::kRight})
      EXPECT_NE(FindExpansionCommand(ListKeyCommand(key, state)), nullptr) << state;
    EXPECT_NE(FindExpansionCommand(ActivateCommand(state)), nullptr) << state;
  }
  const ExpansionCommand* properties = FindExpansionCommand(cmd::kProperties);
  ASSERT_NE(properties, nullptr) << "the property sheet runs in the expansion commands' slot";
  EXPECT_STREQ(properties->status, "ﾌﾟﾛﾊﾟﾃｨの表示");
  EXPECT_FALSE(properties->progress);
}

TEST(ListCommands, ExpansionCommandsSayWhatTheyDoAndShowProgressOnlyOnLargeGroups) {
  std::set<std::string> texts;
  for (int id : {cmd::kExpand, cmd::kExpandAll, cmd::kCollapse, cmd::kToggleNode, cmd::kProperties}) {
    const ExpansionCommand* c = FindExpansionCommand(id);
    ASSERT_NE(c, nullptr) << id;
    ASSERT_NE(c->status, nullptr);
    EXPECT_NE(std::string(c->status), "") << id;
    texts.insert(c->status);
    EXPECT_EQ(ExpansionProgressMax(*c, kProgressRowThreshold), 0) << "not above the threshold: " << id;
    // The threshold itself still shows no bar. One row more gives the row count as the maximum,
    // but only for commands whose progress flag is set.
    EXPECT_EQ(ExpansionProgressMax(*c, kProgressRowThreshold + 1), c->progress ? kProgressRowThreshold + 1 : 0) << id;
  }
  // The set drops equal texts, so five entries remain only if no two of the five commands share
  // one.
  EXPECT_EQ(texts.size(), 5u) << "each command has a status text of its own";
  EXPECT_FALSE(FindExpansionCommand(cmd::kExpandAll)->progress) << "expand all never shows the bar";
}

}  // namespace
}  // namespace rosk
