// Where the layout list goes between the toolbar, the output pane and the
// status bar of the main window.
#pragma once

#include "layout/geometry.h"

namespace rosk {

struct ShellMetrics {
  layout::Rect client;               // the main window's client rectangle
  bool themeActive = false;  // visual styles: the list is inset by one edge at the sides
  int cxEdge = 2;
  int cyEdge = 2;
  int rebarHeight = 0;       // the rebar's client height
  int statusPartHeight = 0;  // the height of a status bar part
  int paneHeight = 0;        // the output pane's height, 0 when it is hidden
};

layout::Rect LayoutListRect(const ShellMetrics& m);

}  // namespace rosk
