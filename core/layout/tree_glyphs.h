// The sixteen tree connector glyphs of the layout list as plain geometry:
// which lines run through the square, and the box with its minus or plus.
// The Windows list draws them into an image list at run time.
#pragma once

#include <vector>

namespace rosk::layout {

inline constexpr int kTreeGlyphCount = 16;
inline constexpr int kGlyphLine = 0;  // a vertical line only: an ancestor with a later sibling

// Side of a glyph for a list header of this client height: at least 18
// pixels, and odd, so the centre pixel has as many pixels on either side.
int TreeGlyphSize(int headerHeight);

// A straight run of pixels, both ends included.
struct PixelRun {
  int x1, y1, x2, y2;
  bool operator==(const PixelRun&) const = default;
};

struct TreeGlyphShape {
  std::vector<PixelRun> lines;  // connector lines, drawn first
  bool box = false;
  int boxFirst = 0, boxLast = 0;  // the box's outline, the same both ways (pixels included)
  std::vector<PixelRun> strokes;  // minus, and plus's vertical stroke, over the box
};

// The shape of glyph 0-15 in a square of `size` pixels.
TreeGlyphShape TreeGlyph(int glyph, int size);

}  // namespace rosk::layout
