#include "app/data_file_access.h"

#include "app/analysis_list.h"
#include "app/command_state.h"
#include "app/output_trace.h"
#include "app/shell_objects.h"
#include "app/shell_ids.h"
#include "app/user_prompt.h"
#include "datafile/data_file_ops.h"
#include "datafile/record_moves.h"
#include "engine/ana_cbl.h"

namespace rosk::win {

void CWinUserMessages::Warning(const char* text) { ShowWarning(main_, text); }
void CWinUserMessages::Trace(const char* text) { OutputTrace(main_, text, 0); }

std::int64_t AnalysedRecordSize(HWND mainWindow) {
  const auto* driver = DriverOf(mainWindow);
  if (driver == nullptr || driver->Parser() == nullptr) return 0;
  return driver->Parser()->Totals().RecordSize;
}

int OpenDataFile(HWND mainWindow, const char* fileName) {
  auto* file = DataFileOf(mainWindow);
  if (file == nullptr) return -1;
  CWinUserMessages ui(mainWindow);
  if (rosk::OpenDataFile(*file, AnalysedRecordSize(mainWindow), fileName, ui) != 0) return -1;
  if (const CAnalysisList* list = LayoutListOf(mainWindow)) list->Repaint(true);
  ApplyCommandState(mainWindow, CommandState::DataOpen);
  return 0;
}

int CloseDataFile(HWND mainWindow) {
  auto* file = DataFileOf(mainWindow);
  if (file == nullptr) return 0;
  CWinUserMessages ui(mainWindow);
  rosk::CloseDataFile(*file, ui);
  if (const CAnalysisList* list = LayoutListOf(mainWindow)) list->Repaint(true);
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
      return 0;
    case RecordMove::kRefused:
    case RecordMove::kFailed:
      break;
  }
  return -1;
}

}  // namespace rosk::win
