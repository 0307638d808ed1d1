/*
 * Finds the status bar and the output window through the main window's properties; a missing one
 * is passed over without an error.
 */
#include "app/shell_status.h"

#include "app/output_trace.h"
#include "app/shell_ids.h"
#include "app/shell_objects.h"
#include "ui/prog_stbar.h"
#include "ui/wnd_splitter.h"

namespace rosk::win {

void SetStatusText(HWND mainWindow, const char* text) {
  if (auto* status = StatusBarOf(mainWindow)) status->SetText(0, text, true);
}

void Announce(HWND mainWindow, const char* text) {
  OutputTrace(mainWindow, text, 0);
  SetStatusText(mainWindow, text);
}

void RefreshSourceTab(HWND mainWindow, bool bringToFront) {
  // Sent, not posted, so the output window has handled the request on return.
  if (const auto* splitter = SplitterOf(mainWindow))
    if (HWND output = splitter->InnerWindow()) SendMessageW(output, UM_OUTPUT_SOURCES, bringToFront ? 1 : 0, 0);
}

}  // namespace rosk::win
