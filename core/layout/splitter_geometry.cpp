/*
 * Integer arithmetic for docking a pane at one side of an owner and dragging its inner edge.
 * DockRect places the pane and InnerRect the window within it; DragLimits gives the range for a
 * drag, ClampTrack holds a position inside it, and PaneAfterDrag makes the new rectangle from an
 * edge. Limits are in window coordinates but PaneAfterDrag expects client coordinates, so the
 * caller converts between them. The switches take any side other than left, top or right as the
 * bottom.
 */
#include "layout/splitter_geometry.h"

#include <algorithm>

namespace rosk::layout {

Rect DockRect(int side, int W, int H, const Margins& m, int size) {
  switch (side) {
    case kDockLeft:
      return {m.left, m.top, m.left + size, H - m.bottom};
    case kDockTop:
      return {m.left, m.top, W - m.right, m.top + size};
    case kDockRight:
      return {W - m.right - size, m.top, W - m.right, H - m.bottom};
    default:
      return {m.left, H - m.bottom - size, W - m.right, H - m.bottom};
  }
}

Rect InnerRect(int side, int w, int h) {
  const int g = kSplitterInnerGap;
  switch (side) {
    case kDockLeft:
      return {0, 0, w - g, h};
    case kDockTop:
      return {0, 0, w, h - g};
    case kDockRight:
      return {g, 0, w, h};
    default:
      return {0, g, w, h};
  }
}

Rect DragLimits(const Rect& clientInWindow, const Margins& m) {
  return {clientInWindow.left + m.left + 4, clientInWindow.top + m.top + 4, clientInWindow.right - m.right - 8,
          clientInWindow.bottom - m.bottom - 8};
}

// At the pane's end the larger of the fixed inset and paneMin counts, while ownerMin is added to
// the inset at the other end. With a client area from 0 to 800, no margins, a left pane, paneMin
// 100 and ownerMin 200, the edge may move from 100 to 592.
Rect DragLimits(const Rect& clientInWindow, const Margins& m, int side, int ownerMin, int paneMin) {
  Rect r = DragLimits(clientInWindow, m);
  const Rect& c = clientInWindow;
  switch (side) {
    case kDockLeft:
      r.left = std::max(r.left, c.left + m.left + paneMin);
      r.right -= ownerMin;
      break;
    case kDockTop:
      r.top = std::max(r.top, c.top + m.top + paneMin);
      r.bottom -= ownerMin;
      break;
    case kDockRight:
      r.left += ownerMin;
      r.right = std::min(r.right, c.right - m.right - paneMin);
      break;
    default:
      r.top += ownerMin;
      r.bottom = std::min(r.bottom, c.bottom - m.bottom - paneMin);
      break;
  }
  return r;
}

int ClampPaneSize(int side, int wanted, int W, int H, const Margins& m, int ownerMin, int paneMin) {
  const int room = SizeIsHeight(side) ? H - m.top - m.bottom : W - m.left - m.right;
  // The pane's minimum is applied last and so wins when there is no room for both: room 250,
  // ownerMin 200 and paneMin 100 give 100, not 50.
  return std::max(std::min(wanted, room - ownerMin), paneMin);
}

int ClampTrack(int side, int position, const Rect& limits) {
  // std::clamp needs its low bound not above its high one; in a small owner the limits can cross,
  // and the position then rests on the low bound.
  if (SizeIsHeight(side)) return std::clamp(position, limits.top, std::max(limits.top, limits.bottom));
  return std::clamp(position, limits.left, std::max(limits.left, limits.right));
}

Rect PaneAfterDrag(int side, const Rect& pane, int edge) {
  Rect r = pane;
  // An edge dragged past the outer edge gives an empty pane, not an inverted rectangle.
  switch (side) {
    case kDockLeft:
      r.right = std::max(edge, r.left);
      break;
    case kDockTop:
      r.bottom = std::max(edge, r.top);
      break;
    case kDockRight:
      r.left = std::min(edge, r.right);
      break;
    default:
      r.top = std::min(edge, r.bottom);
      break;
  }
  return r;
}

}  // namespace rosk::layout
