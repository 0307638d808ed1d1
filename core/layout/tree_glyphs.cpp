/*
 * Turns a glyph number into pixel runs by looking up its line pattern and box kind in a table and
 * scaling both to a square. The runs all start from or pass through the centre pixel, which is why
 * TreeGlyphSize makes the side odd. Nothing is drawn here; a glyph or size out of range gives an
 * empty shape.
 */
#include "layout/tree_glyphs.h"

#include <algorithm>

namespace rosk::layout {

namespace {

enum Lines : int { kNone, kTopAndRight, kFullAndRight, kBottomAndLeft, kBottomAndRight, kFull };
enum Box : int { kNoBox, kEmptyBox, kMinus, kPlus };

struct GlyphRow {
  Lines lines;
  Box box;
};

// The index is the glyph number, so the order is fixed. After glyph 0 come groups of three, one
// line pattern each, with no mark, minus and plus: glyph 5 is the second group's minus.
constexpr GlyphRow kGlyphs[kTreeGlyphCount] = {
    {kFull, kNoBox},                                                            // 0
    {kTopAndRight, kNoBox},    {kTopAndRight, kMinus},    {kTopAndRight, kPlus},    // 1-3: the last sibling
    {kFullAndRight, kNoBox},   {kFullAndRight, kMinus},   {kFullAndRight, kPlus},   // 4-6: more siblings below
    {kBottomAndLeft, kNoBox},  {kBottomAndLeft, kMinus},  {kBottomAndLeft, kPlus},  // 7-9
    {kBottomAndRight, kNoBox}, {kBottomAndRight, kMinus}, {kBottomAndRight, kPlus}, // 10-12: the first node
    {kNone, kEmptyBox},        {kNone, kMinus},           {kNone, kPlus},           // 13-15: a lone node
};

}  // namespace

int TreeGlyphSize(int headerHeight) {
  int size = std::max(headerHeight, 18);
  // A header height of 10 is raised to 18 and then to 19.
  if (size % 2 == 0) ++size;
  return size;
}

TreeGlyphShape TreeGlyph(int glyph, int size) {
  TreeGlyphShape shape;
  if (glyph < 0 || glyph >= kTreeGlyphCount || size <= 0) return shape;
  // Runs include both ends, so size 19 gives centre 9 and end 18, with nine pixels on either side.
  const int c = size / 2;
  const int end = size - 1;
  const PixelRun full{c, 0, c, end};
  const PixelRun top{c, 0, c, c};
  const PixelRun bottom{c, c, c, end};
  const PixelRun right{c, c, end, c};
  const PixelRun left{0, c, c, c};
  switch (kGlyphs[glyph].lines) {
    case kNone: break;
    case kFull: shape.lines = {full}; break;
    case kTopAndRight: shape.lines = {top, right}; break;
    case kFullAndRight: shape.lines = {full, right}; break;
    case kBottomAndLeft: shape.lines = {bottom, left}; break;
    case kBottomAndRight: shape.lines = {bottom, right}; break;
  }
  const Box box = kGlyphs[glyph].box;
  if (box == kNoBox) return shape;
  // Size 19 gives inset 6, a box from 6 to 12 and strokes from 8 to 10.
  const int inset = size < 15 ? 4 : size / 3;
  shape.box = true;
  shape.boxFirst = inset;
  shape.boxLast = end - inset;
  if (box == kMinus || box == kPlus) shape.strokes.push_back({shape.boxFirst + 2, c, shape.boxLast - 2, c});
  if (box == kPlus) shape.strokes.push_back({c, shape.boxFirst + 2, c, shape.boxLast - 2});
  return shape;
}

}  // namespace rosk::layout
