#include "app/data_file_access.h"

#include "app/analysis_list.h"
#include "app/data_format_dlg.h"
#include "app/command_state.h"
#include "app/data_panel.h"
#include "app/main_wnd.h"
#include "app/output_trace.h"
#include "app/shell_objects.h"
#include "app/shell_ids.h"
#include "app/user_prompt.h"
#include "datafile/data_file_ops.h"
#include "datafile/gaiji_file.h"
#include "datafile/record_moves.h"
#include "engine/ana_cbl.h"
#include "shell/data_format_choices.h"
#include "ui/prog_stbar.h"

namespace rosk::win {

namespace {
// The status bar part that names an open file's format (free while no
// analysis runs, which is the only time its progress bar shows).
constexpr int kFormatStatusPart = 3;
}  // namespace

void CWinUserMessages::Warning(const char* text) { ShowWarning(main_, text); }
void CWinUserMessages::Trace(const char* text) { OutputTrace(main_, text, 0); }

std::int64_t AnalysedRecordSize(HWND mainWindow) {
  const auto* driver = DriverOf(mainWindow);
  if (driver == nullptr || driver->Parser() == nullptr) return 0;
  return driver->Parser()->Totals().RecordSize;
}

int OpenDataFile(HWND mainWindow, const platform::FilePath& fileName) {
  auto* file = DataFileOf(mainWindow);
  if (file == nullptr) return -1;
  CWinUserMessages ui(mainWindow);
  const std::int64_t recordSize = AnalysedRecordSize(mainWindow);
  if (recordSize <= 0 || recordSize > UINT32_MAX) return rosk::OpenDataFile(*file, recordSize, fileName, ui);
  // How the file is read: asked, with its records found for a variable format.
  CRoskSetup* setup = SetupOf(mainWindow);
  CDataFormatDlg choice(fileName, static_cast<std::uint32_t>(recordSize), setup);
  if (!choice.Run(mainWindow)) {
    // Cancelled: the open file, if any, stays; a stopped search says so.
    if (choice.SearchResult() == IndexResult::kCancelled) FinishOpeningDataFile(*file, Prepared::kCancelled, ui, 0);
    return -1;
  }
  const Prepared prepared = choice.SearchResult() == IndexResult::kNoMemory
                                ? Prepared::kNoMemory
                                : PrepareDataFile(*file, recordSize, fileName, choice.Format(), nullptr, &choice.Found());
  const int settingOrder = setup != nullptr ? setup->BinaryByteOrder : 0;
  if (prepared == Prepared::kNoMemory) file->Clear();
  const int result = FinishOpeningDataFile(*file, prepared, ui, settingOrder);
  if (auto* status = StatusBarOf(mainWindow))
    status->SetText(kFormatStatusPart, result == 0 ? shell::FormatStatusText(file->Format).c_str() : "", true);
  const CAnalysisList* list = LayoutListOf(mainWindow);
  if (result != 0) {
    // A file shown before is closed now: its values and numbers go.
    if (list != nullptr) list->Repaint(true);
    RepaintDataPanel(mainWindow);
    return -1;
  }
  AttachGaijiTable(*file, platform::FilePath::FromCp932(choice.GaijiTable()), ui);
  if (list != nullptr) list->Repaint(true);
  ApplyCommandState(mainWindow, CommandState::DataOpen);
  ShowDataPanel(mainWindow, true);
  RepaintDataPanel(mainWindow);
  return 0;
}

int CloseDataFile(HWND mainWindow) {
  auto* file = DataFileOf(mainWindow);
  if (file == nullptr) return 0;
  // An export reads the layout that is about to go.
  if (CMainWnd* main = CMainWnd::Of(mainWindow)) main->DataExport().Stop();
  CWinUserMessages ui(mainWindow);
  rosk::CloseDataFile(*file, ui);
  if (auto* status = StatusBarOf(mainWindow)) status->SetText(kFormatStatusPart, "", true);
  if (const CAnalysisList* list = LayoutListOf(mainWindow)) list->Repaint(true);
  ShowDataPanel(mainWindow, false);
  return 0;
}

int GoToRecord(HWND mainWindow, std::uint64_t index) {
  auto* file = DataFileOf(mainWindow);
  if (file == nullptr) return -1;
  CWinUserMessages ui(mainWindow);
  switch (rosk::GoToRecord(*file, index, ui)) {
    case RecordMove::kSame:
      return 0;
    case RecordMove::kMoved:
      if (const CAnalysisList* list = LayoutListOf(mainWindow)) list->Repaint(false);
      RepaintDataPanel(mainWindow);
      return 0;
    case RecordMove::kRefused:
    case RecordMove::kFailed:
      break;
  }
  return -1;
}

}  // namespace rosk::win
