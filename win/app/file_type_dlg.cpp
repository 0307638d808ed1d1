/*
 * Asks whether a file is to be opened as a COBOL source or as data, and returns the button chosen.
 * Run keeps the dialog object on its stack while the modal dialog is up; DlgProc finds that object
 * through a window property and passes messages to Dispatch. One 96-dpi table places the controls,
 * and Px scales it and the painted parts by dpi_. Therefore dpi_ has to be set before fonts are
 * made or controls placed, both at the start and after a scale change.
 */
#include "app/file_type_dlg.h"

#include <shellapi.h>
#include <commctrl.h>
// The image-list interface id is defined here: no library of the toolchain has it.
#include <initguid.h>
#include <commoncontrols.h>

#include <optional>

#include "app/shell_objects.h"
#include "shell/file_type_texts.h"
#include "ui/dpi.h"
#include "ui/png_bitmap.h"
#include "ui/wide.h"
#include "../res/resource.h"

namespace rosk::win {

namespace {

// The window property that holds the CFileTypeDlg pointer, set at WM_INITDIALOG and removed at
// WM_NCDESTROY.
constexpr const wchar_t* kDialogProperty = L"CFileTypeDlg_Inst";

// Where everything is, in pixels at 96 dpi: painted parts and controls alike.
constexpr SIZE kClient{560, 414};
constexpr POINT kFileIcon{28, 104};
constexpr int kFileIconSize = 48;
constexpr POINT kQuestionImage{16, 12};
constexpr POINT kHeading{86, 14};
// The size of one image in the strip at 96 dpi; DrawKindImage scales it for larger artwork.
constexpr SIZE kKindImage{56, 48};
// The values are positions in the image strip, as DrawKindImage multiplies them by the image
// width. Their order must match the artwork.
enum KindImage { kImageCobol = 0, kImageData = 1, kImageUnknown = 2 };

struct Place {
  int id;
  RECT r;  // left, top, width, height
};
// The entries have to fit into kClient. The choice buttons run from 16 to 16 + 528 = 544, which
// leaves 16 of the 560 free at the right; Cancel ends at the same edge, 444 + 100.
constexpr Place kPlaces[] = {
    {IDC_FILETYPE_BOX, {16, 72, 528, 120}},
    {IDC_FILETYPE_NAME_LABEL, {92, 92, 84, 20}},
    {IDC_FILETYPE_NAME, {180, 92, 352, 20}},
    {IDC_FILETYPE_SIZE_LABEL, {92, 116, 84, 20}},
    {IDC_FILETYPE_SIZE, {180, 116, 352, 20}},
    {IDC_FILETYPE_EXTENSION_LABEL, {92, 140, 84, 20}},
    {IDC_FILETYPE_EXTENSION, {180, 140, 352, 20}},
    {IDC_FILETYPE_TIME_LABEL, {92, 164, 84, 20}},
    {IDC_FILETYPE_TIME, {180, 164, 352, 20}},
    {IDC_FILETYPE_COBOL, {16, 204, 528, 74}},
    {IDC_FILETYPE_DATA, {16, 288, 528, 74}},
    {IDCANCEL, {444, 374, 100, 28}},
};

// Ties a button's control id to its picture and texts. The title may carry an ampersand for its
// mnemonic, while the text below it is drawn with ampersands as they stand.
struct ChoiceButton {
  int id;
  int image;
  const char* title;
  const char* text;
};
constexpr ChoiceButton kChoices[] = {
    {IDC_FILETYPE_COBOL, kImageCobol, "COBOLソースとして開く(&C)",
     "COBOLソース / Copybook として解析対象に追加します\n.cbl や .cob などのソースファイルの場合はこちらを選択してください"},
    {IDC_FILETYPE_DATA, kImageData, "データファイルとして開く(&D)",
     "現在の解析結果をレコードレイアウトとして固定長データを読み込みます\n.dat などのデータファイルの場合はこちらを選択してください"},
};

constexpr COLORREF kTitleColour = RGB(1, 1, 139);
constexpr COLORREF kTextColour = RGB(1, 1, 1);

// Gives nothing if either the attributes or the time conversion fails. The time stays in UTC, as
// FileTimeToSystemTime does not convert to local time.
std::optional<FileFacts> FactsOf(const std::string& path) {
  WIN32_FILE_ATTRIBUTE_DATA data{};
  SYSTEMTIME utc{};
  if (!GetFileAttributesExW(Wide(path).c_str(), GetFileExInfoStandard, &data) ||
      !FileTimeToSystemTime(&data.ftLastWriteTime, &utc))
    return std::nullopt;
  FileFacts facts;
  facts.Size = (std::uint64_t{data.nFileSizeHigh} << 32) | data.nFileSizeLow;
  facts.Year = utc.wYear;
  facts.Month = utc.wMonth;
  facts.Day = utc.wDay;
  facts.Hour = utc.wHour;
  facts.Minute = utc.wMinute;
  facts.Second = utc.wSecond;
  return facts;
}

// The full height of a line in this font at the DC's resolution. The previous font is put back, so
// it can be called in the middle of painting.
int LineHeight(HDC dc, HFONT font) {
  HGDIOBJ old = SelectObject(dc, font);
  TEXTMETRICW metrics{};
  GetTextMetricsW(dc, &metrics);
  SelectObject(dc, old);
  return metrics.tmHeight;
}

// One line of text without a background, cut with an ellipsis at the right.
void DrawLine(HDC dc, HFONT font, COLORREF colour, const char* text, RECT r, UINT extra = DT_NOPREFIX) {
  HGDIOBJ old = SelectObject(dc, font);
  SetTextColor(dc, colour);
  std::wstring wide = Wide(text);
  // With the default extra an ampersand is shown as it is. A caller that passes 0 gets the
  // mnemonic underline instead.
  DrawTextW(dc, wide.c_str(), static_cast<int>(wide.size()), &r, DT_LEFT | DT_SINGLELINE | DT_END_ELLIPSIS | extra);
  SelectObject(dc, old);
}

}  // namespace

// Only stores the path and picks the font face. Fonts and icon wait for OnInitDialog, when the
// window and its dpi are known.
CFileTypeDlg::CFileTypeDlg(HWND owner, std::string path) : owner_(owner), path_(std::move(path)) {
  const auto* setup = SetupOf(owner);
  face_ = setup != nullptr && setup->FontFace[0] != '\0' ? setup->FontFace : "Yu Gothic UI";
}

// Runs after the modal dialog has returned, so no control uses these fonts any more. The icon is
// destroyed here because both ways of getting it in LoadShellIcon hand over ownership.
CFileTypeDlg::~CFileTypeDlg() {
  if (icon_ != nullptr) DestroyIcon(icon_);
  for (HFONT font : {headingFont_, questionFont_, titleFont_, textFont_, controlFont_})
    if (font != nullptr) DeleteObject(font);
}

int CFileTypeDlg::Run(HWND owner, const std::string& path) {
  CFileTypeDlg dialog(owner, path);
  const INT_PTR result = DialogBoxParamW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDD_FILE_TYPE), owner, DlgProc,
                                         reinterpret_cast<LPARAM>(&dialog));
  // Anything but the two choices becomes IDCANCEL, including the 0 or -1 that DialogBoxParamW
  // returns when the dialog could not be created.
  return result == IDC_FILETYPE_COBOL || result == IDC_FILETYPE_DATA ? static_cast<int>(result) : IDCANCEL;
}

// Messages that arrive before WM_INITDIALOG, such as WM_SETFONT, find no property yet and are left
// to the default handling.
INT_PTR CALLBACK CFileTypeDlg::DlgProc(HWND dlg, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_INITDIALOG) {
    auto* self = reinterpret_cast<CFileTypeDlg*>(lParam);
    SetPropW(dlg, kDialogProperty, self);
    self->dlg_ = dlg;
  }
  auto* self = static_cast<CFileTypeDlg*>(GetPropW(dlg, kDialogProperty));
  if (self == nullptr) return FALSE;
  // The last message a window gets; the property goes here so that it does not outlive the window.
  if (msg == WM_NCDESTROY) {
    RemovePropW(dlg, kDialogProperty);
    return FALSE;
  }
  return self->Dispatch(msg, wParam, lParam);
}

// TRUE tells the dialog manager that the message is dealt with, FALSE leaves it to the default.
// WM_INITDIALOG is the exception: there the result is about the focus.
INT_PTR CFileTypeDlg::Dispatch(UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_INITDIALOG:
      OnInitDialog();
      return FALSE;  // the focus was given to the first choice
    case WM_PAINT:
      OnPaint();
      return TRUE;
    case WM_DRAWITEM:
      OnDrawButton(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
      return TRUE;
    case WM_COMMAND:
      return OnCommand(LOWORD(wParam)) ? TRUE : FALSE;
    case WM_DPICHANGED:
      OnDpiChanged(DpiOfChange(wParam), *reinterpret_cast<const RECT*>(lParam));
      return TRUE;
    default:
      return FALSE;
  }
}

// The dpi comes first because MakeFonts and PlaceControls both scale by it.
void CFileTypeDlg::OnInitDialog() {
  dpi_ = DpiOf(dlg_);
  TakeOverDialogScaling(dlg_);
  MakeFonts();
  PlaceControls(nullptr);
  FillFields();
  LoadShellIcon();
  // Makes the COBOL choice the default button, the one the Enter key stands for.
  SendMessageW(dlg_, DM_SETDEFID, IDC_FILETYPE_COBOL, 0);
  SetFocus(GetDlgItem(dlg_, IDC_FILETYPE_COBOL));
}

// Also called after a scale change, so the old fonts are deleted first; on the first call they are
// all null. controlFont_ is not in the list, as OnDpiChanged replaces it itself.
void CFileTypeDlg::MakeFonts() {
  for (HFONT* font : {&headingFont_, &questionFont_, &titleFont_, &textFont_}) {
    if (*font != nullptr) DeleteObject(*font);
    *font = nullptr;
  }
  const std::wstring face = Wide(face_);
  headingFont_ = CreatePointFont(face.c_str(), 12, dpi_);
  questionFont_ = CreatePointFont(face.c_str(), 10, dpi_);
  titleFont_ = CreatePointFont(face.c_str(), 11, dpi_);
  textFont_ = CreatePointFont(face.c_str(), 9, dpi_);
}

// Rescales the control font and the children first, then rebuilds the painted fonts and the
// layout. An unchanged or non-positive dpi is ignored.
void CFileTypeDlg::OnDpiChanged(int newDpi, const RECT& suggested) {
  if (newDpi <= 0 || newDpi == dpi_) return;
  // The controls' font follows the scale as the painted texts do.
  HFONT oldFont = reinterpret_cast<HFONT>(SendMessageW(dlg_, WM_GETFONT, 0, 0));
  LOGFONTW lf{};
  if (oldFont != nullptr && GetObjectW(oldFont, sizeof lf, &lf) != 0) {
    // A height of -12 at 96 dpi becomes -18 at 144. The sign is kept, and with it the meaning of
    // the height as character height.
    lf.lfHeight = MulDiv(lf.lfHeight, newDpi, dpi_);
    if (HFONT newFont = CreateFontIndirectW(&lf)) {
      RescaleChildren(dlg_, dpi_, newDpi, oldFont, newFont);
      SendMessageW(dlg_, WM_SETFONT, reinterpret_cast<WPARAM>(newFont), FALSE);
      // Deleted only after the dialog and its children have the new font. On the first change
      // controlFont_ is null: the font replaced then was not created by this class, so it is not
      // deleted here.
      if (controlFont_ != nullptr) DeleteObject(controlFont_);
      controlFont_ = newFont;
    }
  }
  // Stored only now, because the steps above need the old scale beside the new one. The calls
  // below read the new value.
  dpi_ = newDpi;
  MakeFonts();
  PlaceControls(&suggested);
  InvalidateRect(dlg_, nullptr, TRUE);
}

// Moves the controls without repainting them, then sizes the dialog around them. An id without a
// control is skipped.
void CFileTypeDlg::PlaceControls(const RECT* suggested) {
  for (const Place& p : kPlaces)
    if (HWND control = GetDlgItem(dlg_, p.id))
      MoveWindow(control, Px(p.r.left), Px(p.r.top), Px(p.r.right), Px(p.r.bottom), FALSE);
  // The table describes the client area, so the caption and borders are added to get the window
  // size. Left and top may turn negative, hence the differences: -8 to 568 is a width of 576.
  RECT frame{0, 0, Px(kClient.cx), Px(kClient.cy)};
  AdjustWindowRectEx(&frame, static_cast<DWORD>(GetWindowLongPtrW(dlg_, GWL_STYLE)), FALSE,
                     static_cast<DWORD>(GetWindowLongPtrW(dlg_, GWL_EXSTYLE)));
  const int width = frame.right - frame.left;
  const int height = frame.bottom - frame.top;
  if (suggested != nullptr) {  // where the system puts the dialog at its new scale
    // Only the top left corner is taken from the suggestion; the size is the one computed from the
    // table.
    SetWindowPos(dlg_, nullptr, suggested->left, suggested->top, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
    return;
  }
  // Centred on the owner, as the template's own size was.
  RECT around{};
  // Without an owner, or if its rectangle cannot be read, the dialog is centred in the work area.
  if (owner_ == nullptr || !GetWindowRect(owner_, &around)) SystemParametersInfoW(SPI_GETWORKAREA, 0, &around, 0);
  // With an owner from 100 to 1100 and a dialog 600 wide, the left edge is 100 + (1000 - 600) / 2
  // = 300.
  SetWindowPos(dlg_, nullptr, around.left + (around.right - around.left - width) / 2,
               around.top + (around.bottom - around.top - height) / 2, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
}

// Facts that cannot be read are passed on as an empty optional, and MakeFileTypeFields settles the
// texts for that case.
void CFileTypeDlg::FillFields() {
  const FileTypeFields fields = MakeFileTypeFields(path_, FactsOf(path_));
  SetDlgItemTextW(dlg_, IDC_FILETYPE_NAME, Wide(fields.Name).c_str());
  SetDlgItemTextW(dlg_, IDC_FILETYPE_SIZE, Wide(fields.Size).c_str());
  SetDlgItemTextW(dlg_, IDC_FILETYPE_EXTENSION, Wide(fields.Extension).c_str());
  SetDlgItemTextW(dlg_, IDC_FILETYPE_TIME, Wide(fields.Time).c_str());
}

// Tries the extra-large system image list first, then the ordinary large icon. If both fail, icon_
// stays null and OnPaint leaves the icon out.
void CFileTypeDlg::LoadShellIcon() {
  const std::wstring path = Wide(path_);
  SHFILEINFOW info{};
  if (SHGetFileInfoW(path.c_str(), 0, &info, sizeof info, SHGFI_SYSICONINDEX) != 0) {
    IImageList* list = nullptr;
    if (SUCCEEDED(SHGetImageList(SHIL_EXTRALARGE, IID_IImageList, reinterpret_cast<void**>(&list))) && list != nullptr) {
      // GetIcon creates an icon of its own, so it stays valid after the list is released.
      list->GetIcon(info.iIcon, ILD_TRANSPARENT, &icon_);
      list->Release();
    }
  }
  if (icon_ == nullptr && SHGetFileInfoW(path.c_str(), 0, &info, sizeof info, SHGFI_ICON | SHGFI_LARGEICON) != 0)
    icon_ = info.hIcon;  // the large icon, drawn larger
}

// Loads the strip that suits the dpi, cuts out one image and stretches it to the dialog's exact
// scale. If the strip cannot be loaded, nothing is drawn.
void CFileTypeDlg::DrawKindImage(HDC dc, int image, int x, int y) const {
  const int percent = layout::ArtworkPercent(dpi_);
  HBITMAP strip = LoadPngBitmap(GetModuleHandleW(nullptr), ArtworkResource(IDP_FILE_KINDS, dpi_));
  if (strip == nullptr) return;
  // The source is measured in the artwork's own scale: at 150 percent an image is 84 x 72, and
  // image 2 starts at 2 * 84 = 168.
  const int width = kKindImage.cx * percent / 100;
  const int height = kKindImage.cy * percent / 100;
  HDC source = CreateCompatibleDC(dc);
  HGDIOBJ old = SelectObject(source, strip);
  // The constant alpha of 255 leaves the blending to each pixel's own alpha. AC_SRC_ALPHA takes
  // the colours as already multiplied by that alpha.
  const BLENDFUNCTION blend{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
  GdiAlphaBlend(dc, x, y, Px(kKindImage.cx), Px(kKindImage.cy), source, image * width, 0, width, height, blend);
  // The bitmap has to leave the memory DC before either of them is deleted.
  SelectObject(source, old);
  DeleteDC(source);
  DeleteObject(strip);
}

// Paints only the icon, the question image and the two lines of text; the file's details are in
// child controls that paint themselves.
void CFileTypeDlg::OnPaint() {
  PAINTSTRUCT paint{};
  HDC dc = BeginPaint(dlg_, &paint);
  SetBkMode(dc, TRANSPARENT);
  RECT client{};
  GetClientRect(dlg_, &client);
  if (icon_ != nullptr)
    DrawIconEx(dc, Px(kFileIcon.x), Px(kFileIcon.y), icon_, Px(kFileIconSize), Px(kFileIconSize), 0, nullptr,
               DI_NORMAL);
  DrawKindImage(dc, kImageUnknown, Px(kQuestionImage.x), Px(kQuestionImage.y));
  const int headingHeight = LineHeight(dc, headingFont_);
  RECT line{Px(kHeading.x), Px(kHeading.y), client.right - Px(8), Px(kHeading.y) + headingHeight};
  DrawLine(dc, headingFont_, kTitleColour, "ドロップされたファイルの種別を判定できませんでした", line);
  // The question follows the heading's real height. At 96 dpi, a heading at 14 that is 20 high
  // puts it at 14 + 20 + 4 = 38.
  OffsetRect(&line, 0, headingHeight + 4);
  line.bottom = line.top + LineHeight(dc, questionFont_);
  DrawLine(dc, questionFont_, kTextColour, "このファイルをどの種類として開きますか？", line);
  EndPaint(dlg_, &paint);
}

// Paints a whole choice button: shape, picture, title, description and focus mark. A control that
// is not in kChoices is left alone.
void CFileTypeDlg::OnDrawButton(const DRAWITEMSTRUCT& item) const {
  const ChoiceButton* choice = nullptr;
  for (const ChoiceButton& c : kChoices)
    if (static_cast<UINT>(c.id) == item.CtlID) choice = &c;
  if (choice == nullptr) return;
  HDC dc = item.hDC;
  const RECT r = item.rcItem;
  // Fills the full rectangle first, so the corners outside the rounding have the dialog's colour.
  FillRect(dc, &r, GetSysColorBrush(COLOR_BTNFACE));
  const bool pressed = (item.itemState & ODS_SELECTED) != 0;
  HBRUSH fill = CreateSolidBrush(pressed ? RGB(225, 230, 240) : GetSysColor(COLOR_WINDOW));
  HPEN border = CreatePen(PS_SOLID, 1, pressed ? RGB(80, 100, 140) : RGB(160, 160, 160));
  HGDIOBJ oldBrush = SelectObject(dc, fill);
  HGDIOBJ oldPen = SelectObject(dc, border);
  RoundRect(dc, r.left, r.top, r.right, r.bottom, Px(10), Px(10));
  SelectObject(dc, oldPen);
  SelectObject(dc, oldBrush);
  DeleteObject(border);
  DeleteObject(fill);

  // At 96 dpi the picture covers 14 to 14 + 56 = 70 from the button's left, and the texts start at
  // 88.
  DrawKindImage(dc, choice->image, r.left + Px(14), r.top + Px(9));
  SetBkMode(dc, TRANSPARENT);
  const int titleHeight = LineHeight(dc, titleFont_);
  RECT text{r.left + Px(88), r.top + Px(7), r.right - Px(8), r.top + Px(7) + titleHeight};
  // The title keeps its mnemonic underlined, as a button's text does.
  DrawLine(dc, titleFont_, kTitleColour, choice->title, text, (item.itemState & ODS_NOACCEL) != 0 ? DT_HIDEPREFIX : 0);
  // DrawLine takes its rectangle by value, so text still has the title's edges here. The
  // description gets the rest of the button and may wrap.
  text.top = text.bottom + Px(2);
  text.bottom = r.bottom - Px(4);
  HGDIOBJ oldFont = SelectObject(dc, textFont_);
  SetTextColor(dc, kTextColour);
  const std::wstring description = Wide(choice->text);
  DrawTextW(dc, description.c_str(), static_cast<int>(description.size()), &text, DT_LEFT | DT_WORDBREAK | DT_NOPREFIX);
  SelectObject(dc, oldFont);
  // ODS_NOFOCUSRECT is set while the system hides focus marks, for instance until the keyboard is
  // used.
  if ((item.itemState & ODS_FOCUS) != 0 && (item.itemState & ODS_NOFOCUSRECT) == 0) {
    RECT focus = r;
    InflateRect(&focus, -Px(4), -Px(4));
    DrawFocusRect(dc, &focus);
  }
}

// The id given to EndDialog is the result Run receives. IDCANCEL comes from the Cancel button and
// also from Esc and the close box.
bool CFileTypeDlg::OnCommand(int id) {
  switch (id) {
    case IDC_FILETYPE_COBOL:
    case IDC_FILETYPE_DATA:
      EndDialog(dlg_, id);
      return true;
    case IDCANCEL:
      EndDialog(dlg_, IDCANCEL);
      return true;
    default:
      return false;
  }
}

}  // namespace rosk::win
