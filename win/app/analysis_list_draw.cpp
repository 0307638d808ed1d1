// Drawing one row of the layout list: onto the list's reusable surface, then
// onto the screen in one copy.
#include <algorithm>

#include <windows.h>
#include <commctrl.h>

#include "app/analysis_list.h"
#include "app/shell_ids.h"
#include "layout/dpi.h"
#include "values/field_value.h"
#include "layout/tree_glyphs.h"
#include "ui/wide.h"

namespace rosk::win {

namespace {

constexpr int kSizeColumn = 3;
constexpr int kOffsetColumn = 4;
constexpr int kDataColumn = CAnalysisList::kColumnCount - 1;
constexpr int kDataInset = 4;
constexpr COLORREF kFlaggedValueColour = RGB(204, 0, 0);
constexpr int kTextLeftMargin = 3;
constexpr int kTextRightMargin = 1;
constexpr int kIconLeft = 3;
constexpr int kIconGap = 6;

void FillSolid(HDC dc, const RECT& r, COLORREF colour) {
  SetBkColor(dc, colour);
  ExtTextOutW(dc, 0, 0, ETO_OPAQUE, &r, nullptr, 0, nullptr);
}

// A row whose entry has a finding: a red dot at the right end of the level
// column, where the level number leaves room. The stock DC brush and pen
// take the colour, so nothing is made per row.
constexpr COLORREF kFindingColour = RGB(204, 0, 0);
void DrawFindingMark(HDC dc, const RECT& cell, int dpi) {
  const int size = layout::Scaled(7, dpi);
  const int right = cell.right - layout::Scaled(4, dpi);
  const int top = (cell.top + cell.bottom - size) / 2;
  if (right - size <= cell.left) return;
  HGDIOBJ oldBrush = SelectObject(dc, GetStockObject(DC_BRUSH));
  HGDIOBJ oldPen = SelectObject(dc, GetStockObject(DC_PEN));
  SetDCBrushColor(dc, kFindingColour);
  SetDCPenColor(dc, kFindingColour);
  Ellipse(dc, right - size, top, right, top + size);
  SelectObject(dc, oldPen);
  SelectObject(dc, oldBrush);
}

}  // namespace

bool CAnalysisList::DrawRow(const DRAWITEMSTRUCT& request) {
  if (request.CtlType != ODT_LISTVIEW || request.CtlID != static_cast<UINT>(kIdLayoutList) ||
      request.hwndItem != window_ || glyphs_ == nullptr)
    return false;
  const int node = NodeOfRow(static_cast<int>(request.itemID));
  if (node < 0 || node >= model_.NodeCount()) return true;
  const RECT& target = request.rcItem;
  const int width = target.right - target.left;
  const int height = target.bottom - target.top;
  if (width <= 0 || height <= 0) return true;

  // Drawn on the list's one reusable surface and copied in one go; without a
  // surface the row is drawn in place (it may flicker, it is still right).
  HDC dc = surface_.Acquire(request.hDC, width, height);
  POINT oldOrigin{};
  if (dc == nullptr) {
    dc = request.hDC;
    SetViewportOrgEx(dc, target.left, target.top, &oldOrigin);
  }
  HGDIOBJ oldFont = SelectObject(dc, font_ != nullptr ? static_cast<HGDIOBJ>(font_) : GetStockObject(DEFAULT_GUI_FONT));

  const bool selected = (request.itemState & ODS_SELECTED) != 0;
  COLORREF text = GetSysColor(COLOR_HIGHLIGHTTEXT);
  COLORREF back = GetSysColor(COLOR_HIGHLIGHT);
  if (!selected) {
    const RowColours colours = model_.Colours(node);
    text = colours.text;
    back = colours.background;
  }

  // The tree: lines of the ancestors that have later siblings, then the
  // row's own connector, on the window colour.
  FillSolid(dc, RECT{0, 0, width, height}, GetSysColor(COLOR_WINDOW));
  const int glyph = glyphSize_;
  const int glyphTop = (height - glyph) / 2;
  // The tree stays inside the first column, however narrow it is made.
  const int firstColumn = static_cast<int>(SendMessageW(window_, LVM_GETCOLUMNWIDTH, 0, 0));
  HRGN treeClip = CreateRectRgn(0, 0, firstColumn, height);
  if (dc == request.hDC) OffsetRgn(treeClip, target.left, target.top);
  SelectClipRgn(dc, treeClip);
  for (int indent : model_.AncestorLines(node))
    ImageList_Draw(glyphs_, layout::kGlyphLine, dc, indent * glyph, glyphTop, ILD_TRANSPARENT);
  const int indent = model_.Node(node).Indent;
  ImageList_Draw(glyphs_, model_.ConnectorGlyph(node), dc, indent * glyph, glyphTop, ILD_TRANSPARENT);
  SelectClipRgn(dc, nullptr);
  DeleteObject(treeClip);
  const int treeRight = std::min((indent + 1) * glyph, firstColumn);

  const RECT rest{treeRight, 0, width, height};
  FillSolid(dc, rest, back);
  if (selected) DrawFocusRect(dc, &rest);

  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, text);
  int columnRight = 0;
  for (int c = 0; c < kColumnCount; ++c) {
    const int columnLeft = c == 0 ? treeRight : columnRight;
    columnRight += static_cast<int>(SendMessageW(window_, LVM_GETCOLUMNWIDTH, static_cast<WPARAM>(c), 0));
    RECT cell{columnLeft, 0, columnRight - 1, height};
    if (cell.right <= cell.left) continue;
    if (c == kDataColumn && !selected) {
      FillSolid(dc, cell, model_.Colors.DatacolumnColor);
      SetBkMode(dc, TRANSPARENT);
      cell.left += kDataInset;
      cell.right -= kDataInset;
    }
    DrawCell(dc, node, c, cell);
    if (c == 0 && model_.HasFinding(node)) DrawFindingMark(dc, cell, dpi_);
  }

  SelectObject(dc, oldFont);
  if (dc == request.hDC)
    SetViewportOrgEx(dc, oldOrigin.x, oldOrigin.y, nullptr);
  else
    BitBlt(request.hDC, target.left, target.top, width, height, dc, 0, 0, SRCCOPY);
  return true;
}

void CAnalysisList::DrawCell(HDC dc, int node, int column, RECT cell) const {
  UINT align = column == kSizeColumn || column == kOffsetColumn ? DT_RIGHT : DT_LEFT;
  const CBLITEM* item = model_.Node(node).Item;
  std::wstring wide;
  if (column == kDataColumn) {
    if (dataFile_ == nullptr || !dataFile_->IsOpen()) return;
    align = AlignsValueRight(*item) ? DT_RIGHT : DT_LEFT;
    ValueNotes notes;
    bool invalid = false;
    wide = ShownDataValue(item, &notes, &invalid);
    // Text that met trouble (a substitute, a broken shift, a control character) and bytes the usage
    // cannot read show in the warning colour.
    if (notes.TextFlags != 0 || invalid) SetTextColor(dc, kFlaggedValueColour);
  } else {
    char text[260] = {};
    model_.CellText(node, column, text, sizeof text);
    wide = Wide(text);
  }
  RECT area = cell;
  area.left += kTextLeftMargin;
  area.right -= kTextRightMargin;
  if (column == 1 && model_.Colors.DrawListItemImage != 0 && icons_ != nullptr) {
    const int top = cell.top + (cell.bottom - cell.top - iconSize_) / 2;
    const int left = cell.left + layout::Scaled(kIconLeft, dpi_);
    ImageList_Draw(icons_, model_.IconOf(node), dc, left, top, ILD_TRANSPARENT);
    area.left = left + iconSize_ + layout::Scaled(kIconGap, dpi_);
  }
  if (area.right <= area.left || wide.empty()) return;
  DrawTextW(dc, wide.c_str(), static_cast<int>(wide.size()), &area,
            align | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
}

}  // namespace rosk::win
