/*
 * Fills the font, size, colour and flag controls of one settings page from the settings object and
 * writes the choices back on apply. The table kColours pairs a combo box with a settings member
 * and drives the fill, default, rescale and store loops; DefaultColour depends on its order. The
 * last item of a colour combo holds the custom colour in its item data. Choices stay in the
 * controls until OnApply, so cancelling leaves the settings as they were.
 */
#include "settings/page_interface.h"

#include <cstdio>
#include <string>

#include "app/shell_ids.h"
#include "app/user_prompt.h"
#include "layout/colour_palette.h"
#include "platform/platform.h"
#include "settings/face_name.h"
#include "settings/page_fields.h"
#include "ui/colour_picker.h"
#include "ui/dpi.h"
#include "ui/combo_width.h"
#include "ui/wide.h"
#include "../res/settings_ids.h"

namespace rosk::win {

namespace {

// A key that FindPageField does not know is skipped without a message when filling and when
// storing, so these strings must match its spelling exactly.
constexpr FieldControl kFields[] = {
    {IDC_USE_BACKGROUND_COLOR, 0, "UseBackGroundColor"},
    {IDC_RESTORE_WINDOW_RECT, 0, "RestorWindowRect"},
    {IDC_DRAW_LIST_ITEM_IMAGE, 0, "DrawListItemImage"},
};

struct ColourControl {
  int control;
  std::uint32_t CRoskSetup::*field;
};
constexpr ColourControl kColours[] = {
    {IDC_FORE_COLOR, &CRoskSetup::ForeColor},
    {IDC_BACK_COLOR, &CRoskSetup::BackColor},
    {IDC_STRUCT_COLOR, &CRoskSetup::StructColor},
    {IDC_OCCURS_COLOR, &CRoskSetup::OccursColor},
    {IDC_REDEFINES_COLOR, &CRoskSetup::RedefinesColor},
    {IDC_BINARY_COLOR, &CRoskSetup::BinaryColor},
    {IDC_SUPPLEMENTATION_COLOR, &CRoskSetup::SupplementationColor},
    {IDC_DATACOLUMN_COLOR, &CRoskSetup::DatacolumnColor},
};

// The colours of a first start, in the order of kColours.
std::uint32_t DefaultColour(int i) {
  // The two leading zeros just keep the positions in step with kColours, as indexes 0 and 1 return
  // system colours below. Index 2, for StructColor, gives 0x00ff0000, which is blue because a
  // COLORREF is laid out as 0x00bbggrr.
  static constexpr std::uint32_t kFixed[] = {0, 0, 0x00ff0000, 0x00005000, 0x00000050, 0x00500050, 0x00505050,
                                             0x00fff5ff};
  if (i == 0) return platform::WindowTextColour();
  if (i == 1) return platform::WindowColour();
  return kFixed[i];
}

constexpr int kColourItemHeight = 16;  // 96-dpi pixels

// CB_GETCURSEL gives CB_ERR, which is -1, when nothing is selected, so OnApply tests for at least
// 0.
int ComboSelection(HWND combo) { return static_cast<int>(SendMessageW(combo, CB_GETCURSEL, 0, 0)); }

}  // namespace

int CPageInterface::ItemHeight() const { return layout::Scaled(kColourItemHeight, dpi_); }

void CPageInterface::OnInit() {
  FillFaces();
  FillSizes();
  for (const ColourControl& c : kColours) {
    HWND combo = Item(c.control);
    FillColourPicker(combo, setup_->*c.field);
    SelectColour(combo, setup_->*c.field);
  }
  FillFields(kFields);
}

void CPageInterface::FillFaces() const {
  HWND faces = Item(IDC_FONT_FACE);
  HDC dc = GetDC(wnd_);
  for (const std::string& name : FontFaceNames(dc))
    SendMessageW(faces, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(Wide(name).c_str()));
  ReleaseDC(wnd_, dc);
  FitDroppedWidth(faces);
  const std::wstring current = Wide(setup_->FontFace);
  // CB_FINDSTRING matches a prefix and ignores case, so a name that was shortened to fit the
  // settings field can still find its face. With no match it returns -1, and CB_SETCURSEL then
  // clears the selection.
  const LRESULT at = SendMessageW(faces, CB_FINDSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(current.c_str()));
  SendMessageW(faces, CB_SETCURSEL, static_cast<WPARAM>(at), 0);
}

void CPageInterface::FillSizes() const {
  HWND sizes = Item(IDC_FONT_SIZE);
  for (int size = kFontSizeFirst; size <= kFontSizeLast; ++size)
    SendMessageW(sizes, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(std::to_wstring(size).c_str()));
  SendMessageW(sizes, CB_SETCURSEL, static_cast<WPARAM>(FontSizeIndex(setup_->FontSize)), 0);
}

INT_PTR CPageInterface::OnMessage(UINT msg, WPARAM, LPARAM lParam) {
  if (msg == WM_DRAWITEM) {
    DrawColourItem(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
    return TRUE;
  }
  if (msg == WM_MEASUREITEM) {
    auto& measure = *reinterpret_cast<MEASUREITEMSTRUCT*>(lParam);
    measure.itemHeight = static_cast<UINT>(ItemHeight());
    return TRUE;
  }
  return FALSE;
}

void CPageInterface::OnDpiChanged(int, int) {
  for (const ColourControl& c : kColours) {
    // Index -1 sets the height of the closed selection field, index 0 that of the list rows. dpi_
    // already holds the new value here, because FollowDpi updates it before calling OnDpiChanged.
    SendMessageW(Item(c.control), CB_SETITEMHEIGHT, static_cast<WPARAM>(-1), ItemHeight());
    SendMessageW(Item(c.control), CB_SETITEMHEIGHT, 0, ItemHeight());
  }
}

bool CPageInterface::OnCommand(int id, int code, HWND control) {
  if (id == IDC_DEFAULT_COLOURS && code == BN_CLICKED) {
    SelectDefaults();
    return true;
  }
  if (code != CBN_SELCHANGE) return false;
  for (const ColourControl& c : kColours) {
    if (c.control != id) continue;
    const int count = static_cast<int>(SendMessageW(control, CB_GETCOUNT, 0, 0));
    // Picking the last item opens the colour chooser, for example index 16 of 17 items.
    if (ComboSelection(control) == count - 1) ChooseCustom(control);
    return true;
  }
  return false;
}

void CPageInterface::ChooseCustom(HWND combo) const {
  const int custom = static_cast<int>(SendMessageW(combo, CB_GETCOUNT, 0, 0)) - 1;
  // The item data is both the chooser's starting colour and the place for its result, so a
  // cancelled chooser keeps the previous custom colour.
  auto colour = static_cast<COLORREF>(SendMessageW(combo, CB_GETITEMDATA, static_cast<WPARAM>(custom), 0));
  if (Prompt().ChooseColour(frame_, colour)) {
    SendMessageW(combo, CB_SETITEMDATA, static_cast<WPARAM>(custom), static_cast<LPARAM>(colour));
    InvalidateRect(combo, nullptr, TRUE);
  }
}

void CPageInterface::SelectDefaults() const {
  const int answer = Prompt().Show(frame_, "標準の配色に設定します", kAppCaption,
                                   MB_YESNO | MB_ICONQUESTION | MB_SYSTEMMODAL);
  if (answer == IDNO) return;
  int i = 0;
  for (const ColourControl& c : kColours) SelectColour(Item(c.control), DefaultColour(i++));
}

int CPageInterface::OnApply(CRoskSetup& setup) {
  HWND faces = Item(IDC_FONT_FACE);
  // Without a selection the stored face name stays, whereas size and colours below fall back to 0.
  if (const int face = ComboSelection(faces); face >= 0) {
    std::wstring name(static_cast<std::size_t>(SendMessageW(faces, CB_GETLBTEXTLEN, static_cast<WPARAM>(face), 0)) + 1,
                      L'\0');
    SendMessageW(faces, CB_GETLBTEXT, static_cast<WPARAM>(face), reinterpret_cast<LPARAM>(name.data()));
    const std::string cut = FaceNameCut(Narrow(name.c_str()), sizeof setup.FontFace);
    if (!cut.empty()) std::snprintf(setup.FontFace, sizeof setup.FontFace, "%s", cut.c_str());
  }
  const int size = ComboSelection(Item(IDC_FONT_SIZE));
  // FillSizes adds the sizes in ascending order, so the index is the distance from kFontSizeFirst:
  // index 3 means kFontSizeFirst + 3.
  setup.FontSize = size >= 0 ? kFontSizeFirst + size : 0;
  for (const ColourControl& c : kColours) {
    HWND combo = Item(c.control);
    const int at = ComboSelection(combo);
    setup.*c.field = at >= 0 ? static_cast<std::uint32_t>(SendMessageW(combo, CB_GETITEMDATA, static_cast<WPARAM>(at), 0)) : 0;
  }
  StoreFields(kFields, setup);
  return 0;
}

}  // namespace rosk::win
