/*
 * Runs the layout tree as a virtual list: the control stores no rows, and each text is fetched
 * from the model or the current data record when asked for. CreateListWindow comes first, since
 * filling, fonts and glyphs do nothing without the window. The analysis worker's requests arrive
 * as window messages through the subclass procedure and end in the model. Sizes follow a chain: a
 * new scale sets the font, the font changes the header's height, and that height sets the size of
 * the tree glyphs, which hit testing uses in turn.
 */
#include "app/analysis_list.h"

#include "layout/data_file_values.h"

#include <cwchar>

#include "app/shell_objects.h"
#include "app/shell_ids.h"
#include "app/shell_setup.h"
#include "app/user_prompt.h"
#include "engine/parser_cbl.h"
#include "values/field_value.h"
#include "values/shown_value.h"
#include "layout/tree_glyphs.h"
#include "ui/dpi.h"
#include "ui/list_columns.h"
#include "ui/wide.h"
#include "ui/win_theme.h"
#include "../res/resource.h"

namespace rosk::win {

namespace {

constexpr UINT_PTR kSubclassId = 1;
constexpr int kIconCount = 7;

// The position here is the subitem number. OnGetDispInfo takes the last column from the data file
// and the others from the model's CellText, so a column moved here must move there too.
constexpr ListColumn kColumns[CAnalysisList::kColumnCount] = {
    {"レベル", 150, LVCFMT_LEFT},      {"項目名", 240, LVCFMT_LEFT},  {"型定義", 80, LVCFMT_LEFT},
    {"サイズ", 90, LVCFMT_RIGHT},      {"オフセット", 110, LVCFMT_RIGHT}, {"データ", 240, LVCFMT_LEFT},
};

// One run of pixels with GDI, whose LineTo leaves out the last pixel.
void DrawRun(HDC dc, int x0, const layout::PixelRun& r) {
  // The end is pushed one pixel on in the direction of the run: x 2 to 5 on one line is drawn to 6
  // and covers 2 to 5. A single pixel has no direction and is drawn downwards by one, as LineTo to
  // its own start would draw nothing.
  MoveToEx(dc, x0 + r.x1, r.y1, nullptr);
  LineTo(dc, x0 + r.x2 + (r.x2 > r.x1 ? 1 : 0), r.y2 + (r.y2 > r.y1 || r.x2 == r.x1 ? 1 : 0));
}

}  // namespace

CAnalysisList::CAnalysisList(CDataFile* dataFile) : dataFile_(dataFile) {}

CAnalysisList::~CAnalysisList() { Destroy(); }

bool CAnalysisList::CreateListWindow(HWND mainWindow) {
  main_ = mainWindow;
  // LVS_SHAREIMAGELISTS leaves the image lists to this class: the control does not free them, so
  // BuildTreeGlyphs and Destroy do.
  const DWORD style = WS_CHILD | WS_CLIPSIBLINGS | WS_TABSTOP | LVS_REPORT | LVS_OWNERDATA | LVS_OWNERDRAWFIXED |
                      LVS_SINGLESEL | LVS_SHOWSELALWAYS | LVS_SHAREIMAGELISTS;
  window_ = CreateWindowExW(WS_EX_CLIENTEDGE, WC_LISTVIEWW, L"", style, 0, 0, 0, 0, mainWindow,
                            reinterpret_cast<HMENU>(static_cast<INT_PTR>(kIdLayoutList)), GetModuleHandleW(nullptr),
                            nullptr);
  if (window_ == nullptr) return false;
  dpi_ = DpiOf(window_);
  SendMessageW(window_, LVM_SETEXTENDEDLISTVIEWSTYLE, 0,
               LVS_EX_GRIDLINES | LVS_EX_FULLROWSELECT | LVS_EX_DOUBLEBUFFER | LVS_EX_INFOTIP);
  if (const auto* theme = ThemeOf(mainWindow); theme != nullptr && theme->ThemeActive())
    theme->SetTheme(window_, L"explorer", nullptr);
  AddListColumns(window_, kColumns);
  header_ = reinterpret_cast<HWND>(SendMessageW(window_, LVM_GETHEADER, 0, 0));
  rows_.SetWindow(window_);
  // The status bar may still be null here; SetStatusBar passes it on again, so the two calls can
  // come in either order.
  host_.SetWindows(mainWindow, status_);
  // The subclass keeps a bare pointer to this object, so the object must stay in place until
  // Destroy removes the subclass.
  SetWindowSubclass(window_, SubclassProc, kSubclassId, reinterpret_cast<DWORD_PTR>(this));
  valueTip_.Attach(window_, [this](POINT client) { return DataTipAt(client); });
  LoadIcons();
  return true;
}

void CAnalysisList::SetStatusBar(CProgStbar* status) {
  status_ = status;
  host_.SetWindows(main_, status);
}

void CAnalysisList::LoadIcons() {
  if (icons_ != nullptr) ImageList_Destroy(icons_);
  icons_ = nullptr;
  // The strip drawn for this scale; its height is the icons' size.
  auto strip = static_cast<HBITMAP>(LoadImageW(GetModuleHandleW(nullptr),
                                               MAKEINTRESOURCEW(ArtworkResource(IDB_ITEM_TYPES, dpi_)), IMAGE_BITMAP,
                                               0, 0, LR_CREATEDIBSECTION));
  if (strip != nullptr) {
    BITMAP info{};
    GetObjectW(strip, sizeof info, &info);
    iconSize_ = info.bmHeight > 0 ? info.bmHeight : kIconSize;
    // The strip is cut into squares as wide as it is high, so a 16 pixel strip must be at least
    // 112 wide to yield the seven icons checked below. Black pixels become transparent.
    icons_ = ImageList_Create(iconSize_, iconSize_, ILC_COLOR24 | ILC_MASK, kIconCount, 0);
    if (icons_ != nullptr) ImageList_AddMasked(icons_, strip, RGB(0, 0, 0));
    DeleteObject(strip);
  }
  if (icons_ == nullptr || ImageList_GetImageCount(icons_) < kIconCount) {
    Prompt().Show(main_, "イメージリソースのロードエラー", "CAnalisysList", MB_OK);
    if (icons_ != nullptr) ImageList_Destroy(icons_);
    icons_ = nullptr;  // the list works without icons
  }
}

void CAnalysisList::SetDpi(int dpi) {
  if (window_ == nullptr || dpi <= 0 || dpi == dpi_) return;
  for (int c = 0; c < kColumnCount; ++c) {
    // The present widths are scaled, not the ones in the table, so columns the user has resized
    // keep their proportions: 150 at 96 dpi becomes 225 at 144. dpi_ must keep the old scale until
    // the loop is done.
    const int width = static_cast<int>(SendMessageW(window_, LVM_GETCOLUMNWIDTH, static_cast<WPARAM>(c), 0));
    SendMessageW(window_, LVM_SETCOLUMNWIDTH, static_cast<WPARAM>(c), MulDiv(width, dpi, dpi_));
  }
  dpi_ = dpi;
  LoadIcons();
  SetListFont(fontPoints_, fontFace_.c_str());
}

int CAnalysisList::SetListFont(int pointSize, const char* face) {
  if (window_ == nullptr) return 1;
  fontPoints_ = pointSize;
  fontFace_ = face != nullptr ? face : "";
  LOGFONTW lf{};
  // A negative height asks for the character height without internal leading. 9 points at 96 dpi
  // give -12, at 144 dpi -18.
  lf.lfHeight = -(pointSize * dpi_ / 72);
  lf.lfWeight = FW_NORMAL;
  lf.lfCharSet = SHIFTJIS_CHARSET;
  const std::wstring name = Wide(face != nullptr ? face : "");
  // The structure was zeroed and holds 32 characters, so copying at most 31 keeps the name
  // terminated.
  wcsncpy(lf.lfFaceName, name.c_str(), 31);
  HFONT font = CreateFontIndirectW(&lf);
  SendMessageW(window_, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
  // The old font goes only after the control has been given the new one.
  if (font_ != nullptr) DeleteObject(font_);
  font_ = font;
  BuildTreeGlyphs();  // the header's height follows the font
  // A smaller font makes the header lower: what the old one showed below
  // its new bottom must go, so the header and the rows are drawn anew.
  RedrawWindow(window_, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
  return 1;
}

// Draws all glyphs side by side into one bitmap, glyph g starting at g * size, and turns that into
// the small image list. The list's row height depends on it, so it must run again whenever the
// header's height changes.
int CAnalysisList::BuildTreeGlyphs() {
  if (window_ == nullptr || header_ == nullptr) return 0;
  RECT headerClient{};
  GetClientRect(header_, &headerClient);
  const int size = layout::TreeGlyphSize(headerClient.bottom);

  HDC screen = GetDC(window_);
  HDC dc = CreateCompatibleDC(screen);
  HBITMAP strip = CreateCompatibleBitmap(screen, size * layout::kTreeGlyphCount, size);
  ReleaseDC(window_, screen);
  HGDIOBJ oldBitmap = SelectObject(dc, strip);
  RECT all{0, 0, size * layout::kTreeGlyphCount, size};
  FillRect(dc, &all, GetSysColorBrush(COLOR_WINDOW));
  HPEN shadow = CreatePen(PS_SOLID, 1, GetSysColor(COLOR_BTNSHADOW));
  HPEN strokes = CreatePen(PS_SOLID, 1, GetSysColor(COLOR_BTNTEXT));
  HGDIOBJ oldPen = SelectObject(dc, shadow);
  HGDIOBJ oldBrush = SelectObject(dc, GetSysColorBrush(COLOR_WINDOW));
  for (int g = 0; g < layout::kTreeGlyphCount; ++g) {
    const layout::TreeGlyphShape shape = layout::TreeGlyph(g, size);
    const int x0 = g * size;
    SelectObject(dc, shadow);
    for (const layout::PixelRun& r : shape.lines) DrawRun(dc, x0, r);
    // Rectangle leaves out its right and bottom edge, hence the + 1. It also fills the inside with
    // the window colour and so covers the connector lines beneath, which is why lines, box and
    // strokes are drawn in this order.
    if (shape.box) Rectangle(dc, x0 + shape.boxFirst, shape.boxFirst, x0 + shape.boxLast + 1, shape.boxLast + 1);
    SelectObject(dc, strokes);
    for (const layout::PixelRun& r : shape.strokes) DrawRun(dc, x0, r);
  }
  // Pens still selected cannot be deleted, and the bitmap must be out of the device context before
  // the image list reads it.
  SelectObject(dc, oldBrush);
  SelectObject(dc, oldPen);
  SelectObject(dc, oldBitmap);
  DeleteObject(shadow);
  DeleteObject(strokes);
  DeleteDC(dc);

  HIMAGELIST glyphs = ImageList_Create(size, size, ILC_COLOR24 | ILC_MASK, layout::kTreeGlyphCount, 0);
  // Whatever has the window colour becomes transparent, so the glyphs must be drawn on exactly
  // that background.
  if (glyphs == nullptr || ImageList_AddMasked(glyphs, strip, GetSysColor(COLOR_WINDOW)) < 0) {
    Prompt().Show(main_, "ImageList作成失敗", "ｴﾗｰ", MB_OK | MB_ICONERROR);
    if (glyphs != nullptr) ImageList_Destroy(glyphs);
    glyphs = nullptr;
  }
  DeleteObject(strip);
  // Rows are at least as high as the small images.
  SendMessageW(window_, LVM_SETIMAGELIST, LVSIL_SMALL, reinterpret_cast<LPARAM>(glyphs));
  // By now the control uses the new list, or none after a failure, so the old one can be freed.
  if (glyphs_ != nullptr) ImageList_Destroy(glyphs_);
  glyphs_ = glyphs;
  glyphSize_ = glyphs != nullptr ? size : 0;
  return glyphs != nullptr ? 1 : 0;
}

// Also called by the destructor, so it must bear a second call: every handle is nulled after its
// release. The tip and the subclass are taken off before the window is destroyed, and the image
// lists and the font are freed only once the window using them is gone.
void CAnalysisList::Destroy() {
  model_.Clear();
  if (window_ != nullptr) {
    valueTip_.Detach();
    RemoveWindowSubclass(window_, SubclassProc, kSubclassId);
    rows_.SetWindow(nullptr);
    DestroyWindow(window_);
  }
  window_ = nullptr;
  header_ = nullptr;
  if (glyphs_ != nullptr) ImageList_Destroy(glyphs_);
  if (icons_ != nullptr) ImageList_Destroy(icons_);
  if (font_ != nullptr) DeleteObject(font_);
  surface_.Release();
  glyphs_ = nullptr;
  icons_ = nullptr;
  font_ = nullptr;
  glyphSize_ = 0;
}

int CAnalysisList::Fill(const ItemList& items, std::uint32_t highestLevel, std::uint32_t lowestLevel) {
  if (window_ == nullptr) return 0;
  return model_.Fill(items, highestLevel, lowestLevel);
}

int CAnalysisList::Fill(const LayoutFill& fill) {
  if (window_ == nullptr) return 0;
  // The parser must not be null; OnWorkerMessage checks it before calling.
  const CParserCBL& parser = *fill.parser;
  const int nodes =
      model_.Fill(parser.Items(), parser.Totals().HighestLevel, parser.Totals().LowestLevel, &parser.Origins());
  model_.MarkFindings(fill.findings);
  model_.Incomplete = fill.incomplete;
  return nodes;
}

const CBLITEM* CAnalysisList::NodeItem(int node) const {
  return node >= 0 && node < model_.NodeCount() ? model_.Node(node).Item : nullptr;
}

// Works out the row from the top row's rectangle and the common row height. With top row 100
// starting at y 24 and rows 18 high, y 65 gives 41 / 18 = 2, so row 102.
int CAnalysisList::HitTest(int mode, POINT client) const {
  if (window_ == nullptr || model_.NodeCount() == 0 || (mode != 0 && mode != 1)) return -1;
  const int top = static_cast<int>(SendMessageW(window_, LVM_GETTOPINDEX, 0, 0));
  RECT first{};
  // LVM_GETITEMRECT reads the wanted kind of rectangle from the left field before it fills the
  // structure.
  first.left = LVIR_BOUNDS;
  if (top < 0 || !SendMessageW(window_, LVM_GETITEMRECT, static_cast<WPARAM>(top), reinterpret_cast<LPARAM>(&first)))
    return -1;
  const int height = first.bottom - first.top;
  // A point above the first row must be refused here, since the division below rounds towards zero
  // and would put it in the top row.
  if (height <= 0 || client.y < first.top) return -1;
  const int row = top + (client.y - first.top) / height;
  if (row >= rows_.Count()) return -1;
  RECT bounds{};
  bounds.left = LVIR_BOUNDS;
  SendMessageW(window_, LVM_GETITEMRECT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&bounds));
  const int left = RowLeft(row);
  // Both distances count from the row's own left edge, so horizontal scrolling does not shift the
  // hit.
  return model_.HitsRow(mode, NodeOfRow(row), client.x - left, glyphSize_, bounds.right - left) ? row : -1;
}

int CAnalysisList::RowLeft(int row) const {
  // Rows carry no indent for the control, so its icon area starts where the
  // row's drawing does.
  RECT icon{};
  icon.left = LVIR_ICON;
  if (window_ == nullptr ||
      !SendMessageW(window_, LVM_GETITEMRECT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&icon)))
    return 0;
  return icon.left;
}

void CAnalysisList::OnGetDispInfo(NMLVDISPINFOW& info) const {
  LVITEMW& item = info.item;
  const int node = NodeOfRow(item.iItem);
  if (node < 0 || node >= model_.NodeCount()) return;
  // No indent for the control: the rows draw their own tree, and an indent
  // would only move the control's icon area, by which selecting a row
  // scrolls, and push the tree out of view.
  if (item.mask & LVIF_INDENT) item.iIndent = 0;
  if (item.mask & LVIF_PARAM) item.lParam = node;
  if ((item.mask & LVIF_TEXT) == 0 || item.pszText == nullptr || item.cchTextMax <= 0) return;
  std::wstring wide;
  if (item.iSubItem == kColumnCount - 1) {
    wide = ShownDataValue(model_.Node(node).Item, nullptr);
  } else {
    char text[260] = {};
    model_.CellText(node, item.iSubItem, text, sizeof text);
    wide = Wide(text);
  }
  // wcsncpy writes no terminator when the text fills the space, so the last place in the control's
  // buffer is set by hand.
  wcsncpy(item.pszText, wide.c_str(), static_cast<std::size_t>(item.cchTextMax) - 1);
  item.pszText[item.cchTextMax - 1] = L'\0';
}

void CAnalysisList::Repaint(bool erase) const {
  if (window_ != nullptr) InvalidateRect(window_, nullptr, erase ? TRUE : FALSE);
}

// value_ and shown_ are scratch buffers reused by each call, so calls must not overlap. With no
// file open the function returns before touching `invalid`, which the caller must therefore set
// beforehand.
std::wstring CAnalysisList::ShownDataValue(const CBLITEM* item, ValueNotes* notes, bool* invalid) const {
  if (dataFile_ == nullptr || !dataFile_->IsOpen()) return {};
  const int ok = RenderFieldValue(item, dataFile_->RecordBuffer.empty() ? nullptr : dataFile_->RecordBuffer.data(),
                                  dataFile_->CurrentLength, value_, DataValueSettings(), notes);
  // An empty failure is a field the record does not hold; one with a text is bytes its usage cannot read.
  if (invalid != nullptr) *invalid = ok == 0 && !value_.Empty();
  return Wide(std::string(ShownValue(value_.View(), shown_)));
}

ValueSettings CAnalysisList::DataValueSettings() const {
  const auto* setup = SetupOf(main_);
  // Dereferences the data file, so callers check for an open one first. Without settings the
  // binary byte order is little endian.
  return ValueSettingsFor(*dataFile_, model_.StartOffset, setup != nullptr ? setup->BinaryByteOrder : kByteOrderLittle);
}

LRESULT CALLBACK CAnalysisList::SubclassProc(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam, UINT_PTR /*id*/,
                                             DWORD_PTR self) {
  // The test is a range, so the layout messages must keep consecutive numbers with these two at
  // the ends. They are answered here and do not reach the control.
  if (msg >= UM_LAYOUT_CLEAR && msg <= UM_LAYOUT_EXPAND_TO_LEVEL)
    return reinterpret_cast<CAnalysisList*>(self)->OnWorkerMessage(msg, wParam, lParam);
  return DefSubclassProc(wnd, msg, wParam, lParam);
}

// The analysis worker's layout operations, carried out here on the
// user-interface thread while the worker waits for the answer.
LRESULT CAnalysisList::OnWorkerMessage(UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case UM_LAYOUT_CLEAR:
      Clear();
      return 0;
    case UM_LAYOUT_START_OFFSET:
      // Narrowing to 32 bits brings a negative offset back from the unsigned parameter: FFFFFFFC
      // hex becomes -4.
      model_.StartOffset = static_cast<std::int32_t>(wParam);
      return 0;
    case UM_LAYOUT_FILL: {
      // The pointer refers to the worker's own data and holds only while the worker waits, so this
      // message has to be sent, not posted.
      const auto* fill = reinterpret_cast<const LayoutFill*>(lParam);
      if (fill == nullptr || fill->parser == nullptr) return 0;
      return Fill(*fill);
    }
    case UM_LAYOUT_EXPAND_TO_LEVEL:
      return ExpandToLevel(static_cast<std::uint32_t>(wParam));
    default:
      return 0;
  }
}

}  // namespace rosk::win
