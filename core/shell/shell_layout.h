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

// The smallest layout list and output pane the main window keeps, and its
// smallest client width, at 96 dpi.
inline constexpr int kMinListHeight96 = 64;
inline constexpr int kMinPaneHeight96 = 90;
inline constexpr int kMinClientWidth96 = 360;

// What the pane must leave the owner beside it so the list keeps its
// minimum height (the list's own edges included).
int ListRoomBesidePane(const ShellMetrics& m, int minListHeight);
// The smallest client height holding the toolbar, the minimum list, the
// minimum pane (when shown) and the status bar.
int MinimumClientHeight(const ShellMetrics& m, int minListHeight, int minPaneHeight, bool paneShown);

}  // namespace rosk
