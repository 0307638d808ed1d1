#include <gtest/gtest.h>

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
  for (const Row& r : rows) {
    EXPECT_EQ(ListKeyCommand(ListKey::kEnter, r.expandState), r.enter) << r.expandState;
    EXPECT_EQ(ActivateCommand(r.expandState), r.enter) << r.expandState;
    EXPECT_EQ(ListContextMenu(r.expandState), r.menu) << r.expandState;
    EXPECT_EQ(ListKeyCommand(ListKey::kLeft, r.expandState), cmd::kCollapse);
    EXPECT_EQ(ListKeyCommand(ListKey::kRight, r.expandState), cmd::kExpand);
    EXPECT_EQ(ListKeyCommand(ListKey::kOther, r.expandState), 0);
  }
}

TEST(ListCommands, ExpansionCommandsAndTheirProgressBar) {
  struct Row {
    int id;
    const char* status;
    int progressAt101;
  };
  const Row rows[] = {
      {cmd::kExpand, "ﾚｺｰﾄﾞ展開...", 101},
      {cmd::kExpandAll, "全て展開します...", 0},  // never shows it
      {cmd::kCollapse, "閉じてます...", 101},
      {cmd::kToggleNode, "処理中...", 101},
  };
  for (const Row& r : rows) {
    const ExpansionCommand* c = FindExpansionCommand(r.id);
    ASSERT_NE(c, nullptr) << r.id;
    EXPECT_STREQ(c->status, r.status);
    EXPECT_EQ(ExpansionProgressMax(*c, 101), r.progressAt101) << r.id;
    EXPECT_EQ(ExpansionProgressMax(*c, 100), 0) << "100 rows below are not enough";
  }
  EXPECT_EQ(FindExpansionCommand(cmd::kProperties), nullptr) << "the property sheet is a command of its own";
}

}  // namespace
}  // namespace rosk
