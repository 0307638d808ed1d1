// Painting the data panel and its owner-drawn buttons. Everything shown is
// read from the data file object at paint time.
#include <windows.h>

#include <algorithm>
#include <optional>
#include <string>

#include "app/analysis_list.h"
#include "app/data_panel.h"
#include "app/shell_objects.h"
#include "app/shell_setup.h"
#include "datafile/data_file.h"
#include "datafile/data_panel_layout.h"
#include "datafile/data_panel_text.h"
#include "ui/dpi.h"
#include "ui/wide.h"
#include "../res/resource.h"

namespace rosk::win {

namespace {

constexpr COLORREF kNumberColour = RGB(25, 25, 139);
constexpr COLORREF kPressedFill = RGB(225, 230, 240);
constexpr COLORREF kPressedFrame = RGB(80, 100, 140);
constexpr COLORREF kButtonFrame = RGB(160, 160, 160);
constexpr int kTextPoints = 11;
constexpr int kNumberPoints = 26;
constexpr int kNumberWeight = 800;
// DT_VCENTER takes effect only together with DT_SINGLELINE. DT_NOPREFIX keeps an ampersand in a
// file or record name from turning into an underline.
constexpr UINT kLine = DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX;

RECT Win(const layout::Rect& r) { return RECT{r.left, r.top, r.right, r.bottom}; }

// The callers select font and colour beforehand and add the alignment to the format. DrawTextW
// wants a rectangle it may write to, hence the local copy.
void Text(HDC dc, const std::string& text, const layout::Rect& where, UINT format) {
  const std::wstring wide = Wide(text);
  RECT r = Win(where);
  DrawTextW(dc, wide.c_str(), static_cast<int>(wide.size()), &r, format);
}

// Measures with the font selected in dc at the time, so the caller must select the drawing font
// first. The width stays 0 if the measurement fails.
int TextWidth(HDC dc, const std::string& text) {
  const std::wstring wide = Wide(text);
  SIZE size{};
  GetTextExtentPoint32W(dc, wide.c_str(), static_cast<int>(wide.size()), &size);
  return size.cx;
}

// The file's size on disk now (it may have grown since it was opened).
std::optional<std::uint64_t> SizeOnDisk(const char* path) {
  WIN32_FILE_ATTRIBUTE_DATA data{};
  if (!GetFileAttributesExW(Wide(path).c_str(), GetFileExInfoStandard, &data)) return std::nullopt;
  // The high half is widened to 64 bits before the shift; as a 32-bit value it could not be moved
  // by 32. A high half of 1 and a low half of 0 give 4294967296 bytes.
  return (std::uint64_t{data.nFileSizeHigh} << 32) | data.nFileSizeLow;
}

}  // namespace

// Without an open file the header is empty. A size that cannot be read goes on as an empty
// optional, which stays distinct from a size of 0.
DataPanelHeader CDataPanel::Header() const {
  const CDataFile* file = DataFileOf(main_);
  if (file == nullptr || !file->IsOpen()) return {};
  return MakeDataPanelHeader(*file, SizeOnDisk(file->FileName));
}

// Draws into the off-screen surface and copies the result in one step, so the cleared background
// does not flicker on screen. Without a surface the same drawing goes straight to the screen.
// BeginPaint and EndPaint must both run, or the window stays invalid and WM_PAINT keeps coming.
void CDataPanel::OnPaint() {
  PAINTSTRUCT ps;
  HDC screen = BeginPaint(self_, &ps);
  RECT client{};
  GetClientRect(self_, &client);
  HDC dc = surface_.Acquire(screen, client.right, client.bottom);
  Draw(dc != nullptr ? dc : screen, client.right, client.bottom);
  if (dc != nullptr) BitBlt(screen, 0, 0, client.right, client.bottom, dc, 0, 0, SRCCOPY);
  EndPaint(self_, &ps);
}

// Background and frame come first, so the panel is a plain framed box while no file is open. Each
// font or pen created here is deselected before it is deleted, and the DC gets its old font and
// pen back.
void CDataPanel::Draw(HDC dc, int width, int height) const {
  RECT client{0, 0, width, height};
  FillRect(dc, &client, GetSysColorBrush(COLOR_WINDOW));
  FrameRect(dc, &client, GetSysColorBrush(COLOR_WINDOWFRAME));
  const CDataFile* file = DataFileOf(main_);
  if (file == nullptr || !file->IsOpen()) return;

  const Setup* setup = SetupOf(main_);
  // The fallback face covers both a missing setup and an empty font name.
  const char* face = setup != nullptr && setup->FontFace[0] != '\0' ? setup->FontFace : "Yu Gothic UI";
  const std::wstring faceName = Wide(face);
  HFONT text = CreatePointFont(faceName.c_str(), kTextPoints, dpi_);
  HGDIOBJ oldFont = SelectObject(dc, text);
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
  const datapanel::PanelLayout p = datapanel::DataPanelLayout(width, height, dpi_, imageSize_);

  // Header band: the file, its size now and what it is read as.
  const DataPanelHeader header = Header();
  if (panelImages_ != nullptr) ImageList_Draw(panelImages_, 0, dc, p.headerImage.x, p.headerImage.y, ILD_TRANSPARENT);
  Text(dc, header.name, p.headerName, kLine | DT_LEFT | DT_END_ELLIPSIS);
  // The detail text starts where the visible name ends. A name measuring 300 pixels in a 200-pixel
  // rectangle is cut with an ellipsis, so it counts as 200. The text font must still be selected
  // here.
  const int nameWidth = std::min(TextWidth(dc, header.name), p.headerName.Width());
  Text(dc, header.Detail(), datapanel::HeaderSizeRect(width, nameWidth, dpi_), kLine | DT_LEFT | DT_END_ELLIPSIS);

  // The three sections around the record number.
  HPEN pen = CreatePen(PS_SOLID, 1, GetSysColor(COLOR_BTNSHADOW));
  HGDIOBJ oldPen = SelectObject(dc, pen);
  for (int x : {p.x1, p.x2}) {
    MoveToEx(dc, x, p.lineTop, nullptr);
    LineTo(dc, x, p.lineBottom);
  }
  // The old pen goes back first because a pen still selected in a DC must not be deleted.
  SelectObject(dc, oldPen);
  DeleteObject(pen);

  const CAnalysisList* list = LayoutListOf(main_);
  if (panelImages_ != nullptr) ImageList_Draw(panelImages_, 0, dc, p.recordImage.x, p.recordImage.y, ILD_TRANSPARENT);
  Text(dc, list != nullptr ? RecordName(list->Model()) : "-", p.recordName, kLine | DT_LEFT | DT_END_ELLIPSIS);

  // The large number is left out while jumpShown_ is set; the record count is drawn either way.
  if (!jumpShown_) {
    HFONT number = CreatePointFont(faceName.c_str(), kNumberPoints, dpi_, kNumberWeight);
    SelectObject(dc, number);
    SetTextColor(dc, kNumberColour);
    Text(dc, RecordNumberText(file->CurrentRecord), p.centre, kLine | DT_CENTER);
    // The text font and colour return before the number font is deleted, as the count and length
    // texts below rely on both.
    SelectObject(dc, text);
    SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
    DeleteObject(number);
  }
  Text(dc, RecordCountText(file->RecordCount), p.count, kLine | DT_CENTER);

  if (panelImages_ != nullptr) ImageList_Draw(panelImages_, 1, dc, p.lengthImage.x, p.lengthImage.y, ILD_TRANSPARENT);
  Text(dc, RecordLengthText(file->RecordLength), p.length, kLine | DT_LEFT | DT_END_ELLIPSIS);

  SelectObject(dc, oldFont);
  DeleteObject(text);
}

// Draws one button from the state the system passes in. Disabled is tested before pressed, so a
// button with both states looks disabled.
void CDataPanel::DrawButton(const DRAWITEMSTRUCT& item) const {
  if (item.CtlType != ODT_BUTTON) return;
  COLORREF fill = GetSysColor(COLOR_WINDOW);
  COLORREF frame = kButtonFrame;
  if (item.itemState & ODS_DISABLED) {
    fill = GetSysColor(COLOR_BTNFACE);
    frame = GetSysColor(COLOR_BTNSHADOW);
  } else if (item.itemState & ODS_SELECTED) {
    fill = kPressedFill;
    frame = kPressedFrame;
  }
  const RECT& r = item.rcItem;
  HDC dc = item.hDC;
  // Corners outside the rounding show the panel behind the button.
  FillRect(dc, &r, GetSysColorBrush(COLOR_WINDOW));
  HBRUSH brush = CreateSolidBrush(fill);
  HPEN pen = CreatePen(PS_SOLID, 1, frame);
  HGDIOBJ oldBrush = SelectObject(dc, brush);
  HGDIOBJ oldPen = SelectObject(dc, pen);
  // RoundRect takes the full width and height of the corner ellipse, so 5 means a radius of about
  // two and a half pixels at 96 dpi.
  const int corner = layout::Scaled(5, dpi_);
  RoundRect(dc, r.left, r.top, r.right, r.bottom, corner, corner);
  SelectObject(dc, oldPen);
  SelectObject(dc, oldBrush);
  DeleteObject(pen);
  DeleteObject(brush);

  // An id outside the four cases keeps -1 and gets the button shape without an image.
  int image = -1;
  switch (item.CtlID) {
    case IDC_DATA_FIRST: image = datapanel::kFirst; break;
    case IDC_DATA_PREVIOUS: image = datapanel::kPrevious; break;
    case IDC_DATA_NEXT: image = datapanel::kNext; break;
    case IDC_DATA_LAST: image = datapanel::kLast; break;
    default: break;
  }
  // The image is centred from the sum of the edges: between 10 and 50, a 24-pixel image starts at
  // (10 + 50 - 24) / 2 = 18, with 8 pixels free on both sides.
  if (image >= 0 && buttonImages_ != nullptr)
    ImageList_Draw(buttonImages_, image, dc, (r.left + r.right - imageSize_) / 2, (r.top + r.bottom - imageSize_) / 2,
                   ILD_TRANSPARENT);
}

}  // namespace rosk::win
