// The settings dialog (F12) and the editor for typed code (Ctrl+E), and what
// the main window shows differently after the settings changed.
#include "app/analysis_list.h"
#include "app/edit_code.h"
#include "app/main_wnd.h"
#include "app/output_wnd.h"
#include "app/shell_objects.h"
#include "engine/ana_cbl.h"
#include "settings/page_about.h"
#include "settings/page_analysis.h"
#include "settings/page_analysis_core.h"
#include "settings/page_export.h"
#include "settings/page_folders.h"
#include "settings/page_interface.h"
#include "settings/tree_prop.h"
#include "shell/list_settings.h"
#include "../res/resource.h"

namespace rosk::win {

namespace {

// Runs the settings sheet and the code editor, and brings changed settings to the windows that
// show them. OnSettings hands the attached setup object to each page and, when the sheet ends with
// 1, calls ApplyDisplaySettings. OpenSourcePlace leads from a place in a source to its layout node
// and on to the editor.
constexpr int kTreeFontPoints = 10;

// Tree images of the pages.
enum : int { kImageAnalysis = 0, kImageAnalysisCore = 1, kImageFolders = 2, kImageInterface = 3, kImageExport = 4,
             kImageAbout = 5 };

}  // namespace

bool CMainWnd::OnSettings(int) {
  CRoskSetup* setup = SetupOf(wnd_);
  if (setup == nullptr) return true;
  // The pages are declared before the sheet that refers to them; locals are destroyed in reverse
  // order, so the pages outlive it.
  CPageAnalysis analysis;
  CPageAnalysisCore analysisCore;
  CPageExport exportColumns;
  CPageFolders folders;
  CPageInterface userInterface;
  CPageAbout about;
  folders.SetCommandTarget(wnd_);
  CTreeProp sheet(instance_, wnd_);
  if (!sheet.CreateFrame()) return true;
  // The returned tree item is the parent of the next two pages, so this page has to be added
  // before them.
  HTREEITEM root = sheet.AddPage(analysis, IDD_PAGE_ANALYSIS, nullptr, kImageAnalysis, setup);
  sheet.AddPage(analysisCore, IDD_PAGE_ANALYSIS_CORE, root, kImageAnalysisCore, setup);
  sheet.AddPage(exportColumns, IDD_PAGE_EXPORT, root, kImageExport, setup);
  sheet.AddPage(folders, IDD_PAGE_FOLDERS, nullptr, kImageFolders, setup);
  sheet.AddPage(userInterface, IDD_PAGE_INTERFACE, nullptr, kImageInterface, setup);
  sheet.AddPage(about, IDD_PAGE_ABOUT, nullptr, kImageAbout, setup);
  sheet.SetTreeFont(kTreeFontPoints);
  if (sheet.Run() == 1) ApplyDisplaySettings();
  return true;
}

void CMainWnd::ApplyDisplaySettings() {
  const CRoskSetup* setup = SetupOf(wnd_);
  CAnalysisList* list = LayoutListOf(wnd_);
  COutputWnd* output = OutputOf(wnd_);
  // Settings are applied to both windows or to neither.
  if (setup == nullptr || list == nullptr || output == nullptr) return;
  list->SetColours(ListColours(*setup));
  list->SetListFont(setup->FontSize, setup->FontFace);
  list->Repaint(true);
  output->ApplyFont();
}

// The two halves are independent: a place without a layout node can still open the editor. The
// editor is given the source's OrderNo, not the index held in the place.
void CMainWnd::OpenSourcePlace(const SourcePlace& place) {
  if (!place.Known()) return;
  if (CAnalysisList* list = LayoutListOf(wnd_)) {
    if (const int node = list->Model().NodeAt(place); node >= 0) list->RevealNode(node);
  }
  const auto* driver = DriverOf(wnd_);
  if (driver == nullptr || driver->Lex() == nullptr || driver->Lex()->Source(place.source) == nullptr) return;
  EditCode(wnd_, driver->Lex()->Source(place.source)->OrderNo, &place);
}

bool CMainWnd::OnEditCode(int) {
  // Order numbers start at 0, so -1 names no listed source.
  EditCode(wnd_, -1);
  return true;
}

}  // namespace rosk::win
