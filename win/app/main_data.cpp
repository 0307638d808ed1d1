// The data file commands of the main window: open one, and step its records.
#include <optional>

#include "app/data_file_access.h"
#include "app/main_wnd.h"
#include "app/shell_objects.h"
#include "app/shell_ids.h"
#include "app/user_prompt.h"
#include "datafile/data_file_ops.h"
#include "datafile/record_moves.h"
#include "platform/file_path.h"
#include "../res/resource.h"

namespace rosk::win {

bool CMainWnd::OnOpenDataFile(int) {
  CWinUserMessages ui(wnd_);
  if (!HasLayoutForDataFile(AnalysedRecordSize(wnd_), ui)) return true;
  OpenFileRequest request;
  request.title = "ﾃﾞｰﾀﾌｧｲﾙを開く";
  request.filterName = "ﾃﾞｰﾀﾌｧｲﾙ (*.*)";
  request.filterPattern = "*.*";
  std::string chosen = dataFileName_;  // the dialog starts with the last chosen file
  if (!Prompt().ChooseOpenFile(wnd_, request, chosen)) return true;
  dataFileName_ = chosen;
  OpenDataFile(wnd_, platform::FilePath::FromCp932(chosen));
  return true;
}

bool CMainWnd::OnRecordStep(int id) {
  const auto* file = DataFileOf(wnd_);
  if (file == nullptr) return true;
  const std::optional<std::uint64_t> target = id == IDM_NEXT_RECORD ? NextRecord(*file) : PreviousRecord(*file);
  if (target) GoToRecord(wnd_, *target);
  return true;
}

}  // namespace rosk::win
