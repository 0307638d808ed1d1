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

int ClampTrack(int side, int position, const Rect& limits) {
  if (SizeIsHeight(side)) return std::clamp(position, limits.top, std::max(limits.top, limits.bottom));
  return std::clamp(position, limits.left, std::max(limits.left, limits.right));
}

Rect PaneAfterDrag(int side, const Rect& pane, int edge) {
  Rect r = pane;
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
