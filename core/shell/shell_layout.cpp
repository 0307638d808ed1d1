#include "shell/shell_layout.h"

namespace rosk {

layout::Rect LayoutListRect(const ShellMetrics& m) {
  layout::Rect r = m.client;
  if (m.themeActive) {
    r.left += m.cxEdge;
    r.right -= m.cxEdge;
  }
  r.top = m.rebarHeight + m.cyEdge;
  r.bottom = m.client.bottom - m.statusPartHeight - m.paneHeight - 3 * m.cyEdge;
  return r;
}

}  // namespace rosk
