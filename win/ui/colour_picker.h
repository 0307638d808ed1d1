// The colour pickers (owner-drawn drop-down lists without strings whose items
// carry their colour) and the font-face list of the settings page.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace rosk::win {

// Sixteen named colours, then the custom entry carrying `colour` when it is
// not one of them (else 0).
void FillColourPicker(HWND combo, COLORREF colour);
// Selects the first item of that colour, or makes the custom entry that
// colour and selects it. Returns the selected index.
int SelectColour(HWND combo, COLORREF colour);
// Draws one picker item: swatch and palette name.
void DrawColourItem(const DRAWITEMSTRUCT& item);

// The face names of the installed Japanese fonts in enumeration order,
// without the vertical-writing faces.
std::vector<std::string> FontFaceNames(HDC dc);

}  // namespace rosk::win
