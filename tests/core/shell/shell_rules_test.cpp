#include <gtest/gtest.h>

#include "engine/lex_cbl.h"
#include "shell/command_ids.h"
#include "shell/command_state.h"
#include "shell/window_title.h"
#include "support/test_support.h"

namespace rosk {
namespace {

TEST(CommandState, TableByState) {
  using S = CommandState;
  struct Row {
    ElementKind kind;
    int id;
    Enable initial, analysing, analysed, dataOpen;
  };
  const Enable K = Enable::Keep, E = Enable::On, G = Enable::Off;
  const Row rows[] = {
      {ElementKind::TopMenu, 0, E, G, E, E},
      {ElementKind::TopMenu, 2, E, G, E, K},
      {ElementKind::FileMenuItem, 4, G, K, E, K},
      {ElementKind::MenuCommand, cmd::kCopy, G, G, E, E},
      {ElementKind::MenuCommand, cmd::kTabData, G, G, G, E},
      {ElementKind::ToolbarButton, cmd::kStartAnalysis, E, G, E, E},
      {ElementKind::ToolbarButton, cmd::kOpenDataFile, G, G, E, E},
      {ElementKind::MenuCommand, cmd::kAbout, K, K, K, K},
  };
  for (const Row& r : rows) {
    EXPECT_EQ(CommandEnablement(r.kind, r.id, S::Initial), r.initial) << r.id;
    EXPECT_EQ(CommandEnablement(r.kind, r.id, S::Analysing), r.analysing) << r.id;
    EXPECT_EQ(CommandEnablement(r.kind, r.id, S::Analysed), r.analysed) << r.id;
    EXPECT_EQ(CommandEnablement(r.kind, r.id, S::DataOpen), r.dataOpen) << r.id;
  }
  // Every menu-bar entry is grayed while analysing, so only accelerators
  // outside the menus (Esc) reach the window.
  for (int top = 0; top < 5; ++top)
    EXPECT_EQ(CommandEnablement(ElementKind::TopMenu, top, S::Analysing), Enable::Off) << top;
}

class WindowTitle : public ::testing::Test {
 protected:
  std::string File(const std::string& name) { return dir.Write(name, "       01 R.\n"); }
  test::TempDir dir;
  CLexCBL lex;
};

TEST_F(WindowTitle, NamesJoinedAndPathsForTheHistory) {
  std::string a = File("a.cbl"), b = File("b.cbl"), d = File("d.cbl");
  lex.AddFile(a.c_str());
  lex.AddFile(b.c_str());
  lex.AddEditedCode("x", 1);
  lex.AddFile(d.c_str(), "C:\\forms\\screen.smd", kSourceForm);
  RunNames names = DescribeRun(lex);
  EXPECT_EQ(names.title, "Rosk64 Free - a.cbl,b.cbl,(edit code),d.cbl -");
  EXPECT_EQ(names.paths, (std::vector<std::string>{a, b, "C:\\forms\\screen.smd"}));
}

TEST_F(WindowTitle, EditedCodeOnlyAndNoSources) {
  lex.AddEditedCode("x", 1);
  EXPECT_EQ(DescribeRun(lex).title, "Rosk64 Free - (edit code) -");
  EXPECT_TRUE(DescribeRun(lex).paths.empty());
  CLexCBL empty;
  EXPECT_EQ(DescribeRun(empty).title, "Rosk64 Free - (none)) -");
}

TEST_F(WindowTitle, LongListsStopWithAnEllipsis) {
  std::string name = std::string(200, 'n') + ".cbl";
  std::string path = File(name);
  for (int i = 0; i < 8; ++i) lex.AddFile(path.c_str());
  RunNames names = DescribeRun(lex);
  // Six names (6 x 204 + 5 commas) pass 1024 characters; the list stops there.
  EXPECT_EQ(names.title.size(), std::string("Rosk64 Free - ").size() + 6 * 204 + 5 + 3 + 2);
  EXPECT_EQ(names.title.substr(names.title.size() - 5), "... -");
  EXPECT_EQ(names.paths.size(), 6u);
}

TEST_F(WindowTitle, ATrailByteIsNoFolderSeparator) {
  // "表" is 0x95 0x5C in CP932; on disk the name is UTF-8.
#ifdef _WIN32
  GTEST_SKIP() << "file names on disk are UTF-8 only on POSIX";
#endif
  dir.Write(test::U8(u8"表.cbl"), "       01 R.\n");
  std::string path = dir.Path().string() + "/\x95\x5C.cbl";
  ASSERT_EQ(lex.AddFile(path.c_str()), 0);
  EXPECT_EQ(DescribeRun(lex).title, "Rosk64 Free - \x95\x5C.cbl -");
}

}  // namespace
}  // namespace rosk
