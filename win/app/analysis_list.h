// The layout tree list: a virtual, owner-drawn report list (control 2001)
// over the layout list model. Rows live in a RowVector, so expanding half a
// million rows costs what the vector costs; every row is drawn off-screen.
#pragma once

#include <windows.h>
#include <commctrl.h>

#include <string>

#include "app/list_rows.h"
#include "app/value_tip.h"
#include "datafile/data_file.h"
#include "util/text_buffer.h"
#include "values/field_value.h"
#include "layout/layout_model.h"
#include "layout/layout_search.h"
#include "shell/analysis_worker.h"
#include "ui/offscreen_surface.h"

namespace rosk::win {

class CProgStbar;

class CAnalysisList {
 public:
  static constexpr int kColumnCount = kLayoutColumns;
  static constexpr int kIconSize = 16;  // at 96 dpi

  explicit CAnalysisList(CDataFile* dataFile);
  virtual ~CAnalysisList();
  CAnalysisList(const CAnalysisList&) = delete;
  CAnalysisList& operator=(const CAnalysisList&) = delete;

  // The list control as a child of the main window, with its columns and
  // item icons. False when the control cannot be made.
  bool CreateListWindow(HWND mainWindow);
  void SetStatusBar(CProgStbar* status);
  // Colours and the two drawing flags, as the settings hold them.
  void SetColours(const LayoutColours& colours) { model_.Colors = colours; }
  // Font of the rows; the glyphs follow the header's new height. Returns 1.
  int SetListFont(int pointSize, const char* face);
  // The monitor's scale changed: columns and font follow (the glyphs follow
  // the font).
  void SetDpi(int dpi);
  int Dpi() const { return dpi_; }
  // Draws the 16 connector glyphs for the header's height. 1, or 0.
  int BuildTreeGlyphs();
  void Destroy();

  // The model's operations on the rows of this list.
  void Clear() { model_.Clear(); }
  int Fill(const ItemList& items, std::uint32_t highestLevel, std::uint32_t lowestLevel);
  // A run's result: its items with their occurrences' subscripts, its
  // findings marked, and whether it stops short at an error.
  int Fill(const LayoutFill& fill);
  int ExpandToLevel(std::uint32_t level) { return model_.ExpandToLevel(level); }
  int Expand(int row, bool advance) { return model_.Expand(row, advance); }
  int ExpandAll(int row) { return model_.ExpandAll(row); }
  int Collapse(int row) { return model_.Collapse(row); }
  int Toggle(int row) { return model_.Toggle(row); }
  int ExpandState(int row) const { return model_.ExpandState(row); }
  void RevealNode(int node) { model_.RevealNode(node); }
  int NodeOfRow(int row) const { return model_.NodeOfRow(row); }
  int RowOfNode(int node) const { return model_.RowOfNode(node); }
  int SelectRow(int row) { return window_ != nullptr ? model_.SelectRow(row) : -1; }
  int SelectedRow() const { return window_ != nullptr ? rows_.SelectedRow() : -1; }
  int RowCount() const { return rows_.Count(); }
  int NodeCount() const { return model_.NodeCount(); }
  // The item of a node, or null.
  const CBLITEM* NodeItem(int node) const;
  // Whether the last fill made nodes: there is a layout to search.
  bool Filled() const { return model_.Filled != 0; }

  // Searches every node, shown or not: trace lines and result rows go to
  // the output pane. The number of hits, or -1 without a list window.
  int SearchLayout(const SearchOptions& options);
  // Puts the selected row's item and its subordinates on the clipboard as
  // COBOL entries; nothing without a selected row.
  void CopyAsCobol(HWND owner, int seqLength);

  // The row under a point of the list's client area: mode 0 on the row's own
  // connector glyph, mode 1 anywhere right of its indent; -1 otherwise.
  int HitTest(int mode, POINT client) const;
  // Where a row's drawing starts, in client coordinates.
  int RowLeft(int row) const;

  // WM_DRAWITEM for the list; false when the request is not the list's.
  bool DrawRow(const DRAWITEMSTRUCT& request);
  // LVN_GETDISPINFO: the texts the control asks for (tips, type-ahead).
  void OnGetDispInfo(NMLVDISPINFOW& info) const;
  // Repaints every row; the data column shows the current record.
  void Repaint(bool erase) const;
  // What the value under a point of the client area met (host text flags and
  // the codes shown as the substitute), for the data column's tip; empty
  // when nothing.
  std::string DataTipAt(POINT client) const;
  const CValueTip& ValueTip() const { return valueTip_; }

  LayoutListModel& Model() { return model_; }
  const LayoutListModel& Model() const { return model_; }
  CListHost& Host() { return host_; }
  HWND Window() const { return window_; }
  HWND Header() const { return header_; }
  HIMAGELIST Glyphs() const { return glyphs_; }
  int GlyphSize() const { return glyphSize_; }
  CDataFile* DataFile() const { return dataFile_; }
  // The data file is going away before the list (shutdown order).
  void ForgetDataFile() { dataFile_ = nullptr; }

 private:
  static LRESULT CALLBACK SubclassProc(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam, UINT_PTR id,
                                       DWORD_PTR self);
  LRESULT OnWorkerMessage(UINT msg, WPARAM wParam, LPARAM lParam);
  void LoadIcons();
  void DrawCell(HDC dc, int node, int column, RECT cell) const;
  // How the open data file's values are read (only while one is open).
  ValueSettings DataValueSettings() const;
  // The item's value in the current record as the list shows it (control
  // characters marked), with what it met; empty while no file is open.
  // `invalid`, when given, tells a value its usage cannot read.
  std::wstring ShownDataValue(const CBLITEM* item, ValueNotes* notes, bool* invalid = nullptr) const;

  CProgStbar* status_ = nullptr;
  HWND main_ = nullptr;
  HWND window_ = nullptr;
  HWND header_ = nullptr;
  HIMAGELIST glyphs_ = nullptr;
  HIMAGELIST icons_ = nullptr;
  HFONT font_ = nullptr;
  COffscreenSurface surface_;  // one for every row drawn
  int glyphSize_ = 0;
  int dpi_ = 96;
  int iconSize_ = kIconSize;
  int fontPoints_ = 9;
  std::string fontFace_;
  CDataFile* dataFile_;
  mutable TextBuffer value_;  // the value of the cell drawn, kept for the next
  mutable std::string shown_;
  CListRows rows_;
  CListHost host_;
  CValueTip valueTip_;
  LayoutListModel model_{rows_, host_};
};

}  // namespace rosk::win
