/*
 * Fills, selects in and draws colour combo boxes, and lists font families. An item's data is its
 * colour and its position gives its name, so the palette entries must stay first and in palette
 * order. The last item is a spare slot that SelectColour overwrites when a colour is not found.
 * Filling therefore comes before selecting, and drawing reads back what both have stored.
 */
#include "ui/colour_picker.h"

#include <algorithm>

#include "layout/colour_palette.h"
#include "layout/dpi.h"
#include "ui/dpi.h"
#include "ui/wide.h"

namespace rosk::win {

namespace {

// An owner-drawn combo box without CBS_HASSTRINGS keeps the value passed to CB_ADDSTRING as item
// data, which is how a colour gets in. The test also keeps other combo boxes from being emptied or
// having their data drawn as a colour.
bool IsColourPicker(HWND combo) {
  const LONG_PTR style = GetWindowLongPtrW(combo, GWL_STYLE);
  return (style & (CBS_OWNERDRAWFIXED | CBS_OWNERDRAWVARIABLE)) != 0 && (style & CBS_HASSTRINGS) == 0;
}

// The face name, which is what a font is made from (a full name such as
// "... Regular" is not); each family once.
int CALLBACK AddFaceName(const LOGFONTW* font, const TEXTMETRICW*, DWORD, LPARAM param) {
  auto& names = *reinterpret_cast<std::vector<std::string>*>(param);
  // Skipped faces return 1 as well, because 0 would end the enumeration.
  if (font->lfFaceName[0] == L'@' || font->lfFaceName[0] == L'\0') return 1;
  std::string name = Narrow(font->lfFaceName);
  if (std::find(names.begin(), names.end(), name) == names.end()) names.push_back(std::move(name));
  return 1;
}

}  // namespace

void FillColourPicker(HWND combo, COLORREF colour) {
  if (!IsColourPicker(combo)) return;
  SendMessageW(combo, CB_RESETCONTENT, 0, 0);
  for (const layout::NamedColour& named : layout::kPalette)
    SendMessageW(combo, CB_ADDSTRING, 0, static_cast<LPARAM>(named.colour));
  const bool named = layout::PaletteIndexOf(colour) >= 0;
  SendMessageW(combo, CB_ADDSTRING, 0, static_cast<LPARAM>(named ? 0 : colour));
}

// The first match wins, so a palette entry is preferred to a custom entry of the same colour. With
// 17 items and no match, item 16 takes the colour and is selected. An empty list leaves the index
// at -1, which clears the selection and is returned.
int SelectColour(HWND combo, COLORREF colour) {
  const int count = static_cast<int>(SendMessageW(combo, CB_GETCOUNT, 0, 0));
  int index = -1;
  for (int i = 0; i < count && index < 0; ++i)
    if (static_cast<COLORREF>(SendMessageW(combo, CB_GETITEMDATA, i, 0)) == colour) index = i;
  if (index < 0 && count > 0) {
    index = count - 1;
    SendMessageW(combo, CB_SETITEMDATA, index, static_cast<LPARAM>(colour));
  }
  SendMessageW(combo, CB_SETCURSEL, index, 0);
  return index;
}

void DrawColourItem(const DRAWITEMSTRUCT& item) {
  if (item.CtlType != ODT_COMBOBOX || !IsColourPicker(item.hwndItem)) return;
  HDC dc = item.hDC;
  RECT rc = item.rcItem;
  const int dpi = DpiOf(item.hwndItem);
  const int inset = layout::Scaled(2, dpi);
  // The background is filled first because DrawFocusRect inverts pixels, and drawing it over an
  // earlier one would erase it.
  FillRect(dc, &rc, GetSysColorBrush(COLOR_WINDOW));
  if ((item.itemState & ODS_SELECTED) != 0) DrawFocusRect(dc, &rc);
  // An item id of -1 means there is no item, so there is no colour or name to draw.
  if (SendMessageW(item.hwndItem, CB_GETCURSEL, 0, 0) == CB_ERR || static_cast<int>(item.itemID) < 0) return;

  HPEN pen = CreatePen(PS_SOLID, 1, GetSysColor(COLOR_WINDOWTEXT));
  HBRUSH brush = CreateSolidBrush(static_cast<COLORREF>(item.itemData));
  HGDIOBJ oldPen = SelectObject(dc, pen);
  HGDIOBJ oldBrush = SelectObject(dc, brush);
  Rectangle(dc, rc.left + inset, rc.top + inset, layout::Scaled(20, dpi), rc.bottom - inset);
  // The old objects go back into the DC first, since a pen or brush must not be deleted while
  // selected.
  SelectObject(dc, oldBrush);
  SelectObject(dc, oldPen);
  DeleteObject(brush);
  DeleteObject(pen);

  // The list's own font: the default GUI font is sized for the system's dpi.
  auto font = reinterpret_cast<HGDIOBJ>(SendMessageW(item.hwndItem, WM_GETFONT, 0, 0));
  HGDIOBJ oldFont = SelectObject(dc, font != nullptr ? font : GetStockObject(DEFAULT_GUI_FONT));
  SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
  SetBkMode(dc, TRANSPARENT);
  RECT text = rc;
  text.left += layout::Scaled(24, dpi);
  std::wstring name = Wide(layout::PaletteName(static_cast<int>(item.itemID)));
  DrawTextW(dc, name.c_str(), -1, &text, DT_SINGLELINE | DT_VCENTER | DT_LEFT);
  SelectObject(dc, oldFont);
}

std::vector<std::string> FontFaceNames(HDC dc) {
  std::vector<std::string> names;
  LOGFONTW filter{};
  filter.lfCharSet = SHIFTJIS_CHARSET;
  // The callback runs before this call returns, so passing the address of the local vector is
  // enough.
  EnumFontFamiliesExW(dc, &filter, AddFaceName, reinterpret_cast<LPARAM>(&names), 0);
  return names;
}

}  // namespace rosk::win
