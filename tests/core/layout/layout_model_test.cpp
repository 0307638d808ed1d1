#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <thread>

#include "layout/colour_palette.h"
#include "values/field_value.h"
#include "layout/layout_model.h"
#include "support/analysis.h"
#include "support/layout_fakes.h"

namespace rosk {
namespace {

class LayoutModel : public ::testing::Test {
 protected:
  void Load(const std::vector<std::string>& lines) {
    analysis = test::Analyse(test::Cobol(lines));
    ASSERT_TRUE(analysis->result.ok);
    const RunTotals& t = analysis->Totals();
    model.Fill(analysis->Parser().Items(), t.HighestLevel, t.LowestLevel, &analysis->Parser().Origins());
  }
  // Names of the shown rows.
  std::string Shown() const {
    std::string out;
    for (std::int32_t n : rows.Nodes()) out += std::string(out.empty() ? "" : " ") + model.Node(n).Item->Descriptor.c_str();
    return out;
  }
  int Row(const std::string& name) const {
    for (int r = 0; r < rows.Count(); ++r)
      if (name == model.Node(rows.NodeOfRow(r)).Item->Descriptor) return r;
    return -1;
  }
  int NodeNamed(const std::string& name) const {
    for (int n = 0; n < model.NodeCount(); ++n)
      if (name == model.Node(n).Item->Descriptor) return n;
    return -1;
  }

  std::unique_ptr<test::Analysis> analysis;
  RowVector rows;
  test::FakeLayoutHost host;
  LayoutListModel model{rows, host};
};

TEST_F(LayoutModel, FillShowsTheTopLevel) {
  Load({"01 G.", "05 A PIC X.", "05 B PIC X.", "01 H.", "05 C PIC X."});
  EXPECT_EQ(model.NodeCount(), 5);
  EXPECT_EQ(model.Filled, 1);
  EXPECT_EQ(Shown(), "G H");
  EXPECT_EQ(model.ConnectorGlyph(0), 12) << "first node with a later sibling, collapsed group";
  EXPECT_EQ(model.ConnectorGlyph(3), 3) << "the last top node, collapsed group";
  EXPECT_EQ(model.Node(0).Indent, 0);
  EXPECT_EQ(model.Node(1).Indent, 1);
  EXPECT_EQ(model.Node(0).ChildCount, 2);
  EXPECT_EQ(model.Node(0).DescendantCount, 2);
  EXPECT_EQ(model.ExpandState(0), 2);
  model.Clear();
  EXPECT_EQ(model.Filled, 0);
  EXPECT_EQ(rows.Count(), 0);
}

TEST_F(LayoutModel, IndentCountsTheLevelsInUse) {
  Load({"01 R.", "05 G.", "10 H.", "15 A PIC X.", "05 B PIC X."});
  EXPECT_EQ(model.Node(NodeNamed("R")).Indent, 0);
  EXPECT_EQ(model.Node(NodeNamed("G")).Indent, 1);
  EXPECT_EQ(model.Node(NodeNamed("H")).Indent, 2);
  EXPECT_EQ(model.Node(NodeNamed("A")).Indent, 3);
  EXPECT_EQ(model.LevelCensus[5], 2);
}

// Condition names are rows under the entry they belong to; a 66 is a child
// of its record; a 77 stands on top.
TEST_F(LayoutModel, EntriesWithoutStorageInTheTree) {
  Load({"77 COUNTER PIC 9.", "88 NONE VALUE 0.", "01 R.", "05 G.", "88 G-BLANK VALUE SPACES.", "10 A PIC X.",
        "88 A-ON VALUE 'Y'.", "88 A-OFF VALUE 'N' 'n'.", "10 B PIC X.", "05 C PIC X.", "66 AC RENAMES A THRU C."});
  EXPECT_EQ(analysis->Findings(), std::vector<std::string>{});
  std::vector<std::uint32_t> levels;
  TreeLevels(analysis->Parser().Items(), levels);
  EXPECT_EQ(levels, (std::vector<std::uint32_t>{1, 2, 1, 5, 10, 10, 11, 11, 10, 5, 5}));
  EXPECT_EQ(Shown(), "COUNTER R");
  EXPECT_EQ(model.ExpandState(0), 2) << "the 77 opens onto its condition name";
  model.ExpandAll(Row("R"));
  model.Expand(Row("COUNTER"), false);
  EXPECT_EQ(Shown(), "COUNTER NONE R G G-BLANK A A-ON A-OFF B C AC");
  EXPECT_EQ(model.Node(NodeNamed("A")).ChildCount, 2);
  EXPECT_EQ(model.Node(NodeNamed("G")).ChildCount, 3);
  EXPECT_EQ(model.Node(NodeNamed("R")).ChildCount, 3);
  const struct {
    const char* name;
    int indent;
    const char* type;
  } want[] = {{"COUNTER", 0, "9"}, {"NONE", 1, "VALUE 0"}, {"G-BLANK", 2, ""}, {"A", 2, "X"},
              {"A-ON", 3, "VALUE Y"}, {"A-OFF", 3, "VALUE N, n"}, {"AC", 1, "RENAMES A THRU C"}};
  for (const auto& w : want) {
    const int n = NodeNamed(w.name);
    EXPECT_EQ(model.Node(n).Indent, w.indent) << w.name;
    char text[64];
    model.CellText(n, 2, text, sizeof text);
    EXPECT_STREQ(text, w.type) << w.name;
  }
  EXPECT_EQ(model.IconOf(NodeNamed("A")), kIconCharacter) << "an item with condition names keeps its own icon";
}

TEST_F(LayoutModel, FirstItemAboveTheLowestLevel) {
  Load({"05 A PIC X.", "01 R.", "05 B PIC X."});
  EXPECT_EQ(host.traces, (std::vector<std::string>{
                             "先頭項目よりも小さいﾚﾍﾞﾙ定義の項目があります...ｿｰｽを直さないと展開表示がおかしくなります..."}));
  EXPECT_EQ(model.TopLevel, 5u);
  EXPECT_EQ(Shown(), "A R B");
}

TEST_F(LayoutModel, GroupWithoutSubordinatesExpandsNothing) {
  Load({"01 R.", "05 EMPTY.", "05 A PIC X."});
  model.Expand(0, false);
  const int row = Row("EMPTY");
  EXPECT_EQ(model.Node(NodeNamed("EMPTY")).ChildCount, 0);
  EXPECT_EQ(model.ExpandState(row), -1);
  EXPECT_EQ(model.ConnectorGlyph(NodeNamed("EMPTY")), 6) << "a plus box all the same";
  EXPECT_EQ(model.Expand(row, false), 0);
  EXPECT_EQ(model.Node(NodeNamed("EMPTY")).Expanded, 0);
}

TEST_F(LayoutModel, ExpandCollapseAndTheRowsAround) {
  Load({"01 R.", "05 G.", "10 A PIC X.", "10 H.", "15 B PIC X.", "05 C PIC X."});
  EXPECT_EQ(model.Expand(0, true), 5) << "nodes walked";
  EXPECT_EQ(Shown(), "R G C");
  EXPECT_EQ(host.steps, 2);
  EXPECT_EQ(model.Expand(0, true), 0) << "already expanded";
  EXPECT_EQ(rows.SelectedRow(), 1) << "advance selects the next row";
  EXPECT_EQ(model.Toggle(Row("C")), 0) << "not a group";
  model.Expand(Row("G"), false);
  model.Expand(Row("H"), false);
  EXPECT_EQ(Shown(), "R G A H B C");
  EXPECT_EQ(model.ExpandState(Row("H")), 1);

  EXPECT_EQ(model.Collapse(Row("A")), 0);
  EXPECT_EQ(rows.SelectedRow(), Row("G")) << "collapse on a non-group selects the previous row";
  EXPECT_EQ(model.Collapse(0), 5);
  EXPECT_EQ(Shown(), "R");
  EXPECT_EQ(model.Node(NodeNamed("G")).Expanded, 0);
  EXPECT_EQ(model.Node(NodeNamed("H")).Expanded, 0);
  rows.Select(0);
  EXPECT_EQ(model.Collapse(0), 0);
  EXPECT_EQ(rows.SelectedRow(), 0) << "nothing above the first row";
  model.Expand(0, false);
  EXPECT_EQ(Shown(), "R G C") << "the subgroups come back collapsed";
}

TEST_F(LayoutModel, ManyDescendantsWarn) {
  std::vector<std::string> lines = {"01 R.", "05 T OCCURS 1000 PIC X.", "01 S.", "05 U OCCURS 1001 PIC X."};
  Load(lines);
  EXPECT_EQ(model.Node(NodeNamed("R")).DescendantCount, 1000);
  EXPECT_EQ(model.Node(NodeNamed("S")).DescendantCount, 1001);
  model.Expand(Row("R"), false);
  EXPECT_TRUE(host.traces.empty());
  model.Expand(Row("S"), false);
  EXPECT_EQ(host.traces, (std::vector<std::string>{"[S] ﾉｰﾄﾞｺﾞｳｹｲ 1000 Over!! Σ(ﾟДﾟ;)"}));
  EXPECT_EQ(rows.Count(), 2003);

  model.Collapse(Row("S"));
  host.traces.clear();
  host.answer = false;
  EXPECT_EQ(model.ExpandAll(Row("S")), 0);
  EXPECT_EQ(host.questions, (std::vector<std::string>{"展開するにはかなり時間がかかりそうです\n続行しますか？"}));
  EXPECT_EQ(model.Node(NodeNamed("S")).Expanded, 0);
  EXPECT_TRUE(host.ranges.empty()) << "no bar before the answer";
  host.answer = true;
  host.steps = 0;
  model.ExpandAll(Row("S"));
  EXPECT_EQ(host.traces.front(), "ι(´Д｀υ) ｲｿｶﾞｼｲ...");
  EXPECT_EQ(model.Node(NodeNamed("S")).Expanded, 1);
  EXPECT_EQ(host.ranges, std::vector<int>{1001});
  EXPECT_EQ(host.steps, 1001) << "one step a row";
  EXPECT_FALSE(host.shown);
}

TEST_F(LayoutModel, ExpandAllOpensTheWholeSubtree) {
  Load({"01 R.", "05 G.", "10 H.", "15 A PIC X.", "05 K.", "10 B PIC X.", "01 S.", "05 C PIC X."});
  int reached = model.ExpandAll(0);
  EXPECT_EQ(Shown(), "R G H A K B S");
  EXPECT_EQ(reached, Row("B"));
}

TEST_F(LayoutModel, ExpandToLevelStopsBelowTheLevel) {
  Load({"01 R.", "03 G.", "05 H.", "07 A PIC X.", "03 B PIC X."});
  EXPECT_GT(model.ExpandToLevel(5), 0);
  EXPECT_EQ(Shown(), "R G H B");
  EXPECT_EQ(model.Node(NodeNamed("H")).Expanded, 0);
  EXPECT_EQ(host.traces, (std::vector<std::string>{"レコード展開開始", "[01 R]の展開中...", "[03 G]の展開中...",
                                                   "レコード展開"}));
  EXPECT_FALSE(host.shown);
}

TEST_F(LayoutModel, RevealOpensTheAncestorsAndSelects) {
  Load({"01 R.", "05 G.", "10 H.", "15 DEEP PIC X.", "05 C PIC X."});
  model.RevealNode(NodeNamed("DEEP"));
  EXPECT_EQ(Shown(), "R G H DEEP C");
  EXPECT_EQ(rows.SelectedRow(), Row("DEEP"));
  model.RevealNode(NodeNamed("C"));
  EXPECT_EQ(rows.SelectedRow(), Row("C"));
}

TEST_F(LayoutModel, ConnectorGlyphs) {
  Load({"01 R.", "05 G.", "10 A PIC X.", "10 B PIC X.", "05 C PIC X.", "05 D PIC X."});
  model.Expand(0, false);
  model.Expand(Row("G"), false);
  struct Want {
    const char* name;
    int glyph;
  };
  for (Want w : {Want{"R", 14}, {"G", 5}, {"A", 4}, {"B", 1}, {"C", 4}, {"D", 1}})
    EXPECT_EQ(model.ConnectorGlyph(NodeNamed(w.name)), w.glyph) << w.name;
  EXPECT_EQ(model.AncestorLines(NodeNamed("A")), (std::vector<int>{1})) << "G has a later sibling";
  EXPECT_EQ(model.AncestorLines(NodeNamed("C")), (std::vector<int>{}));

  Load({"01 ONLY PIC X."});
  EXPECT_EQ(model.ConnectorGlyph(0), 13);
}

// The tree lines as a walk over the nodes finds them, row by row: the first
// later node not deeper than the node (or than the ancestor, looking from the
// row on) decides whether a line goes on below.
int WalkedConnector(const LayoutListModel& m, int n) {
  const int count = m.NodeCount();
  if (count == 1) return 13;
  if (n == count - 1) return 1;
  const auto level = [&](int k) { return m.Node(k).Item->Level; };
  int base = 1;
  if (n == 0) {
    base = 13;
    for (int k = 1; k < count; ++k)
      if (level(k) == level(0)) base = 10;
  } else {
    for (int k = n + 1; k < count; ++k)
      if (level(k) <= level(n)) {
        base = level(k) == level(n) ? 4 : 1;
        break;
      }
  }
  // Groups open, and so does any node with a deeper one after it: an
  // elementary item with condition names (or, in a faulty source, subordinates).
  if (m.Node(n).Item->IsGroup || (n + 1 < count && level(n + 1) > level(n))) base += m.Node(n).Expanded ? 1 : 2;
  return base;
}

std::vector<int> WalkedLines(const LayoutListModel& m, int n) {
  std::vector<int> lines;
  if (m.Node(n).Indent <= 0) return lines;
  for (int a = m.Node(n).Item->StructLevel; a >= 0; a = m.Node(a).Item->StructLevel)
    for (int k = n; k < m.NodeCount(); ++k)
      if (m.Node(k).Item->Level <= m.Node(a).Item->Level) {
        if (m.Node(k).Item->Level == m.Node(a).Item->Level) lines.push_back(m.Node(a).Indent);
        break;
      }
  return lines;
}

// Records of nested groups with a fixed pseudo-random shape, an item at a
// level below its record's first, and an elementary item followed by a
// deeper one (a source the compiler would refuse, drawn all the same).
std::vector<std::string> ShapedRecords(unsigned seed, int records) {
  std::vector<std::string> lines;
  const auto next = [&seed](unsigned range) {
    seed = seed * 1103515245u + 12345u;
    return (seed >> 16) % range;
  };
  const char* const levels[] = {"05", "10", "15", "20"};
  for (int record = 0; record < records; ++record) {
    lines.push_back("01 R" + std::to_string(record) + ".");
    int depth = 0;  // index into levels of the next entry
    for (int i = 0; i < 40; ++i) {
      const std::string name = " I" + std::to_string(record) + "-" + std::to_string(i);
      const bool group = depth < 3 && next(3) == 0;
      lines.push_back(levels[depth] + name + (group ? "." : next(4) == 0 ? " PIC X OCCURS 3." : " PIC X."));
      if (group)
        ++depth;
      else if (depth > 0 && next(3) == 0)
        depth = static_cast<int>(next(static_cast<unsigned>(depth) + 1));
    }
  }
  lines.insert(lines.end(), {"01 M.", "05 G.", "05 E PIC X.", "10 D PIC X.", "01 N PIC X."});
  return lines;
}

TEST_F(LayoutModel, TreeLinesMatchAWalkOverTheNodes) {
  const std::vector<std::string> lines = ShapedRecords(12345, 6);
  Load(lines);
  ASSERT_GT(model.NodeCount(), 200);
  model.ExpandAll(0);
  for (int n = 0; n < model.NodeCount(); ++n) {
    EXPECT_EQ(model.ConnectorGlyph(n), WalkedConnector(model, n)) << model.Node(n).Item->Descriptor;
    EXPECT_EQ(model.AncestorLines(n), WalkedLines(model, n)) << model.Node(n).Item->Descriptor;
  }
}

// Expansion as the rows are walked one by one: a group's children are the
// nodes at the level of the node after it, counted up to its ChildCount,
// each inserted below the one before; 全て展開 expands row after row down
// the subtree; the record expansion expands the shown groups in node order.
class RowWalk {
 public:
  RowWalk(const LayoutListModel& m, const ItemList& items, const std::vector<std::int32_t>& shown) : rows(shown) {
    TreeLevels(items, levels_);
    for (int n = 0; n < m.NodeCount(); ++n) {
      group_.push_back(m.IsGroupNode(n));
      childCount_.push_back(m.Node(n).ChildCount);
      expanded.push_back(m.Node(n).Expanded != 0);
    }
  }
  void Expand(int row) {
    const int n = rows[static_cast<std::size_t>(row)];
    const int count = static_cast<int>(levels_.size());
    if (!group_[n] || expanded[n] || n == count - 1) return;
    const std::uint32_t d = levels_[n + 1];
    int inserted = 0;
    int walked = 0;
    for (int k = n + 1; k < count && inserted < childCount_[n]; ++k, ++walked)
      if (levels_[k] == d) rows.insert(rows.begin() + row + 1 + inserted++, k);
    if (walked > 0) expanded[n] = true;
  }
  int ExpandAll(int row) {
    const std::uint32_t level = levels_[rows[static_cast<std::size_t>(row)]];
    for (;;) {
      Expand(row);
      if (row + 1 >= static_cast<int>(rows.size()) || levels_[rows[row + 1]] <= level) return row;
      ++row;
    }
  }
  void ExpandToLevel(std::uint32_t level) {
    for (int k = 0; k < static_cast<int>(levels_.size()); ++k) {
      if (!group_[k] || levels_[k] >= level || expanded[k]) continue;
      const auto at = std::find(rows.begin(), rows.end(), k);
      if (at != rows.end()) Expand(static_cast<int>(at - rows.begin()));
    }
  }

  std::vector<std::int32_t> rows;
  std::vector<bool> expanded;

 private:
  std::vector<std::uint32_t> levels_;
  std::vector<bool> group_;
  std::vector<int> childCount_;
};

std::vector<bool> ExpandedFlags(const LayoutListModel& m) {
  std::vector<bool> flags;
  for (int n = 0; n < m.NodeCount(); ++n) flags.push_back(m.Node(n).Expanded != 0);
  return flags;
}

// The expansions work out their rows first and change the list once; what
// they show must be what expanding row by row shows, on every shape.
TEST_F(LayoutModel, BatchedExpansionsShowWhatRowByRowExpansionShows) {
  const std::vector<std::string> lines = ShapedRecords(777, 8);
  Load(lines);
  // Some groups are open beforehand, one of them inside a closed record.
  model.Expand(Row("R1"), false);
  for (int r = Row("R1") + 1; r < rows.Count() && r < Row("R2"); r += 2) model.Expand(r, false);
  model.Expand(Row("R3"), false);
  model.Collapse(Row("R3"));
  model.Expand(Row("M"), false);
  for (const char* top : {"R0", "R1", "R3", "R5", "M", "R7", "N"}) {
    ASSERT_GE(Row(top), 0) << top;
    RowWalk walk(model, analysis->Parser().Items(), rows.Nodes());
    const int want = walk.ExpandAll(Row(top));
    EXPECT_EQ(model.ExpandAll(Row(top)), want) << top;
    EXPECT_EQ(rows.Nodes(), walk.rows) << top;
    EXPECT_EQ(ExpandedFlags(model), walk.expanded) << top;
  }
  for (std::uint32_t level : {2u, 5u, 10u, 15u, 99u}) {
    Load(lines);
    model.Expand(Row("R2"), false);
    RowWalk walk(model, analysis->Parser().Items(), rows.Nodes());
    walk.ExpandToLevel(level);
    model.ExpandToLevel(level);
    EXPECT_EQ(rows.Nodes(), walk.rows) << "to level " << level;
    EXPECT_EQ(ExpandedFlags(model), walk.expanded) << "to level " << level;
  }
}

// Esc between two bunches of rows: the rows reached stay, the rest of the
// subtree as it was; the layout is not left cancelled.
TEST_F(LayoutModel, ExpandAllStopsWhenTheHostSaysSo) {
  Load({"01 R.", "05 A OCCURS 3000.", "10 B PIC X.", "10 C PIC X."});
  host.stopAtPulse = 1;
  const int reached = model.ExpandAll(0);
  EXPECT_EQ(reached, kPulseRows);
  EXPECT_EQ(host.traces.back(), "Σ(ﾟДﾟ;) ﾁｭｳｼ!?");
  EXPECT_EQ(model.CancelRequested, 0);
  // Every A stays a row; those reached before the stop but the last are open.
  const int opened = (kPulseRows - 1) / 3;
  EXPECT_EQ(rows.Count(), 1 + 3000 + 2 * opened);
  EXPECT_EQ(model.ExpandState(Row("A") + 3 * opened - 3), 1);
  EXPECT_EQ(model.ExpandState(static_cast<int>(rows.Count()) - 1), 2);
  host.stopAtPulse = 0;
  model.ExpandAll(0);
  EXPECT_EQ(rows.Count(), 1 + 3 * 3000);
}

// A record of many sibling groups: the whole record opens in one change of
// the rows whichever way it is opened.
TEST_F(LayoutModel, ExpansionsOfAWideRecordChangeTheRowsOnce) {
  struct CountingRows : RowVector {
    void InsertRows(int position, const std::int32_t* nodes, int count) override {
      ++changes;
      RowVector::InsertRows(position, nodes, count);
    }
    void ReplaceRows(int position, int oldCount, const std::int32_t* nodes, int count) override {
      ++changes;
      RowVector::ReplaceRows(position, oldCount, nodes, count);
    }
    int changes = 0;
  };
  analysis = test::Analyse(test::Cobol({"01 R.", "05 G OCCURS 5000.", "10 F PIC X.", "10 H PIC X."}));
  ASSERT_TRUE(analysis->result.ok);
  const RunTotals& t = analysis->Totals();
  for (bool byLevel : {false, true}) {
    CountingRows counted;
    LayoutListModel wide(counted, host);
    wide.Fill(analysis->Parser().Items(), t.HighestLevel, t.LowestLevel);
    counted.changes = 0;
    if (byLevel)
      wide.ExpandToLevel(10);
    else
      wide.ExpandAll(0);
    EXPECT_EQ(counted.Count(), 1 + 3 * 5000) << byLevel;
    EXPECT_EQ(counted.changes, 1) << byLevel;
  }
}

TEST(RowVectorReplace, MovesTheSelectionWithItsRow) {
  const struct {
    int selected, position, oldCount, count, want;
  } cases[] = {
      {1, 2, 2, 5, 1},   // above the change
      {5, 2, 2, 5, 8},   // below: moved by the rows added
      {5, 2, 2, 0, 3},   // below: moved by the rows removed
      {3, 2, 2, 5, -1},  // among the rows replaced: gone
  };
  for (const auto& c : cases) {
    RowVector rows;
    const std::vector<std::int32_t> start = {0, 1, 2, 3, 4, 5, 6};
    rows.InsertRows(0, start.data(), 7);
    rows.Select(c.selected);
    const std::vector<std::int32_t> fresh = {20, 21, 22, 23, 24};
    rows.ReplaceRows(c.position, c.oldCount, fresh.data(), c.count);
    EXPECT_EQ(rows.Count(), 7 - c.oldCount + c.count);
    EXPECT_EQ(rows.SelectedRow(), c.want) << c.selected << " " << c.position;
    EXPECT_EQ(rows.NodeOfRow(c.position - 1), c.position - 1);
    EXPECT_EQ(rows.NodeOfRow(c.position + c.count), c.position + c.oldCount);
  }
}

// Items with a usage and no PICTURE are elementary numbers: the compressed
// numeric icon and right-aligned values, never the folder of a group.
TEST_F(LayoutModel, UsagesWithoutPictureAreNumbers) {
  Load({"01 R.", "05 F1 COMP-1.", "05 F2 USAGE COMP-2.", "05 P POINTER.", "05 B BINARY-LONG UNSIGNED.",
        "05 FS FLOAT-SHORT.", "05 I INDEX.", "05 T PIC X(3).", "05 G.", "10 N PIC 9."});
  model.ExpandAll(0);
  for (const char* name : {"F1", "F2", "P", "B", "FS", "I"}) {
    ASSERT_GE(model.RowOfNode(NodeNamed(name)), 0) << name;
    const int n = NodeNamed(name);
    EXPECT_EQ(model.Node(n).Item->IsGroup, 0) << name;
    EXPECT_EQ(model.IconOf(n), kIconCompressed) << name;
    EXPECT_TRUE(AlignsValueRight(*model.Node(n).Item)) << name;
    EXPECT_EQ(model.ExpandState(model.RowOfNode(n)), 0) << name;
  }
  EXPECT_FALSE(AlignsValueRight(*model.Node(NodeNamed("T")).Item));
  EXPECT_FALSE(AlignsValueRight(*model.Node(NodeNamed("G")).Item));
  EXPECT_TRUE(AlignsValueRight(*model.Node(NodeNamed("N")).Item));
  EXPECT_TRUE(analysis->Findings().empty());
}

TEST_F(LayoutModel, KindColoursIconsAndCells) {
  Load({"01 R.", "05 A PIC X(4).", "05 T REDEFINES A OCCURS 2.", "10 N PIC S9(3) COMP-3.", "05 K PIC N(2).",
        "05 Z PIC 9 BOGUS.", "05 S PIC S9."});
  const LayoutColours& c = model.Colors;
  const int t = NodeNamed("T");
  EXPECT_EQ(model.KindColour(t), c.StructColor | c.OccursColor | c.RedefinesColor);
  EXPECT_EQ(model.Colours(t).text, c.StructColor | c.OccursColor | c.RedefinesColor);
  EXPECT_EQ(model.Colours(t).background, c.BackColor);
  // OCCURS, REDEFINES and compressed OR to the supplied grey with these
  // colours: the compressed kind's own colour shows instead.
  ASSERT_EQ(c.OccursColor | c.RedefinesColor | c.BinaryColor, c.SupplementationColor);
  EXPECT_EQ(model.KindColour(NodeNamed("N")), c.BinaryColor);
  EXPECT_EQ(model.KindColour(NodeNamed("Z")), c.SupplementationColor);
  EXPECT_EQ(model.KindColour(NodeNamed("A")), 0u);
  EXPECT_EQ(model.Colours(NodeNamed("A")).text, c.ForeColor);
  model.Colors.UseBackGroundColor = 1;
  EXPECT_NE(model.Colours(t).background, c.BackColor) << "a tint of the kind colour";
  EXPECT_EQ(model.Colours(t).text, c.ForeColor);

  EXPECT_EQ(model.IconOf(t), kIconGroupClosed);
  EXPECT_EQ(model.IconOf(NodeNamed("A")), kIconCharacter);
  EXPECT_EQ(model.IconOf(NodeNamed("N")), kIconCompressed);
  EXPECT_EQ(model.IconOf(NodeNamed("K")), kIconDoubleByte);
  EXPECT_EQ(model.IconOf(NodeNamed("Z")), kIconUnsigned);
  EXPECT_EQ(model.IconOf(NodeNamed("S")), kIconSigned);

  char text[64];
  model.CellText(NodeNamed("N"), 0, text, sizeof text);
  EXPECT_STREQ(text, "10");
  model.CellText(NodeNamed("N"), 2, text, sizeof text);
  EXPECT_STREQ(text, "S9(3)");
  model.CellText(NodeNamed("K"), 3, text, sizeof text);
  EXPECT_STREQ(text, "4 Byte");
  model.CellText(NodeNamed("Z"), 4, text, sizeof text);
  EXPECT_STREQ(text, "8 Byte");
  EXPECT_TRUE(model.HitsRow(0, NodeNamed("N"), 2 * 18 + 5, 18, 900));
  EXPECT_FALSE(model.HitsRow(0, NodeNamed("N"), 3 * 18 + 1, 18, 900));
  EXPECT_TRUE(model.HitsRow(1, NodeNamed("N"), 500, 18, 900));
  EXPECT_FALSE(model.HitsRow(2, NodeNamed("N"), 500, 18, 900));
}

// Occurrences after the first read apart in the name column: CUST-PHONE(2),
// and every subscript of a nested one; the first keeps the written name.
TEST_F(LayoutModel, OccurrencesShowTheirSubscripts) {
  Load({"01 R.", "05 P OCCURS 2.", "10 Q OCCURS 3 PIC X.", "10 K PIC 9.", "05 Z PIC X."});
  std::vector<std::string> names;
  char text[64];
  for (int n = 0; n < model.NodeCount(); ++n) {
    model.CellText(n, 1, text, sizeof text);
    names.push_back(text);
  }
  EXPECT_EQ(names, (std::vector<std::string>{"R", "P", "Q", "Q(1,2)", "Q(1,3)", "K", "P(2)", "Q(2,1)", "Q(2,2)",
                                             "Q(2,3)", "K(2)", "Z"}));
  EXPECT_EQ(model.Subscripts(NodeNamed("Q")), (std::vector<int>{1, 1}));
  EXPECT_TRUE(model.Subscripts(NodeNamed("Z")).empty());
  EXPECT_EQ(model.NameWithSubscripts(9), "Q(2,3)");
  // Without the origins the names are as written.
  RowVector plain;
  test::FakeLayoutHost quiet;
  LayoutListModel bare{plain, quiet};
  bare.Fill(analysis->Parser().Items(), analysis->Totals().HighestLevel, analysis->Totals().LowestLevel);
  bare.CellText(3, 1, text, sizeof text);
  EXPECT_STREQ(text, "Q");
}

// The rows of entries with findings are marked, every occurrence of them;
// a place finds the first node of its entry.
TEST_F(LayoutModel, FindingsMarkTheirRows) {
  Load({"01 R.", "05 A PIC X.", "05 T OCCURS 2.", "10 N PIC X BOGUS.", "05 B PIC X."});
  const std::vector<SourcePlace> places = analysis->driver.FindingPlaces();
  ASSERT_FALSE(places.empty());
  model.MarkFindings(places);
  std::vector<int> marked;
  for (int n = 0; n < model.NodeCount(); ++n)
    if (model.HasFinding(n)) marked.push_back(n);
  EXPECT_EQ(marked, (std::vector<int>{3, 5})) << "both occurrences of N";
  EXPECT_EQ(model.NodeAt(places.front()), 3);
  EXPECT_EQ(model.NodeAt(SourcePlace{0, 99, -1}), -1);
  model.Clear();
  EXPECT_FALSE(model.HasFinding(3));
}

// With the background mode on, every palette colour as a kind colour leaves
// the text readable on the default colours (contrast 4.5 or more), and no
// mix of kinds takes the colour of a kind the item is not.
TEST(RowColours, BackgroundTintsStayReadableAndKindsStayDistinct) {
  LayoutColours colours;
  colours.UseBackGroundColor = 1;
  for (const layout::NamedColour& c : layout::kPalette) {
    colours.StructColor = c.colour;
    const RowColours row = RowColoursOf(RowKinds{true}, colours);
    EXPECT_GE(ContrastRatio(row.text, row.background), 4.5) << c.name;
  }
  // A dark custom background tint: the text turns light.
  LayoutColours dark;
  dark.UseBackGroundColor = 1;
  dark.BackColor = 0x202020;
  dark.StructColor = 0x400000;
  const RowColours onDark = RowColoursOf(RowKinds{true}, dark);
  EXPECT_GE(ContrastRatio(onDark.text, onDark.background), 4.5);

  const LayoutColours defaults;
  const std::uint32_t kinds[] = {defaults.StructColor, defaults.OccursColor, defaults.RedefinesColor,
                                 defaults.BinaryColor, defaults.SupplementationColor};
  for (int mask = 1; mask < 16; ++mask) {
    const RowKinds k{(mask & 1) != 0, (mask & 2) != 0, (mask & 4) != 0, (mask & 8) != 0, false};
    const bool has[] = {k.group, k.occurs, k.redefines, k.binary, false};
    const std::uint32_t shown = KindColourOf(k, defaults);
    for (int j = 0; j < 5; ++j) {
      if (!has[j]) {
        EXPECT_NE(shown, kinds[j]) << "kinds " << mask << " look like kind " << j;
      }
    }
  }
  EXPECT_EQ(KindColourOf(RowKinds{false, true, false, true, false}, defaults), defaults.BinaryColor)
      << "packed in an OCCURS is no supplied item";
  EXPECT_EQ(KindColourOf(RowKinds{false, true, false, true, true}, defaults), defaults.SupplementationColor);
}

// DescendantCount against its definition, on a layout with every shape.
TEST_F(LayoutModel, DescendantCountsMatchTheirDefinition) {
  Load({"01 R.", "05 G1.", "10 A PIC X.", "10 G2.", "15 B PIC X.", "15 G3.", "20 C PIC X.", "10 D PIC X.",
        "05 G4 OCCURS 3.", "10 E PIC X.", "10 F PIC X.", "05 Z PIC X."});
  for (int j = 0; j < model.NodeCount(); ++j) {
    if (!model.Node(j).Item->IsGroup) continue;
    int expected = 0;
    for (int k = j + 1; k < model.NodeCount() && model.Node(k).Item->Level > model.Node(j).Item->Level; ++k) ++expected;
    EXPECT_EQ(model.Node(j).DescendantCount, expected) << model.Node(j).Item->Descriptor << " at " << j;
  }
}

// The close of the window raises the flag on the interface thread while the
// worker expands: the expansion stops, and so does every later one until the
// next layout comes.
TEST(CancelThreads, AnExpansionStopsWhenAnotherThreadCancels) {
  auto analysis = test::Analyse(test::Cobol({"01 R.", "05 A OCCURS 50.", "10 B OCCURS 20 PIC X."}));
  ASSERT_TRUE(analysis->result.ok);
  struct StallingHost : test::FakeLayoutHost {
    void ProgressStep() override {
      ++steps;
      if (steps == 1) {
        reached = true;
        while (!raised.load()) std::this_thread::yield();
      }
    }
    std::atomic<bool> reached{false};
    std::atomic<bool> raised{false};
  } host;
  RowVector rows;
  LayoutListModel model(rows, host);
  const RunTotals& t = analysis->Totals();
  model.Fill(analysis->Parser().Items(), t.HighestLevel, t.LowestLevel);
  std::thread closing([&] {
    while (!host.reached.load()) std::this_thread::yield();
    model.CancelRequested = 1;
    host.raised = true;
  });
  model.ExpandToLevel(99);
  closing.join();
  EXPECT_EQ(host.steps, 1);
  EXPECT_EQ(rows.Count(), 2) << "the child found before the cancel, nothing after";
  EXPECT_NE(std::find(host.traces.begin(), host.traces.end(), "Σ(ﾟДﾟ;) ﾁｭｳｼ!?"), host.traces.end());
  EXPECT_NE(std::find(host.traces.begin(), host.traces.end(), "中断しました"), host.traces.end());
  EXPECT_EQ(model.ExpandAll(1), 1) << "the layout stays cancelled";
  EXPECT_EQ(rows.Count(), 2);

  model.Clear();
  model.Fill(analysis->Parser().Items(), t.HighestLevel, t.LowestLevel);
  model.ExpandToLevel(99);
  EXPECT_EQ(rows.Count(), 1 + 50 * 21) << "a new layout expands again";
}

// A close that comes before the worker fills the list: the fill stops and
// shows nothing, and the next layout fills again.
TEST(CancelThreads, AFillOfACancelledLayoutShowsNothing) {
  auto analysis = test::Analyse(test::Cobol({"01 R.", "05 A OCCURS 50.", "10 B OCCURS 20 PIC X."}));
  ASSERT_TRUE(analysis->result.ok);
  test::FakeLayoutHost host;
  RowVector rows;
  LayoutListModel model(rows, host);
  const RunTotals& t = analysis->Totals();
  model.CancelRequested = 1;
  EXPECT_EQ(model.Fill(analysis->Parser().Items(), t.HighestLevel, t.LowestLevel), 0);
  EXPECT_EQ(model.NodeCount(), 0);
  EXPECT_EQ(rows.Count(), 0);
  EXPECT_EQ(model.Filled, 0);
  model.Clear();
  EXPECT_EQ(model.Fill(analysis->Parser().Items(), t.HighestLevel, t.LowestLevel), 1 + 50 * 21);
  EXPECT_EQ(rows.Count(), 1);
}

}  // namespace
}  // namespace rosk
