// Where a docked pane sits, where its window inside leaves the edge free, and
// how far its edge may be dragged.
#pragma once

#include "layout/geometry.h"

namespace rosk::layout {

enum DockSide : int { kDockLeft = 0, kDockTop = 1, kDockRight = 2, kDockBottom = 3 };

inline constexpr int kSplitterEdge = 4;       // thickness of the edge and of the tracking line
inline constexpr int kSplitterInnerGap = 5;   // the inner window leaves this much free at the edge
inline constexpr int kSplitterTrackInset = 10;  // the tracking line starts this far from the window's edge

// The pane's rectangle in the owner's client area (width W, height H).
Rect DockRect(int side, int W, int H, const Margins& m, int size);

// The inner window's rectangle in a pane of w x h.
Rect InnerRect(int side, int w, int h);

// True for the sides whose pane size is a height.
constexpr bool SizeIsHeight(int side) { return side == kDockTop || side == kDockBottom; }

// The drag limits, in the owner's window coordinates, from its client area in
// window coordinates: the client area less the margins, plus 4 at the left and
// top, minus 8 at the right and bottom.
Rect DragLimits(const Rect& clientInWindow, const Margins& m);

// The same limits kept further in so that the owner keeps `ownerMin` pixels
// beside the pane and the pane at least `paneMin`.
Rect DragLimits(const Rect& clientInWindow, const Margins& m, int side, int ownerMin, int paneMin);

// The pane size docking uses in an owner of W x H: the wanted size, less
// what would leave the owner under `ownerMin`, and never under `paneMin`.
int ClampPaneSize(int side, int wanted, int W, int H, const Margins& m, int ownerMin, int paneMin);

// A tracking position on the moving axis, clamped into the limits.
int ClampTrack(int side, int position, const Rect& limits);

// The pane after its inner edge moved to `edge` (owner client coordinates on
// the moving axis); the outer edge stays.
Rect PaneAfterDrag(int side, const Rect& pane, int edge);

}  // namespace rosk::layout
