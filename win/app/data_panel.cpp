// The data panel's window: creation, layout, the move buttons and the jump
// box with its subclass.
#include "app/data_panel.h"

#include <windowsx.h>

#include <optional>
#include <utility>
#include <string>

#include "app/data_file_access.h"
#include "app/shell_objects.h"
#include "app/shell_ids.h"
#include "app/user_prompt.h"
#include "datafile/data_file.h"
#include "datafile/data_panel_layout.h"
#include "datafile/data_panel_text.h"
#include "datafile/record_moves.h"
#include "ui/dpi.h"
#include "ui/png_bitmap.h"
#include "ui/wide.h"
#include "../res/resource.h"

namespace rosk::win {

namespace {

// The window owns its CDataPanel through this property: DialogProc sets it at WM_INITDIALOG and
// removes it at WM_NCDESTROY, and Of finds the object by it in between.
constexpr const wchar_t* kPanelProperty = L"CDataPanel_Inst";
constexpr UINT_PTR kJumpSubclass = 1;

struct ButtonControl {
  int id;
  datapanel::Button button;
};
// OnSize walks this table to place the buttons, so a button without an entry would stay where the
// dialog template put it.
constexpr ButtonControl kButtons[] = {
    {IDC_DATA_FIRST, datapanel::kFirst},
    {IDC_DATA_PREVIOUS, datapanel::kPrevious},
    {IDC_DATA_NEXT, datapanel::kNext},
    {IDC_DATA_LAST, datapanel::kLast},
};

void Place(HWND control, const layout::Rect& r) {
  if (control != nullptr) MoveWindow(control, r.left, r.top, r.Width(), r.Height(), TRUE);
}

}  // namespace

HWND CDataPanel::Create(HWND parent, HWND mainWindow) {
  return CreateDialogParamW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDD_DATA_PANEL), parent, DialogProc,
                            reinterpret_cast<LPARAM>(mainWindow));
}

CDataPanel* CDataPanel::Of(HWND panel) {
  return panel != nullptr ? static_cast<CDataPanel*>(GetPropW(panel, kPanelProperty)) : nullptr;
}

// Runs from WM_NCDESTROY, when the child windows are already gone, so the box no longer uses the
// font deleted here.
CDataPanel::~CDataPanel() {
  if (panelImages_ != nullptr) ImageList_Destroy(panelImages_);
  if (buttonImages_ != nullptr) ImageList_Destroy(buttonImages_);
  if (jumpFont_ != nullptr) DeleteObject(jumpFont_);
}

INT_PTR CALLBACK CDataPanel::DialogProc(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_INITDIALOG) {
    auto* self = new CDataPanel(wnd, reinterpret_cast<HWND>(lParam));
    SetPropW(wnd, kPanelProperty, self);
    self->OnInitDialog();
    return FALSE;  // the panel takes no focus when it is made
  }
  CDataPanel* self = Of(wnd);
  if (self == nullptr) return FALSE;
  // This is the last message a window gets. Deleting the object at WM_DESTROY would be too early,
  // as further messages still arrive after it.
  if (msg == WM_NCDESTROY) {
    RemovePropW(wnd, kPanelProperty);
    delete self;
    return FALSE;
  }
  return self->Dispatch(msg, wParam, lParam);
}

INT_PTR CDataPanel::Dispatch(UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_SIZE:
      OnSize(LOWORD(lParam), HIWORD(lParam));
      return TRUE;
    case WM_ERASEBKGND:
      // A dialog procedure's own result only says that the message was handled; the 1 that tells
      // Windows the background is erased has to go through DWLP_MSGRESULT.
      SetWindowLongPtrW(self_, DWLP_MSGRESULT, 1);  // the paint covers everything
      return TRUE;
    case WM_PAINT:
      OnPaint();
      return TRUE;
    case WM_DRAWITEM:
      DrawButton(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
      return TRUE;
    case WM_LBUTTONDOWN:
      OnLButtonDown(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
      return TRUE;
    case WM_COMMAND:
      if (HIWORD(wParam) == BN_CLICKED) OnButton(LOWORD(wParam));
      return TRUE;
    case WM_DESTROY:
      // The box gets its own handling back; the main window forgets the panel.
      if (jump_ != nullptr) RemoveWindowSubclass(jump_, JumpBoxProc, kJumpSubclass);
      // Removed only while it still names this panel, so that destroying an old panel leaves a
      // newer one registered.
      if (DataPanelOf(main_) == self_) RemovePropW(main_, kPropDataPanel);
      return FALSE;
    default:
      return FALSE;  // the context menu goes on to the tab control
  }
}

void CDataPanel::OnInitDialog() {
  TakeOverDialogScaling(self_);  // the panel places and scales its controls itself
  jump_ = GetDlgItem(self_, IDC_DATA_JUMP);
  if (jump_ != nullptr) {
    SendMessageW(jump_, EM_LIMITTEXT, kJumpTextMax, 0);
    SetWindowSubclass(jump_, JumpBoxProc, kJumpSubclass, reinterpret_cast<DWORD_PTR>(this));
  }
  // SetDpi returns early for an unchanged scale and dpi_ starts at 96, so on a 96 dpi monitor the
  // images and the font would never be loaded without this reset.
  dpi_ = 0;
  SetDpi(DpiOf(self_));
}

void CDataPanel::SetDpi(int dpi) {
  if (dpi <= 0 || dpi == dpi_) return;
  dpi_ = dpi;
  // The images come first because loading them sets imageSize_, from which OnSize below works out
  // the places.
  LoadImages();
  // The box's font: the dialog's, Yu Gothic UI at 11 points, at this scale.
  HFONT old = jumpFont_;
  jumpFont_ = CreatePointFont(L"Yu Gothic UI", 11, dpi_);
  if (jump_ != nullptr && jumpFont_ != nullptr) SendMessageW(jump_, WM_SETFONT, reinterpret_cast<WPARAM>(jumpFont_), TRUE);
  if (old != nullptr) DeleteObject(old);
  RECT client{};
  GetClientRect(self_, &client);
  // A client rectangle starts at 0, 0, so right and bottom are its width and height. The controls
  // are placed here because a new scale need not bring a WM_SIZE.
  OnSize(client.right, client.bottom);
}

void CDataPanel::LoadImages() {
  HMODULE module = GetModuleHandleW(nullptr);
  imageSize_ = datapanel::kImageSize * layout::ArtworkPercent(dpi_) / 100;
  for (auto [list, resource] : {std::pair{&panelImages_, IDP_DATA_PANEL_IMAGES}, {&buttonImages_, IDP_DATA_BUTTON_IMAGES}}) {
    if (*list != nullptr) ImageList_Destroy(*list);
    *list = LoadPngImageList(module, ArtworkResource(resource, dpi_), imageSize_);
  }
}

// Computed from the same inputs as in OnSize, so a click is tested against the places the controls
// were given.
datapanel::PanelLayout CDataPanel::Layout() const {
  RECT client{};
  GetClientRect(self_, &client);
  return datapanel::DataPanelLayout(client.right, client.bottom, dpi_, imageSize_);
}

void CDataPanel::OnSize(int width, int height) {
  const datapanel::PanelLayout p = datapanel::DataPanelLayout(width, height, dpi_, imageSize_);
  Place(jump_, p.edit);
  for (const ButtonControl& b : kButtons) Place(GetDlgItem(self_, b.id), p.buttons[b.button]);
  InvalidateRect(self_, nullptr, TRUE);
}

void CDataPanel::OnLButtonDown(int x, int y) {
  if (datapanel::Contains(Layout().centre, x, y)) OpenJumpBox();
}

void CDataPanel::Refuse() const {
  Prompt().Sound(MB_ICONEXCLAMATION);
  const CDataFile* file = DataFileOf(main_);
  if (file != nullptr && file->IsOpen()) InvalidateRect(self_, nullptr, TRUE);
}

void CDataPanel::OnButton(int id) {
  const CDataFile* file = DataFileOf(main_);
  if (file == nullptr) return;
  std::optional<std::uint64_t> target;
  switch (id) {
    case IDC_DATA_FIRST:
      GoToRecord(main_, 0);
      return;
    case IDC_DATA_LAST:
      // Records count from 0: with 10 records the last is 9. An empty file is skipped, since the
      // unsigned count minus one would wrap to a huge number.
      if (file->RecordCount > 0) GoToRecord(main_, file->RecordCount - 1);
      return;
    case IDC_DATA_NEXT:
      target = NextRecord(*file);
      break;
    case IDC_DATA_PREVIOUS:
      target = PreviousRecord(*file);
      break;
    default:
      return;
  }
  if (target)
    GoToRecord(main_, *target);
  else
    Refuse();
}

void CDataPanel::OpenJumpBox() {
  const CDataFile* file = DataFileOf(main_);
  if (jump_ == nullptr || file == nullptr || !file->IsOpen()) return;  // no record to jump from
  SetWindowTextW(jump_, Wide(RecordNumberText(file->CurrentRecord)).c_str());
  jumpShown_ = true;
  ShowWindow(jump_, SW_SHOW);
  SetFocus(jump_);
  SendMessageW(jump_, EM_SETSEL, 0, -1);
  InvalidateRect(self_, nullptr, TRUE);
}

// The text is read before the move, because a message box shown during the move would take the
// focus and close the box through WM_KILLFOCUS. With no file or no valid target the move is
// refused, and the box closes all the same.
void CDataPanel::JumpToTypedRecord() {
  wchar_t text[kJumpTextMax + 1] = {};
  GetWindowTextW(jump_, text, static_cast<int>(kJumpTextMax + 1));
  const CDataFile* file = DataFileOf(main_);
  const std::optional<std::uint64_t> target =
      file != nullptr ? JumpTarget(ReadRecordNumber(Narrow(text)), file->RecordCount) : std::nullopt;
  if (target)
    GoToRecord(main_, *target);
  else
    Refuse();
  CloseJumpBox();
  // Moving the focus sends WM_KILLFOCUS to the box if it still has it; the second CloseJumpBox
  // then finds jumpShown_ false and returns.
  SetFocus(self_);
}

void CDataPanel::CloseJumpBox() {
  if (!jumpShown_) return;
  // Cleared before the box is hidden, so that a focus change during the hiding cannot start a
  // second close.
  jumpShown_ = false;
  ShowWindow(jump_, SW_HIDE);
  InvalidateRect(self_, nullptr, TRUE);
}

// The pointer in selfData stays valid because WM_DESTROY takes this subclass off before
// WM_NCDESTROY deletes the panel.
LRESULT CALLBACK CDataPanel::JumpBoxProc(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                         DWORD_PTR selfData) {
  auto* self = reinterpret_cast<CDataPanel*>(selfData);
  switch (msg) {
    case WM_KEYDOWN:
      if (wParam == VK_RETURN) {
        self->JumpToTypedRecord();
        return 0;
      }
      break;
    case WM_CHAR:
      if (wParam == L'\r' || wParam == L'\n') return 0;  // handled on the key; no beep
      break;
    case WM_KILLFOCUS:
      self->CloseJumpBox();  // leaving the box moves nowhere
      break;
    default:
      break;
  }
  // WM_KILLFOCUS comes through here too, as the edit control must still put away its caret.
  return DefSubclassProc(wnd, msg, wParam, lParam);
}

}  // namespace rosk::win
