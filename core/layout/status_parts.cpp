/*
 * Adds up fixed and per-cent widths into the right edges of status bar parts.
 */
#include "layout/status_parts.h"

namespace rosk::layout {

std::vector<int> StatusPartEdges(int usable, std::span<const int> percents, std::span<const int> fixedWidths) {
  const std::size_t count = percents.size();
  std::vector<int> edges(count, usable);
  if (count == 0) return edges;
  auto fixedOf = [&](std::size_t i) { return i < fixedWidths.size() ? fixedWidths[i] : 0; };
  int base = usable;
  for (std::size_t i = 0; i < count; ++i) base -= fixedOf(i) > 0 ? fixedOf(i) : 0;
  int right = 0;
  for (std::size_t i = 0; i + 1 < count; ++i) {
    // Per cents apply to what the fixed parts leave: 25 per cent of a 500-pixel bar with one fixed
    // 100-pixel part is 100 pixels.
    int width = fixedOf(i) > 0 ? fixedOf(i) : static_cast<int>(percents[i] / 100.0 * base);
    right += width;
    edges[i] = right;
  }
  edges[count - 1] = usable;
  return edges;
}

}  // namespace rosk::layout
