/*
 * Decides where a window goes when screen areas may have changed since its position was saved. A
 * saved rectangle is kept as it is while enough of its caption strip shows in one work area;
 * otherwise it is shrunk and shifted into the area nearest its centre.
 */
#include "layout/placement.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace rosk::layout {

namespace {

// Rectangles that don't meet give a negative width or height, so callers must test the size before
// using the result.
Rect Intersection(const Rect& a, const Rect& b) {
  return Rect{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
              std::min(a.bottom, b.bottom)};
}

// Squared distance from a point to the nearest point of a rectangle.
std::int64_t DistanceSquared(const Rect& area, int x, int y) {
  // Zero when the point lies within the area's span; 64 bits keep the squares from overflowing.
  const std::int64_t dx = x < area.left ? area.left - x : (x > area.right ? x - area.right : 0);
  const std::int64_t dy = y < area.top ? area.top - y : (y > area.bottom ? y - area.bottom : 0);
  return dx * dx + dy * dy;
}

}  // namespace

std::optional<Rect> RestoredPlacement(int x, int y, int width, int height, std::span<const Rect> workAreas,
                                      int captionHeight, int grip) {
  if (x <= 0 || y <= 0 || width <= 0 || height <= 0) return std::nullopt;
  Rect r{x, y, x + width, y + height};
  if (workAreas.empty()) return r;
  // At least one pixel high, since an empty strip could never pass the height test below.
  const Rect caption{r.left, r.top, r.right, r.top + std::max(captionHeight, 1)};
  for (const Rect& area : workAreas) {
    const Rect seen = Intersection(caption, area);
    if (seen.Width() >= std::min(grip, width) && seen.Height() > 0) return r;
  }
  const int cx = r.left + width / 2;
  const int cy = r.top + height / 2;
  const Rect* nearest = &workAreas.front();
  std::int64_t best = std::numeric_limits<std::int64_t>::max();
  for (const Rect& area : workAreas) {
    const std::int64_t d = DistanceSquared(area, cx, cy);
    // On a tie the earlier area wins.
    if (d < best) {
      best = d;
      nearest = &area;
    }
  }
  const int w = std::min(width, nearest->Width());
  const int h = std::min(height, nearest->Height());
  // Cutting the width first keeps the upper bound from falling below the lower one, which
  // std::clamp requires.
  const int left = std::clamp(r.left, nearest->left, nearest->right - w);
  const int top = std::clamp(r.top, nearest->top, nearest->bottom - h);
  return Rect{left, top, left + w, top + h};
}

Rect ClampToArea(const Rect& window, const Rect& area) {
  const int width = std::min(window.Width(), area.Width());
  const int height = std::min(window.Height(), area.Height());
  // In an area from 0 to 1000, a window from 900 to 1200 keeps its width of 300 and moves to 700.
  const int left = std::clamp(window.left, area.left, area.right - width);
  const int top = std::clamp(window.top, area.top, area.bottom - height);
  return Rect{left, top, left + width, top + height};
}

}  // namespace rosk::layout
