// Filling the source and search pages of the output window.
#include <windows.h>
#include <commctrl.h>

#include "app/analysis_list.h"
#include "app/layout_access.h"
#include "app/output_wnd.h"
#include "app/shell_objects.h"
#include "app/shell_ids.h"
#include "engine/ana_cbl.h"
#include "platform/platform.h"
#include "shell/output_rows.h"
#include "ui/wide.h"

namespace rosk::win {

namespace {

// A file whose attributes cannot be read gives a default stamp. One without a usable write time
// keeps its size, and HasTime is not set.
FileStamp StampOf(const platform::FilePath& path) {
  FileStamp stamp;
  WIN32_FILE_ATTRIBUTE_DATA data{};
  if (!GetFileAttributesExW(platform::WideName(path).c_str(), GetFileExInfoStandard, &data)) return stamp;
  // The high half is widened to 64 bits before the shift, as a 32-bit value cannot be shifted by
  // 32. With high 1 and low 5 the size is 4294967301.
  stamp.Size = (std::uint64_t{data.nFileSizeHigh} << 32) | data.nFileSizeLow;
  const FILETIME& written = data.ftLastWriteTime;
  SYSTEMTIME utc{};
  SYSTEMTIME local{};
  if ((written.dwLowDateTime != 0 || written.dwHighDateTime != 0) && FileTimeToSystemTime(&written, &utc) &&
      SystemTimeToTzSpecificLocalTime(nullptr, &utc, &local)) {
    stamp.HasTime = true;
    stamp.Year = local.wYear;
    stamp.Month = local.wMonth;
    stamp.Day = local.wDay;
    stamp.Hour = local.wHour;
    stamp.Minute = local.wMinute;
  }
  return stamp;
}

// Appends a row: the first text with image and item data, then the others.
void AppendRow(HWND list, const std::string* texts, int columns, int image, LPARAM data) {
  // The present row count is the index just past the last row, so the insertion goes to the end.
  const int row = static_cast<int>(SendMessageW(list, LVM_GETITEMCOUNT, 0, 0));
  std::wstring first = Wide(texts[0]);
  LVITEMW item{};
  item.mask = LVIF_TEXT | LVIF_IMAGE | LVIF_PARAM;
  item.iItem = row;
  item.pszText = first.data();
  item.iImage = image;
  item.lParam = data;
  // The other columns are set at the index the control returns, and are left out when the
  // insertion failed.
  const int at = static_cast<int>(SendMessageW(list, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item)));
  if (at < 0) return;
  for (int c = 1; c < columns; ++c) {
    std::wstring text = Wide(texts[c]);
    LVITEMW sub{};
    sub.iSubItem = c;
    sub.pszText = text.data();
    SendMessageW(list, LVM_SETITEMTEXTW, static_cast<WPARAM>(at), reinterpret_cast<LPARAM>(&sub));
  }
}

}  // namespace

int COutputWnd::SourceRowCount() const {
  return sources_ != nullptr ? static_cast<int>(SendMessageW(sources_, LVM_GETITEMCOUNT, 0, 0)) : 0;
}

// The order number is the item data AppendRow stored with the row. A missing list, a negative row
// and a row past the end all give -1.
int COutputWnd::SourceOrderNoAt(int row) const {
  if (sources_ == nullptr || row < 0) return -1;
  LVITEMW item{};
  item.mask = LVIF_PARAM;
  item.iItem = row;
  if (!SendMessageW(sources_, LVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&item))) return -1;
  return static_cast<int>(item.lParam);
}

int COutputWnd::SelectedSourceOrderNo() const {
  if (sources_ == nullptr) return -1;
  // Starting from -1 makes the search include row 0. With nothing selected the answer is -1, which
  // SourceOrderNoAt passes on as -1.
  const int row = static_cast<int>(SendMessageW(sources_, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED));
  return SourceOrderNoAt(row);
}

// The row is found by its item data, not its position, so a source is found again after the list
// was refilled in another order. A negative or unknown order number leaves the selection alone.
void COutputWnd::SelectSourceRow(int orderNo) {
  if (sources_ == nullptr || orderNo < 0) return;
  LVFINDINFOW find{};
  find.flags = LVFI_PARAM;
  find.lParam = orderNo;
  const int row = static_cast<int>(SendMessageW(sources_, LVM_FINDITEMW, static_cast<WPARAM>(-1),
                                                reinterpret_cast<LPARAM>(&find)));
  if (row < 0) return;
  LVITEMW state{};
  state.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
  state.state = LVIS_SELECTED | LVIS_FOCUSED;
  SendMessageW(sources_, LVM_SETITEMSTATE, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&state));
  SendMessageW(sources_, LVM_ENSUREVISIBLE, static_cast<WPARAM>(row), FALSE);
}

LRESULT COutputWnd::OnOutputSources(WPARAM bringToFront) {
  const auto* driver = DriverOf(main_);
  if (driver == nullptr || tabs_ == nullptr || sources_ == nullptr) return 0;
  // The selection stays on the source it was on, when that is still there.
  const int selected = SelectedSourceOrderNo();
  // This drops the selection along with the rows, which is why it was read beforehand; it is
  // restored once the list is full.
  SendMessageW(sources_, LVM_DELETEALLITEMS, 0, 0);
  if (const CLexCBL* lex = driver->Lex()) {
    CBLSRC entry{};
    // CopyEntry answers 0 as long as entry j exists, and any other result ends the loop. Edited
    // sources get a blank stamp, without a look at the disk.
    for (int j = 0; lex->CopyEntry(j, &entry) == 0; ++j) {
      const FileStamp stamp = entry.SourceKind == kSourceEdited ? FileStamp{} : StampOf(entry.File);
      const SourceRow row = MakeSourceRow(entry, stamp);
      const std::string texts[] = {row.Number, row.Name, row.Size, row.Time};
      AppendRow(sources_, texts, 4, row.Image, row.OrderNo);
    }
  }
  SelectSourceRow(selected);
  // WPARAM is unsigned, so a -1 would pass for a huge positive number; the cast brings the sign
  // back, and only values above 0 switch the tab.
  if (static_cast<INT_PTR>(bringToFront) > 0) SelectTab(kTabSources);
  return 0;
}

// A negative index empties the results; any other adds one row, provided the layout still has that
// node. Redrawing is off meanwhile, and the list is repainted once at the end.
LRESULT COutputWnd::OnOutputSearch(WPARAM bringToFront, LPARAM index) {
  if (LayoutListOf(main_) == nullptr || tabs_ == nullptr || search_ == nullptr) return 0;
  SendMessageW(search_, WM_SETREDRAW, FALSE, 0);
  const int node = static_cast<int>(index);
  if (node < 0) {
    searchNodes_.clear();
    // clear alone keeps the capacity, which can be large after a search with many hits.
    searchNodes_.shrink_to_fit();
    TellSearchRowCount();
  } else if (LayoutNodeItem(main_, node) != nullptr) {
    searchNodes_.push_back(node);
    TellSearchRowCount();
  }
  SendMessageW(search_, WM_SETREDRAW, TRUE, 0);
  InvalidateRect(search_, nullptr, TRUE);
  if (static_cast<INT_PTR>(bringToFront) > 0) SelectTab(kTabSearch);
  return 0;
}

// Adds a whole batch with one count message and one repaint, where OnOutputSearch spends them on
// each hit. Hits without a node are skipped, and the tab is not switched.
void COutputWnd::AppendSearchRows(const std::vector<SearchHit>& hits) {
  // The list is looked up once: a window property per hit costs seconds
  // over a million hits.
  const CAnalysisList* list = LayoutListOf(main_);
  if (list == nullptr || search_ == nullptr) return;
  searchNodes_.reserve(searchNodes_.size() + hits.size());
  for (const SearchHit& hit : hits)
    if (list->NodeItem(hit.index) != nullptr) searchNodes_.push_back(hit.index);
  TellSearchRowCount();
  InvalidateRect(search_, nullptr, TRUE);
}

// The list holds no rows of its own: it is told a count and asks for texts through
// OnSearchDispInfo. Every change to searchNodes_ must therefore be followed by this call, and
// search_ must not be null. LVSICF_NOSCROLL keeps the scroll position.
void COutputWnd::TellSearchRowCount() const {
  SendMessageW(search_, LVM_SETITEMCOUNT, searchNodes_.size(), LVSICF_NOSCROLL);
}

// A row out of range gives -1, so the -1 of SelectedSearchRow can be passed straight in.
int COutputWnd::SearchRowNode(int row) const {
  return row >= 0 && row < SearchRowCount() ? searchNodes_[static_cast<std::size_t>(row)] : -1;
}

int COutputWnd::SelectedSearchRow() const {
  if (search_ == nullptr) return -1;
  return static_cast<int>(SendMessageW(search_, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED));
}

// The rows' texts, asked for as they are drawn.
void COutputWnd::OnSearchDispInfo(NMLVDISPINFOW& info) const {
  LVITEMW& item = info.item;
  // The control may ask for a row whose node is gone; its item is then left untouched.
  const int node = SearchRowNode(item.iItem);
  const CBLITEM* found = LayoutNodeItem(main_, node);
  const CAnalysisList* list = LayoutListOf(main_);
  if (found == nullptr || list == nullptr) return;
  if (item.mask & LVIF_IMAGE) item.iImage = 0;
  if (item.mask & LVIF_PARAM) item.lParam = node;
  if ((item.mask & LVIF_TEXT) == 0 || item.pszText == nullptr || item.cchTextMax <= 0) return;
  // Occurrences of one entry read apart by their subscripts and offsets.
  const SearchRow row = MakeSearchRow(*found, list->Model().NameWithSubscripts(node));
  // The order here is the column order, so it must match the columns of the list; a subitem
  // outside it gets an empty text.
  const std::string* texts[kSearchRowColumns] = {&row.PhyLine, &row.LogLine, &row.Level, &row.Name, &row.Offset};
  const std::wstring text =
      item.iSubItem >= 0 && item.iSubItem < kSearchRowColumns ? Wide(*texts[item.iSubItem]) : std::wstring();
  // The limit counts the closing null: with cchTextMax 10, at most 9 characters are copied and the
  // rest is cut off.
  lstrcpynW(item.pszText, text.c_str(), item.cchTextMax);
}

}  // namespace rosk::win
