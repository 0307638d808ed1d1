/*
 * Computes the list's rectangle and the heights it needs from measurements the caller supplies.
 * The two must agree on the gaps, one edge above the list and three below.
 */
#include "shell/shell_layout.h"

namespace rosk {

layout::Rect LayoutListRect(const ShellMetrics& m) {
  layout::Rect r = m.client;
  if (m.themeActive) {
    r.left += m.cxEdge;
    r.right -= m.cxEdge;
  }
  r.top = m.rebarHeight + m.cyEdge;
  // With a client bottom of 600, a status part of 20, a pane of 100 and an edge of 2, this is 600
  // - 20 - 100 - 6 = 474.
  r.bottom = m.client.bottom - m.statusPartHeight - m.paneHeight - 3 * m.cyEdge;
  return r;
}

int ListRoomBesidePane(const ShellMetrics& m, int minListHeight) { return minListHeight + 2 * m.cyEdge; }

int MinimumClientHeight(const ShellMetrics& m, int minListHeight, int minPaneHeight, bool paneShown) {
  return m.rebarHeight + m.cyEdge + minListHeight + 3 * m.cyEdge + (paneShown ? minPaneHeight : 0) +
         m.statusPartHeight;
}

}  // namespace rosk
