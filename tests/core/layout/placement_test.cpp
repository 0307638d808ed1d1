/*
 * Checks the arithmetic that places windows and panes: restoring a saved window, scaling by DPI,
 * sharing the height between list and pane, and keeping a window inside a work area. Rectangles
 * are given as left, top, right, bottom, while saved placements come as position and size. Most
 * expectations are plain numbers that can be worked out from the arguments. The functions are
 * called with values alone, so no window or monitor is needed.
 */
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "layout/dpi.h"
#include "layout/placement.h"
#include "layout/splitter_geometry.h"
#include "shell/shell_layout.h"

namespace rosk::layout {
namespace {

// One saved position and size, the work areas of the monitors, and the expected rectangle, or
// nullopt when nothing usable was saved.
struct PlacementCase {
  const char* name;
  int x, y, w, h;
  std::vector<Rect> areas;
  std::optional<Rect> placed;
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// PlacementCase. Failures then show the case name instead of raw bytes.
void PrintTo(const PlacementCase& c, std::ostream* os) { *os << c.name; }

class Placement : public ::testing::TestWithParam<PlacementCase> {};

TEST_P(Placement, Restores) {
  const PlacementCase& c = GetParam();
  EXPECT_EQ(RestoredPlacement(c.x, c.y, c.w, c.h, c.areas, 30, 40), c.placed);
}

// Defined before kPlacements, which copies these vectors during initialisation; within a file that
// runs in order of definition.
const std::vector<Rect> kOne = {{0, 0, 1920, 1040}};
const std::vector<Rect> kTwo = {{0, 0, 1920, 1040}, {1920, 0, 3200, 984}};

// A window that has to move keeps its size and lands against the edge it passed: 1920 - 800 = 1120
// for the left side, 1040 - 400 = 640 for the top. A caption starting at 1030 still shows above
// 1040 and stays.
const PlacementCase kPlacements[] = {
    {"saved_place_on_screen", 100, 120, 800, 400, kOne, Rect{100, 120, 900, 520}},
    {"any_value_not_above_zero_is_no_placement", 0, 120, 800, 400, kOne, std::nullopt},
    {"the_default_minus_one", -1, -1, -1, -1, kOne, std::nullopt},
    {"on_the_second_monitor", 2000, 100, 800, 400, kTwo, Rect{2000, 100, 2800, 500}},
    {"second_monitor_gone_moves_onto_the_nearest", 2000, 100, 800, 400, kOne, Rect{1120, 100, 1920, 500}},
    {"caption_partly_on_screen_stays", 100, 1030, 800, 400, kOne, Rect{100, 1030, 900, 1430}},
    {"caption_below_the_work_area", 100, 1045, 800, 400, kOne, Rect{100, 640, 900, 1040}},
    {"larger_than_the_monitor_is_cut", 50, 2000, 2500, 1500, kOne, Rect{0, 0, 1920, 1040}},
    {"no_monitor_known_keeps_it", 5000, 5000, 100, 100, {}, Rect{5000, 5000, 5100, 5100}},
};

// The case names become test names, so they must be unique and use only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Editor, Placement, ::testing::ValuesIn(kPlacements),
                         [](const auto& tc) { return std::string(tc.param.name); });

TEST(Placement, ACaptionThatShowsByLessThanTheGripMoves) {
  // 1890..1920 leaves 30 pixels of caption on screen, under the 40 wanted.
  EXPECT_EQ(RestoredPlacement(1890, 100, 800, 400, kOne, 30, 40), (Rect{1120, 100, 1920, 500}));
  // From 1880 to 1920 exactly 40 pixels show, which is enough to stay.
  EXPECT_EQ(RestoredPlacement(1880, 100, 800, 400, kOne, 30, 40), (Rect{1880, 100, 2680, 500}));
}

TEST(Dpi, ScalesNinetySixDpiPixels) {
  EXPECT_EQ(Scaled(48, 96), 48);
  EXPECT_EQ(Scaled(48, 144), 72);
  EXPECT_EQ(Scaled(48, 192), 96);
  EXPECT_EQ(Scaled(5, 120), 6);  // 6.25
  EXPECT_EQ(Scaled(3, 144), 5);  // 4.5 rounds away from zero
  EXPECT_EQ(Scaled(-3, 144), -5);
  // Points are 1/72 inch: 10 * 96 / 72 = 13.3, rounded to 13 and returned negative.
  EXPECT_EQ(FontHeight(10, 96), -13);
  EXPECT_EQ(FontHeight(10, 144), -20);
  EXPECT_EQ(FontHeight(9, 192), -24);
}

// 120 DPI is 125 % and takes the 150 drawing. Below 100 % the smallest drawing serves, above 200 %
// the largest.
TEST(Dpi, ArtworkIsTheSmallestDrawingAsLargeAsTheScale) {
  EXPECT_EQ(ArtworkPercent(72), 100);
  EXPECT_EQ(ArtworkPercent(96), 100);
  EXPECT_EQ(ArtworkPercent(120), 150);
  EXPECT_EQ(ArtworkPercent(144), 150);
  EXPECT_EQ(ArtworkPercent(168), 200);
  EXPECT_EQ(ArtworkPercent(288), 200);
}

TEST(MinimumSizes, ThePaneNeverCoversTheListNorVanishes) {
  const Margins m{0, 60, 0, 24};
  // 700 high: room 616 between the margins.
  EXPECT_EQ(ClampPaneSize(kDockBottom, 170, 900, 700, m, 70, 90), 170);
  // 616 - 70 = 546.
  EXPECT_EQ(ClampPaneSize(kDockBottom, 600, 900, 700, m, 70, 90), 546) << "the list keeps 70";
  EXPECT_EQ(ClampPaneSize(kDockBottom, 10, 900, 700, m, 70, 90), 90) << "the pane keeps 90";
  // The room is 200 - 84 = 116, and 116 - 70 = 46 would be less than the pane's 90.
  EXPECT_EQ(ClampPaneSize(kDockBottom, 170, 900, 200, m, 70, 90), 90) << "too small a window: the pane wins";
}

TEST(MinimumSizes, DragLimitsKeepBothSides) {
  const Margins m{0, 60, 0, 24};
  const Rect client{4, 30, 904, 730};
  const Rect plain = DragLimits(client, m);
  const Rect kept = DragLimits(client, m, kDockBottom, 70, 90);
  // With the pane at the bottom, the list's minimum moves the upper limit down and the pane's
  // minimum moves the lower limit up.
  EXPECT_EQ(kept.top, plain.top + 70);
  EXPECT_EQ(kept.bottom, 730 - 24 - 90);
  EXPECT_EQ(DragLimits(client, m, kDockBottom, 0, 0), plain) << "without minimums the plain limits";
}

TEST(MinimumSizes, TheWindowHoldsEveryPart) {
  rosk::ShellMetrics s;
  s.cyEdge = 2;
  s.rebarHeight = 58;
  s.statusPartHeight = 20;
  EXPECT_EQ(rosk::MinimumClientHeight(s, 64, 90, true), 58 + 2 + 64 + 6 + 90 + 20);
  // Without the pane only its 90 drops out; the 6 stays in the sum.
  EXPECT_EQ(rosk::MinimumClientHeight(s, 64, 90, false), 58 + 2 + 64 + 6 + 20);
  // A list given exactly the room the pane leaves has its minimum height.
  s.client = Rect{0, 0, 900, 700};
  const int room = rosk::ListRoomBesidePane(s, 64);
  const Margins m{0, s.rebarHeight + s.cyEdge, 0, s.statusPartHeight + s.cyEdge};
  // Asking for 5000 forces the clamp, so the pane takes all it may. The result goes back into s
  // before the list rectangle is computed from it.
  s.paneHeight = ClampPaneSize(kDockBottom, 5000, 900, 700, m, room, 90);
  EXPECT_EQ(rosk::LayoutListRect(s).Height(), 64);
}

// A window larger than its monitor's work area (the editor at 150 % on a
// 1,280-pixel screen) is cut to it; one that hangs over an edge moves in.
TEST(ClampToArea, KeepsAWindowWholeInsideTheWorkArea) {
  const Rect area{0, 0, 1280, 984};
  // The axes are handled separately: the width of 1294 is cut to 1280, while top and bottom fit
  // and stay.
  EXPECT_EQ(ClampToArea(Rect{10, 20, 1304, 620}, area), (Rect{0, 20, 1280, 620}));
  // Moved with its size of 400 by 200 kept: 1280 - 400 = 880 and 984 - 200 = 784.
  EXPECT_EQ(ClampToArea(Rect{1000, 900, 1400, 1100}, area), (Rect{880, 784, 1280, 984}));
  EXPECT_EQ(ClampToArea(Rect{-50, -30, 350, 270}, area), (Rect{0, 0, 400, 300}));
  EXPECT_EQ(ClampToArea(Rect{100, 100, 500, 400}, area), (Rect{100, 100, 500, 400})) << "inside: unchanged";
  const Rect second{1280, 0, 2560, 1024};
  EXPECT_EQ(ClampToArea(Rect{1300, -10, 3000, 2000}, second), second);
}

}  // namespace
}  // namespace rosk::layout
