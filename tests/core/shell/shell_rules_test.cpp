/*
 * Checks two rules of the main window. The first is the table that says which menu and toolbar
 * elements are enabled in a session state; Applied plays the states in turn, as Keep makes the
 * result depend on the states before. The second is DescribeRun, which builds the window title and
 * the paths for the history from the sources in the lexer.
 */
#include <gtest/gtest.h>

#include <map>
#include <utility>

#include "engine/lex_cbl.h"
#include "shell/command_ids.h"
#include "shell/command_state.h"
#include "shell/window_title.h"
#include "support/test_support.h"

namespace rosk {
namespace {

// What each element shows after the states of a session were applied in
// turn: Keep leaves what the previous state set.
struct Applied {
  // Kind and id form the key together, so a menu command and a toolbar button with the same id are
  // tracked apart.
  std::map<std::pair<ElementKind, int>, Enable> shown;
  void Apply(CommandState state) {
    for (const CommandStateRow& row : CommandStateTable()) {
      // The state serves as an index into the row, so the order of the CommandState values must
      // match the columns of the table.
      const Enable e = row.state[static_cast<std::size_t>(state)];
      if (e != Enable::Keep) shown[{row.kind, row.id}] = e;
    }
  }
  // An element that no state has set counts as off, just like one switched off.
  bool On(ElementKind kind, int id) const {
    auto it = shown.find({kind, id});
    return it != shown.end() && it->second == Enable::On;
  }
};

TEST(CommandState, EveryElementIsOffWhileAnalysing) {
  Applied a;
  // Initial has to come first: an element it turns on and Analysing marks as Keep would stay on,
  // and the test would catch it.
  a.Apply(CommandState::Initial);
  a.Apply(CommandState::Analysing);
  for (const CommandStateRow& row : CommandStateTable())
    EXPECT_FALSE(a.On(row.kind, row.id)) << "element " << row.id << " of kind " << static_cast<int>(row.kind);
  // Top menus are addressed by their position, 0 to 4, and not by a command id.
  for (int top = 0; top < 5; ++top) EXPECT_FALSE(a.On(ElementKind::TopMenu, top)) << top;
}

TEST(CommandState, OpeningADataFileTakesNoCommandAway) {
  Applied analysed;
  for (CommandState s : {CommandState::Initial, CommandState::Analysing, CommandState::Analysed}) analysed.Apply(s);
  // The copy keeps the state before the data file is opened. Only elements that were on there are
  // compared, so DataOpen is free to turn on more.
  Applied withData = analysed;
  withData.Apply(CommandState::DataOpen);
  for (const auto& [element, enable] : analysed.shown)
    if (enable == Enable::On) {
      EXPECT_TRUE(withData.On(element.first, element.second)) << element.second;
    }
}

TEST(CommandState, LayoutAndDataCommandsNeedTheirResult) {
  Applied start;
  start.Apply(CommandState::Initial);
  for (int id : {cmd::kCopy, cmd::kSearch, cmd::kTabData, cmd::kExportDataCsv, cmd::kExportDataXlsx})
    EXPECT_FALSE(start.On(ElementKind::MenuCommand, id)) << "before any analysis: " << id;
  EXPECT_FALSE(start.On(ElementKind::ToolbarButton, cmd::kOpenDataFile));
  EXPECT_TRUE(start.On(ElementKind::ToolbarButton, cmd::kStartAnalysis));

  Applied analysed = start;
  // The analysed state is reached by way of Analysing, so whatever that state switched off must be
  // switched on again by Analysed.
  analysed.Apply(CommandState::Analysing);
  analysed.Apply(CommandState::Analysed);
  EXPECT_TRUE(analysed.On(ElementKind::MenuCommand, cmd::kCopy));
  EXPECT_TRUE(analysed.On(ElementKind::ToolbarButton, cmd::kOpenDataFile));
  for (int id : {cmd::kTabData, cmd::kExportDataCsv, cmd::kExportDataXlsx})
    EXPECT_FALSE(analysed.On(ElementKind::MenuCommand, id)) << "no data file yet: " << id;
  analysed.Apply(CommandState::DataOpen);
  for (int id : {cmd::kTabData, cmd::kExportDataCsv, cmd::kExportDataXlsx})
    EXPECT_TRUE(analysed.On(ElementKind::MenuCommand, id)) << id;
}

class WindowTitle : public ::testing::Test {
 protected:
  std::string File(const std::string& name) { return dir.Write(name, "       01 R.\n"); }
  test::TempDir dir;
  CLexCBL lex;
};

TEST_F(WindowTitle, NamesJoinedAndPathsForTheHistory) {
  std::string a = File("a.cbl"), b = File("b.cbl"), d = File("d.cbl");
  lex.AddFile(test::NativePath(a));
  lex.AddFile(test::NativePath(b));
  lex.AddEditedCode("x", 1);
  // This source has both a path and a label: the title takes the file name d.cbl from the path,
  // the history takes the label.
  lex.AddFile(test::NativePath(d), "C:\\forms\\screen.smd", kSourceForm);
  RunNames names = DescribeRun(lex);
  EXPECT_EQ(names.title, "Rosk64 Free - a.cbl,b.cbl,(edit code),d.cbl -");
  // Typed code appears in the title but adds no path, so four sources give three paths.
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
  // The same file is added eight times; repeated names are neither merged in the title nor in the
  // paths.
  for (int i = 0; i < 8; ++i) lex.AddFile(test::NativePath(path));
  // Five names and four commas are 5 x 204 + 4 = 1024 characters, which is not yet over the limit.
  // The sixth brings 1229 and ends the list. The 3 and 2 in the sum below are the ellipsis and the
  // closing " -".
  RunNames names = DescribeRun(lex);
  // Six names (6 x 204 + 5 commas) pass 1024 characters; the list stops there.
  EXPECT_EQ(names.title.size(), std::string("Rosk64 Free - ").size() + 6 * 204 + 5 + 3 + 2);
  EXPECT_EQ(names.title.substr(names.title.size() - 5), "... -");
  // The paths stop together with the title, so the last two sources are missing from both.
  EXPECT_EQ(names.paths.size(), 6u);
}

TEST_F(WindowTitle, ATrailByteIsNoFolderSeparator) {
  // "表" is 0x95 0x5C in CP932; on disk the name is UTF-8.
#ifdef _WIN32
  GTEST_SKIP() << "file names on disk are UTF-8 only on POSIX";
#endif
  dir.Write(test::U8(u8"表.cbl"), "       01 R.\n");
  // The file was created under its UTF-8 name, while this path holds the CP932 bytes; FromCp932
  // must convert them for the file to be found.
  std::string path = dir.Path().string() + "/\x95\x5C.cbl";
  ASSERT_EQ(lex.AddFile(platform::FilePath::FromCp932(path)), 0);
  // If the byte 0x5C were taken for a separator, only ".cbl" would be left of the name.
  EXPECT_EQ(DescribeRun(lex).title, "Rosk64 Free - \x95\x5C.cbl -");
}

}  // namespace
}  // namespace rosk
