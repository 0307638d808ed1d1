/*
 * Rereads a registered source under its order number. ReloadSource first has RegenerateFormSource
 * replace a FORM source by a newly generated one at the same number, then lets the driver reload
 * that number; other kinds go straight to the driver.
 */
#include "app/source_reload.h"

#include "app/add_sources.h"
#include "app/output_trace.h"
#include "app/shell_objects.h"
#include "app/shell_status.h"
#include "engine/ana_cbl.h"

namespace rosk::win {

int RegenerateFormSource(HWND mainWindow, int orderNo) {
  auto* driver = DriverOf(mainWindow);
  CLexCBL* lex = driver != nullptr ? driver->Lex() : nullptr;
  CBLSRC entry{};
  if (lex == nullptr || lex->CopyEntry(orderNo, &entry) != 0) return 0;
  if (entry.SourceKind != kSourceForm) return 1;
  const int fresh = AddFormSource(
      mainWindow, entry.LabelFile.Empty() ? platform::FilePath::FromCp932(entry.Label) : entry.LabelFile);
  if (fresh < 0) return 0;
  // The fresh source takes position n; the old one, now last, goes.
  if (lex->Move(orderNo, fresh) != 0) {
    lex->Remove(fresh);
    return 0;
  }
  // With orderNo 2 and fresh 5, the move puts the new source at 2 and the old one at 5, so
  // removing 5 drops the old.
  return lex->Remove(fresh) >= 0 ? 1 : 0;
}

int ReloadSource(HWND mainWindow, int orderNo) {
  auto* driver = DriverOf(mainWindow);
  CBLSRC entry{};
  if (driver == nullptr || driver->Lex() == nullptr || driver->Lex()->CopyEntry(orderNo, &entry) != 0) return -1;
  if (entry.SourceKind == kSourceForm && RegenerateFormSource(mainWindow, orderNo) == 0) {
    OutputWarningTrace(mainWindow, "FORMソースの更新失敗");
    SetStatusText(mainWindow, "FORMソース更新に失敗しました");
    return 0;
  }
  return driver->Reload(orderNo);
}

}  // namespace rosk::win
