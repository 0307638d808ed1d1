// Files dropped on the main window: sources are registered, data files
// opened against the layout, and the user chooses for the rest.
#include <windows.h>
#include <shellapi.h>

#include <string>

#include "app/add_sources.h"
#include "app/analysis_thread.h"
#include "app/data_file_access.h"
#include "app/file_type_dlg.h"
#include "app/main_wnd.h"
#include "app/output_trace.h"
#include "app/shell_objects.h"
#include "app/shell_status.h"
#include "platform/platform.h"
#include "shell/drop_classify.h"
#include "ui/wide.h"
#include "../res/resource.h"

namespace rosk::win {

namespace {

// The drop's names; the drop is released on every way out.
class DroppedFiles {
 public:
  explicit DroppedFiles(HDROP drop) : drop_(drop) {}
  ~DroppedFiles() { Release(); }
  DroppedFiles(const DroppedFiles&) = delete;
  DroppedFiles& operator=(const DroppedFiles&) = delete;

  UINT Count() const { return drop_ != nullptr ? DragQueryFileW(drop_, 0xFFFFFFFF, nullptr, 0) : 0; }
  // The i-th name, when it can be read and is shorter than a path may be.
  bool Name(UINT i, std::string& name) const {
    wchar_t path[MAX_PATH] = {};
    const UINT length = DragQueryFileW(drop_, i, nullptr, 0);
    if (length == 0 || length >= MAX_PATH || DragQueryFileW(drop_, i, path, MAX_PATH) != length) return false;
    name = platform::PathFromWide(std::wstring_view(path, length)).Native();
    return true;
  }
  void Release() {
    if (drop_ != nullptr) DragFinish(drop_);
    drop_ = nullptr;
  }

 private:
  HDROP drop_;
};

}  // namespace

void CMainWnd::OnDropFiles(HDROP drop) {
  DroppedFiles files(drop);
  if (ShellThread().handle != nullptr) {
    OutputWarningTrace(wnd_, "解析中なのでファイルのドロップは受付けられません");
    return;
  }
  const auto* setup = SetupOf(wnd_);
  if (setup == nullptr) return;
  int added = 0;
  bool newAnalysisRun = false;
  auto add = [&](const std::string& path) {
    // The new analysis comes before the first file that can be added; a
    // file that cannot be read says so without clearing the list first.
    if (setup->FileDropInit != 0 && !newAnalysisRun && ReadableSource(platform::FilePath::FromNative(path))) {
      newAnalysisRun = true;
      SendMessageW(wnd_, WM_COMMAND, MAKEWPARAM(IDM_NEW_ANALYSIS, 0), 0);
    }
    added += AddSources(wnd_, {path}, true);
  };
  const UINT count = files.Count();
  for (UINT i = 0; i < count; ++i) {
    std::string path;
    if (!files.Name(i, path)) continue;
    const platform::FilePath file = platform::FilePath::FromNative(path);
    const platform::PathKind kind = platform::QueryPath(file);
    if (kind == platform::PathKind::kNone) continue;
    if (kind == platform::PathKind::kFolder) {
      OutputWarningTrace(wnd_, "フォルダのドロップは無効です");
      continue;
    }
    switch (ClassifyDroppedFile(*setup, file)) {
      case kDroppedSource:
        OutputTrace(wnd_, "COBOLソースファイルのドロップ", 0);
        add(path);
        break;
      case kDroppedData:
        OutputTrace(wnd_, "データファイルのドロップ", 0);
        OpenDataFile(wnd_, file);
        break;
      case kDroppedUndetermined:
        OutputTrace(wnd_, "判別不能ファイルのドロップ", 0);
        switch (ChooseFileType(wnd_, file.Display())) {
          case IDC_FILETYPE_COBOL:
            add(path);
            break;
          case IDC_FILETYPE_DATA:
            OpenDataFile(wnd_, file);
            break;
          default:
            break;
        }
        break;
    }
  }
  files.Release();
  if (added > 0) {
    RefreshSourceTab(wnd_, true);
    if (setup->FileDropBoot != 0) SendMessageW(wnd_, WM_COMMAND, MAKEWPARAM(IDM_START_ANALYSIS, 0), 0);
  }
}

}  // namespace rosk::win
