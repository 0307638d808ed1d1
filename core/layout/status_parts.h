// Where the parts of a status bar end, from per-cent widths.
#pragma once

#include <span>
#include <vector>

namespace rosk::layout {

// Right edges of the parts for a bar whose usable width is `usable`. A part
// with a fixed width above 0 takes that many pixels; the others share what is
// left by their per cent (truncated); the last part ends at the usable width.
std::vector<int> StatusPartEdges(int usable, std::span<const int> percents, std::span<const int> fixedWidths);

}  // namespace rosk::layout
