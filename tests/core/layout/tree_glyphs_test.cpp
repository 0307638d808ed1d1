/*
 * Checks the geometry of the lines and plus or minus boxes drawn beside a tree. TreeGlyph answers
 * with runs of pixels and a box for a glyph number and size, and the tests either paint these into
 * text and compare pictures or look at the numbers directly. Sizes are odd so that the centre
 * lines fall on a single pixel.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "layout/tree_glyphs.h"

namespace rosk::layout {
namespace {

// Values below 18 are raised to 18, then an even size gets one more pixel: 0 gives 18 and then 19,
// 24 gives 25, and 21 stays.
TEST(TreeGlyphSize, AtLeastEighteenAndOdd) {
  EXPECT_EQ(TreeGlyphSize(0), 19);
  EXPECT_EQ(TreeGlyphSize(17), 19);
  EXPECT_EQ(TreeGlyphSize(18), 19);
  EXPECT_EQ(TreeGlyphSize(21), 21);
  EXPECT_EQ(TreeGlyphSize(24), 25);
}

// A glyph as text, one character per pixel: '#' line or outline, '-' stroke,
// 'o' inside the box, '.' nothing. Boxes cover the lines that cross them.
std::vector<std::string> Picture(int glyph, int size) {
  std::vector<std::string> rows(static_cast<std::size_t>(size), std::string(static_cast<std::size_t>(size), '.'));
  // Painting order is lines, box, strokes. A later part overwrites an earlier one, which is how
  // the box hides the lines behind it.
  const TreeGlyphShape shape = TreeGlyph(glyph, size);
  auto run = [&](const PixelRun& r, char c) {
    // Both ends of a run belong to it, so a run from 8 to 10 paints three pixels.
    for (int y = r.y1; y <= r.y2; ++y)
      for (int x = r.x1; x <= r.x2; ++x) rows[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)] = c;
  };
  for (const PixelRun& r : shape.lines) run(r, '#');
  if (shape.box) {
    // The full square is painted first and its inside next, which leaves an outline one pixel
    // wide. At 19 pixels the outline is at 6 and 12 and the inside runs from 7 to 11.
    run({shape.boxFirst, shape.boxFirst, shape.boxLast, shape.boxLast}, '#');
    run({shape.boxFirst + 1, shape.boxFirst + 1, shape.boxLast - 1, shape.boxLast - 1}, 'o');
  }
  for (const PixelRun& r : shape.strokes) run(r, '-');
  return rows;
}

TEST(TreeGlyph, LinesAndBoxesAtNineteenPixels) {
  // 19 pixels: centre 9, box from 6 to 12, strokes from 8 to 10.
  const std::vector<std::string> plusOnRight = {
      ".........#.........", ".........#.........", ".........#.........", ".........#.........",
      ".........#.........", ".........#.........", "......#######......", "......#ooooo#......",
      "......#oo-oo#......", "......#o---o#######", "......#oo-oo#......", "......#ooooo#......",
      "......#######......", ".........#.........", ".........#.........", ".........#.........",
      ".........#.........", ".........#.........", ".........#.........",
  };
  EXPECT_EQ(Picture(6, 19), plusOnRight);  // more siblings below, collapsed group

  const std::vector<std::string> lastLeaf = {
      ".........#.........", ".........#.........", ".........#.........", ".........#.........",
      ".........#.........", ".........#.........", ".........#.........", ".........#.........",
      ".........#.........", ".........##########", "...................", "...................",
      "...................", "...................", "...................", "...................",
      "...................", "...................", "...................",
  };
  // The vertical line ends at the centre row, since no sibling follows below.
  EXPECT_EQ(Picture(1, 19), lastLeaf);
}

TEST(TreeGlyph, EveryGlyphByItsParts) {
  // Which of the five line pieces each glyph has (top half, bottom half, left
  // half, right half of the centre lines) and its box.
  struct Row {
    int glyph;
    const char* pieces;  // t b l r, '.' when missing
    const char* box;     // "", "box", "minus", "plus"
  };
  // From 1 to 12 the glyphs come in threes with the same lines: no box, minus, plus. Glyph 0 is
  // the bare vertical line, and 13 to 15 have a box without lines.
  const Row rows[] = {
      {0, "tb..", ""},      {1, "t..r", ""},      {2, "t..r", "minus"}, {3, "t..r", "plus"},
      {4, "tb.r", ""},      {5, "tb.r", "minus"}, {6, "tb.r", "plus"},  {7, ".bl.", ""},
      {8, ".bl.", "minus"}, {9, ".bl.", "plus"},  {10, ".b.r", ""},     {11, ".b.r", "minus"},
      {12, ".b.r", "plus"}, {13, "....", "box"},  {14, "....", "minus"}, {15, "....", "plus"},
  };
  for (const Row& r : rows) {
    const std::vector<std::string> p = Picture(r.glyph, 19);
    std::string pieces = "....";
    // The pieces are read at the outer edge, because the box from 6 to 12 covers the centre where
    // they meet.
    if (p[0][9] == '#') pieces[0] = 't';
    if (p[18][9] == '#') pieces[1] = 'b';
    if (p[9][0] == '#') pieces[2] = 'l';
    if (p[9][18] == '#') pieces[3] = 'r';
    EXPECT_EQ(pieces, r.pieces) << "glyph " << r.glyph;
    const TreeGlyphShape shape = TreeGlyph(r.glyph, 19);
    // The number of strokes tells the boxes apart: two make a plus, one a minus, none an empty
    // box.
    const std::string box = !shape.box                  ? ""
                            : shape.strokes.size() == 2 ? "plus"
                            : shape.strokes.size() == 1 ? "minus"
                                                        : "box";
    EXPECT_EQ(box, r.box) << "glyph " << r.glyph;
  }
}

TEST(TreeGlyph, SmallGlyphsUseAFourPixelInsetAndBadNumbersDrawNothing) {
  const TreeGlyphShape small = TreeGlyph(15, 13);
  // At 13 pixels the box runs from 4 to 8, which leaves four pixels free on either side.
  EXPECT_EQ(small.boxFirst, 4);
  EXPECT_EQ(small.boxLast, 8);
  EXPECT_EQ(TreeGlyph(14, 25).boxFirst, 8);
  // 16 and -1 lie just outside the valid numbers 0 to 15.
  EXPECT_TRUE(TreeGlyph(16, 19).lines.empty());
  EXPECT_FALSE(TreeGlyph(-1, 19).box);
}

}  // namespace
}  // namespace rosk::layout
