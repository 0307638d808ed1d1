// Rectangles of the shell's window layout, in plain integers.
#pragma once

namespace rosk::layout {

struct Rect {
  int left = 0, top = 0, right = 0, bottom = 0;
  int Width() const { return right - left; }
  int Height() const { return bottom - top; }
  bool operator==(const Rect&) const = default;
};

struct Margins {
  int left = 0, top = 0, right = 0, bottom = 0;
};

}  // namespace rosk::layout
