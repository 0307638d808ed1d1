// The export commands of the main window: the analysis result as CSV, HTML,
// COBOL or an Excel workbook through the save dialog and the status texts,
// and the open data file as CSV or as a workbook on a thread of its own.
#include <windows.h>
#include <commctrl.h>

#include <string>

#include "app/main_wnd.h"
#include "app/output_trace.h"
#include "app/shell_objects.h"
#include "app/shell_ids.h"
#include "app/shell_setup.h"
#include "app/user_prompt.h"
#include "datafile/data_file.h"
#include "engine/ana_cbl.h"
#include "engine/base_cbl.h"
#include "export/data_export.h"
#include "export/export_frames.h"
#include "ui/prog_stbar.h"
#include "../res/resource.h"

namespace rosk::win {

namespace {

struct ExportCommand {
  int id;
  ExportFormat format;
};
constexpr ExportCommand kExports[] = {
    {IDM_EXPORT_CSV, ExportFormat::kCsv},
    {IDM_EXPORT_HTML, ExportFormat::kHtml},
    {IDM_EXPORT_COBOL, ExportFormat::kCobol},
    {IDM_EXPORT_XLSX, ExportFormat::kXlsx},
};

// The writers' messages as warning boxes; the file and the reason that follow
// a failure go to the trace tab.
class WarningSink : public IReportSink {
 public:
  explicit WarningSink(HWND owner) : owner_(owner) {}
  int Report(const char* text, int level, int) override {
    if (level == kLevelError)
      ShowWarning(owner_, text);
    else
      OutputTrace(owner_, text, 0);
    return 0;
  }

 private:
  HWND owner_;
};

// The status bar's first part, its icon removed first.
void SetStatus(CProgStbar& status, const char* text) {
  SendMessageW(status.StatusWindow(), SB_SETICON, 0, 0);
  status.SetText(0, text, true);
}

SaveFileRequest RequestOf(const char* title, const ExportFilter (&filters)[2]) {
  SaveFileRequest request;
  request.title = title;
  for (const ExportFilter& f : filters) request.filters.push_back({f.label, f.pattern});
  return request;
}

}  // namespace

bool CMainWnd::OnExport(int id) {
  CProgStbar* status = StatusBarOf(wnd_);
  const CAnaCBL* driver = DriverOf(wnd_);
  const CRoskSetup* setup = SetupOf(wnd_);
  if (status == nullptr || driver == nullptr || setup == nullptr) return true;
  int which = 0;
  while (kExports[which].id != id) ++which;
  const ExportFrame& frame = ExportFrameOf(kExports[which].format);
  std::string& name = exportNames_[which];  // kept for the run of the program
  if (name.empty()) name = frame.defaultName;
  SaveFileRequest request = RequestOf(kExportDialogTitle, frame.filters);
  if (!Prompt().ChooseSaveFile(wnd_, request, name)) return true;
  SetStatus(*status, kExportStartText);
  SetStatus(*status, frame.runningText);
  WarningSink warnings(wnd_);
  // The save dialog names files in CP932.
  const int result = RunExport(frame.format, ExportInputOf(*driver), setup->ExportOrder,
                               platform::FilePath::FromCp932(name), &warnings);
  SetStatus(*status, result != 0 ? frame.failureText : frame.completionText);
  return true;
}

bool CMainWnd::OnExportData(int id) {
  const CDataFile* file = DataFileOf(wnd_);
  if (StatusBarOf(wnd_) == nullptr || file == nullptr) return true;
  if (!file->IsOpen()) {
    ShowWarning(wnd_, kDataCsvNoFile);
    return true;
  }
  if (dataExport_.Running()) {
    ShowWarning(wnd_, dataExport_.Texts().busy);
    return true;
  }
  const bool xlsx = id == IDM_EXPORT_DATA_XLSX;
  const DataExportFormat format = xlsx ? DataExportFormat::kXlsx : DataExportFormat::kCsv;
  const DataExportTexts& texts = DataExportTextsOf(format);
  const int k = xlsx ? 1 : 0;
  // The name (and a CSV's text) chosen last while it was for this data file,
  // else this file in the export's form, a CSV in the text its character set wants.
  const bool same = dataExportSources_[k] == file->FileName && !dataExportNames_[k].empty();
  std::string name = same ? dataExportNames_[k] : DataExportDefaultPath(file->FileName, texts.extension);
  SaveFileRequest request;
  if (xlsx) {
    request = RequestOf(texts.dialogTitle, ExportFrameOf(ExportFormat::kXlsx).filters);
  } else {
    request.title = texts.dialogTitle;
    request.filters = {{kDataCsvCp932Label, "*.csv"}, {kDataCsvUtf8Label, "*.csv"}};
    const CsvText text = same ? dataCsvText_ : DefaultDataCsvText(file->Format);
    request.filterIndex = text == CsvText::kUtf8 ? 2 : 1;
  }
  if (!Prompt().ChooseSaveFile(wnd_, request, name)) return true;
  dataExportNames_[k] = name;
  dataExportSources_[k] = file->FileName;
  if (!xlsx) dataCsvText_ = request.filterIndex == 2 ? CsvText::kUtf8 : CsvText::kCp932;
  dataExport_.Start(name.c_str(), format, dataCsvText_);
  return true;
}

}  // namespace rosk::win
