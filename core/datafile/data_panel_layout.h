// Where the data panel puts its controls and what it draws, for a client
// area of w x h pixels at a display scale: every length is a 96-dpi length
// scaled to it. Integer divisions round toward zero, as C++ does.
#pragma once

#include "layout/dpi.h"
#include "layout/geometry.h"

namespace rosk::datapanel {

// The four move buttons, in the order of the button image strip.
enum Button : int { kFirst = 0, kPrevious = 1, kNext = 2, kLast = 3 };
inline constexpr int kButtonCount = 4;
inline constexpr int kImageSize = 24;  // both image strips hold 24 x 24 images at 100 %

struct Point {
  int x = 0, y = 0;
  bool operator==(const Point&) const = default;
};

struct PanelLayout {
  layout::Rect edit;                   // the record number entry
  layout::Rect buttons[kButtonCount];  // first, previous, next, last
  layout::Rect centre;                 // the record number; clicked to jump
  int x1 = 0, x2 = 0;                  // the lines between the three sections
  int lineTop = 0, lineBottom = 0;
  Point headerImage;                   // panel image 0 before the file name
  layout::Rect headerName;             // the file name, cut with an ellipsis
  Point recordImage;                   // panel image 0 before the record name
  layout::Rect recordName;
  layout::Rect count;                  // "/ count" below the centre box
  Point lengthImage;                   // panel image 1 before the record length
  layout::Rect length;
};

// `imageSize`: the side of the images drawn (the artwork nearest the scale).
PanelLayout DataPanelLayout(int w, int h, int dpi = layout::kBaseDpi, int imageSize = kImageSize);

// The least client height at which nothing the panel shows overlaps: the
// header band, the record number with the count below it, and the buttons.
int MinimumPanelHeight(int dpi = layout::kBaseDpi);

// The header's size text, after a file name drawn `nameWidth` pixels wide.
layout::Rect HeaderSizeRect(int w, int nameWidth, int dpi = layout::kBaseDpi);

bool Contains(const layout::Rect& r, int x, int y);

}  // namespace rosk::datapanel
