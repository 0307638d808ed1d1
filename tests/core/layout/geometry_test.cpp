/*
 * Checks pixel arithmetic with literal numbers and no window: where status bar parts end, where a
 * docked pane and its inner window lie, how far a splitter can be dragged, and what is left for
 * the list. The status bar cases run from one table through a single parameterised test; the
 * others call the geometry functions directly. Rectangles are written as left, top, right, bottom.
 */
#include <gtest/gtest.h>

#include <vector>

#include "shell/shell_layout.h"
#include "layout/splitter_geometry.h"
#include "layout/status_parts.h"

namespace rosk::layout {
namespace {

struct PartsCase {
  const char* name;
  int usable;
  std::vector<int> percents;
  std::vector<int> fixed;
  std::vector<int> edges;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of the
// struct; failures then show the case name.
void PrintTo(const PartsCase& c, std::ostream* os) { *os << c.name; }

class StatusParts : public ::testing::TestWithParam<PartsCase> {};

TEST_P(StatusParts, EndAt) {
  const PartsCase& c = GetParam();
  EXPECT_EQ(StatusPartEdges(c.usable, c.percents, c.fixed), c.edges);
}

// Edges are running sums of widths, each rounded down: 40% of 999 gives 399 and 20% gives 199,
// hence 399, 598, 797. The last edge is the full width whatever the sum. A nonzero fixed width
// replaces the percentage, and the others share what remains: 1100 - 100 = 1000, so 20% is 200. An
// empty fixed list is accepted too.
const PartsCase kPartsCases[] = {
    {"main_window_1000", 1000, {40, 20, 20, 20}, {0, 0, 0, 0}, {400, 600, 800, 1000}},
    {"main_window_truncates", 999, {40, 20, 20, 20}, {0, 0, 0, 0}, {399, 598, 797, 999}},
    {"editor_parts", 500, {80, 10, 5, 5}, {0, 0, 0, 0}, {400, 450, 475, 500}},
    {"fixed_part_leaves_the_rest_to_the_others", 1100, {40, 20, 20, 20}, {100, 0, 0, 0}, {100, 300, 500, 1100}},
    {"zero_width", 0, {40, 20, 20, 20}, {}, {0, 0, 0, 0}},
};

// GoogleTest requires these names to be unique and made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Bars, StatusParts, ::testing::ValuesIn(kPartsCases),
                         [](const auto& tc) { return std::string(tc.param.name); });

// The unequal margins expose a swapped side: the right limit is 800 - 3 = 797 and the bottom limit
// 600 - 25 = 575, so a bottom pane of 170 starts at 405.
TEST(SplitterGeometry, DocksOnEachSideBetweenTheMargins) {
  const Margins m{1, 40, 3, 25};
  EXPECT_EQ(DockRect(kDockLeft, 800, 600, m, 100), (Rect{1, 40, 101, 575}));
  EXPECT_EQ(DockRect(kDockTop, 800, 600, m, 100), (Rect{1, 40, 797, 140}));
  EXPECT_EQ(DockRect(kDockRight, 800, 600, m, 100), (Rect{697, 40, 797, 575}));
  EXPECT_EQ(DockRect(kDockBottom, 800, 600, m, 170), (Rect{1, 405, 797, 575}));
}

// Five pixels stay uncovered on the side facing away from the docked edge.
TEST(SplitterGeometry, InnerWindowLeavesTheEdgeFree) {
  EXPECT_EQ(InnerRect(kDockBottom, 800, 170), (Rect{0, 5, 800, 170}));
  EXPECT_EQ(InnerRect(kDockTop, 800, 170), (Rect{0, 0, 800, 165}));
  EXPECT_EQ(InnerRect(kDockLeft, 200, 500), (Rect{0, 0, 195, 500}));
  EXPECT_EQ(InnerRect(kDockRight, 200, 500), (Rect{5, 0, 200, 500}));
}

TEST(SplitterGeometry, DragStopsFourBelowTheTopMarginAndEightAboveTheBottom) {
  // Client area at (4, 30) in window coordinates, 800 x 600; rebar 40, status bar 25.
  const Margins m{0, 40, 0, 25};
  // Top is 30 + 40 + 4 = 74 and bottom 630 - 25 - 8 = 597; the sides keep the same gaps of 4 and
  // 8.
  const Rect limits = DragLimits(Rect{4, 30, 804, 630}, m);
  EXPECT_EQ(limits, (Rect{8, 74, 796, 597}));
  EXPECT_EQ(ClampTrack(kDockBottom, -500, limits), 74);
  EXPECT_EQ(ClampTrack(kDockBottom, 5000, limits), 597);
  EXPECT_EQ(ClampTrack(kDockBottom, 300, limits), 300);
  EXPECT_EQ(ClampTrack(kDockLeft, -1, limits), 8);
}

TEST(SplitterGeometry, DragMovesOnlyTheInnerEdge) {
  const Rect pane{0, 405, 800, 575};
  EXPECT_EQ(PaneAfterDrag(kDockBottom, pane, 300), (Rect{0, 300, 800, 575}));
  // Dragging past the fixed edge gives a pane of zero height, not an inverted one.
  EXPECT_EQ(PaneAfterDrag(kDockBottom, pane, 900), (Rect{0, 575, 800, 575}));
  EXPECT_EQ(PaneAfterDrag(kDockLeft, Rect{0, 40, 150, 575}, 220), (Rect{0, 40, 220, 575}));
}

TEST(ShellLayout, ListFillsBetweenToolbarPaneAndStatusBar) {
  rosk::ShellMetrics m;
  m.client = Rect{0, 0, 800, 600};
  m.cxEdge = 2;
  m.cyEdge = 2;
  m.rebarHeight = 58;
  m.statusPartHeight = 20;
  m.paneHeight = 170;
  // The top is 58 + 2 = 60; the bottom is 600 - 20 - 170 less a further 6, giving 404.
  EXPECT_EQ(rosk::LayoutListRect(m), (Rect{0, 60, 800, 404}));
  m.themeActive = true;
  m.paneHeight = 0;
  EXPECT_EQ(rosk::LayoutListRect(m), (Rect{2, 60, 798, 574}));
}

}  // namespace
}  // namespace rosk::layout
