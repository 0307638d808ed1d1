/*
 * Runs the source editor for a new or listed source, provided the needed shell objects exist and
 * the analysis worker is idle. The editor's placement passes from the setup through a local copy
 * and back, and a stored source is then reported on the trace, the status bar and the output pane.
 */
#include "app/edit_code.h"

#include <cstdio>

#include "app/analysis_thread.h"
#include "app/output_trace.h"
#include "app/shell_ids.h"
#include "app/shell_objects.h"
#include "ui/prog_stbar.h"
#include "ui/source_editor.h"
#include "ui/wnd_splitter.h"

namespace rosk::win {

int EditCode(HWND mainWindow, int orderNo, const SourcePlace* at) {
  auto* status = StatusBarOf(mainWindow);
  auto* driver = DriverOf(mainWindow);
  auto* setup = SetupOf(mainWindow);
  if (status == nullptr || driver == nullptr || setup == nullptr) return -1;
  // The worker reads the source list while it runs.
  if (const AnalysisThread& worker = ShellThread(); worker.handle != nullptr && ThreadRunning(worker.handle)) {
    OutputTrace(mainWindow, "処理中です...", 0);
    return -1;
  }
  EditorPlacement placement{setup->XPos, setup->YPos, setup->Width, setup->Height};
  const int stored = OpenSourceEditor(mainWindow, driver, placement, orderNo, at);
  // Copied back before the result is tested, so the setup takes the placement even when nothing
  // was stored.
  setup->XPos = placement.x;
  setup->YPos = placement.y;
  setup->Width = placement.width;
  setup->Height = placement.height;
  if (stored < 0) return stored;

  char line[96];
  // Order numbers count from 0 and the message from 1: a stored 0 reads as No.1.
  std::snprintf(line, sizeof line,
                orderNo < 0 ? "No.%dへCOBOLソースコードを追加しました" : "No.%dのCOBOLソースコードを編集しました",
                stored + 1);
  OutputTrace(mainWindow, line, 0);
  status->SetText(0, orderNo < 0 ? "COBOLソースコードを追加" : "COBOLソースコードを編集", true);
  if (const auto* splitter = SplitterOf(mainWindow))
    if (HWND output = splitter->InnerWindow()) SendMessageW(output, UM_OUTPUT_SOURCES, 1, 0);
  return stored;
}

}  // namespace rosk::win
