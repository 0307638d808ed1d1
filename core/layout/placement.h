// Where a window saved at one place reopens: the saved rectangle, unless the
// monitors changed so that its caption would show on none of them.
#pragma once

#include <optional>
#include <span>

#include "layout/geometry.h"

namespace rosk::layout {

// The editor's saved placement (x, y, width, height) applies only when all
// four are above 0. A rectangle whose caption strip (`captionHeight` high)
// overlaps no work area by at least `grip` pixels across is moved into the
// work area nearest to it, and cut to that area's size.
std::optional<Rect> RestoredPlacement(int x, int y, int width, int height, std::span<const Rect> workAreas,
                                      int captionHeight, int grip);

// A window kept whole inside a work area: cut to its size when larger, then
// moved in by the least distance.
Rect ClampToArea(const Rect& window, const Rect& area);

}  // namespace rosk::layout
