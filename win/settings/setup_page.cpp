/*
 * Ties a CSetupPage object to a dialog window and turns the window's messages into calls of its
 * virtual methods. Create leads through WM_INITDIALOG to OnInit; later messages go from DlgProc to
 * Dispatch, which hands validate and apply requests to the derived page. FillFields and
 * StoreFields move values between table-bound controls and the settings, with FindPageField
 * deciding how a key is treated. The object's address is kept in the window, so the object must
 * not move or die before the window does.
 */
#include "settings/setup_page.h"

#include <commctrl.h>

#include "settings/page_fields.h"
#include "ui/dpi.h"
#include "ui/wide.h"

namespace rosk::win {

namespace {

// Continues the numbers 600 to 604 of the frame's messages in the header, so a message added there
// must not take 605.
constexpr UINT UM_PAGE_DPI = WM_APP + 605;  // wParam: the new dpi

}  // namespace

CSetupPage::~CSetupPage() {
  // The frame may have destroyed its child pages already, in which case WM_NCDESTROY has cleared
  // wnd_. The font goes after the window because the controls use it until then.
  if (wnd_ != nullptr && IsWindow(wnd_)) DestroyWindow(wnd_);
  if (font_ != nullptr) DeleteObject(font_);
}

HWND CSetupPage::Create(HINSTANCE instance, int templateId, HWND frame, CRoskSetup* setup) {
  // Both members are set before the dialog is made, because OnInit runs inside CreateDialogParamW
  // and reads the settings. DlgProc sets wnd_ during that call, so it is still null if creation
  // failed.
  frame_ = frame;
  setup_ = setup;
  CreateDialogParamW(instance, MAKEINTRESOURCEW(templateId), frame, &CSetupPage::DlgProc,
                     reinterpret_cast<LPARAM>(this));
  return wnd_;
}

CSetupPage* CSetupPage::Of(HWND page) {
  return page != nullptr ? reinterpret_cast<CSetupPage*>(GetWindowLongPtrW(page, DWLP_USER)) : nullptr;
}

std::string CSetupPage::Caption() const {
  wchar_t text[256] = {};
  if (wnd_ != nullptr) GetWindowTextW(wnd_, text, 256);
  return Narrow(text);
}

INT_PTR CALLBACK CSetupPage::DlgProc(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_INITDIALOG) {
    auto* self = reinterpret_cast<CSetupPage*>(lParam);
    SetWindowLongPtrW(wnd, DWLP_USER, lParam);
    self->wnd_ = wnd;
    // The dpi must be known before OnInit, where a page may already size things by it.
    self->dpi_ = DpiOf(wnd);
    TakeOverDialogScaling(wnd);
    self->OnInit();
    return TRUE;
  }
  CSetupPage* self = Of(wnd);
  if (self == nullptr) return FALSE;
  // This is the window's last message. Cutting the link in both directions makes Of return null
  // and keeps the destructor from using a dead handle.
  if (msg == WM_NCDESTROY) {
    SetWindowLongPtrW(wnd, DWLP_USER, 0);
    self->wnd_ = nullptr;
    return FALSE;
  }
  return self->Dispatch(msg, wParam, lParam);
}

INT_PTR CSetupPage::Dispatch(UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case UM_PAGE_ACTIVATE:
      OnActivate();
      return TRUE;
    case UM_PAGE_DEACTIVATE:
    case UM_PAGE_REMOVED:
      return TRUE;
    case UM_PAGE_VALIDATE:
      // A dialog procedure's TRUE means only that the message was handled. The value SendMessageW
      // returns to the frame is the one Answer puts in DWLP_MSGRESULT, so a page's refusal travels
      // that way.
      Answer(lParam != 0 ? OnValidate(*reinterpret_cast<CRoskSetup*>(lParam)) : 0);
      return TRUE;
    case UM_PAGE_APPLY:
      Answer(lParam != 0 ? OnApply(*reinterpret_cast<CRoskSetup*>(lParam)) : 0);
      return TRUE;
    case UM_PAGE_DPI:
      FollowDpi(static_cast<int>(wParam));
      return TRUE;
    case WM_DPICHANGED:
      FollowDpi(DpiOfChange(wParam));
      return TRUE;
    case WM_COMMAND:
      return OnCommand(LOWORD(wParam), HIWORD(wParam), reinterpret_cast<HWND>(lParam)) ? TRUE : FALSE;
    default:
      return OnMessage(msg, wParam, lParam);
  }
}

void CSetupPage::FollowDpi(int newDpi) {
  if (newDpi <= 0 || newDpi == dpi_) return;
  const int oldDpi = dpi_;
  HFONT oldFont = reinterpret_cast<HFONT>(SendMessageW(wnd_, WM_GETFONT, 0, 0));
  LOGFONTW lf{};
  HFONT newFont = nullptr;
  if (oldFont != nullptr && GetObjectW(oldFont, sizeof lf, &lf) != 0) {
    // Scales from the current font height: -12 at 96 dpi becomes -18 at 144 dpi.
    lf.lfHeight = MulDiv(lf.lfHeight, newDpi, oldDpi);
    newFont = CreateFontIndirectW(&lf);
  }
  RescaleChildren(wnd_, oldDpi, newDpi, oldFont, newFont);
  if (newFont != nullptr) {
    SendMessageW(wnd_, WM_SETFONT, reinterpret_cast<WPARAM>(newFont), FALSE);
    // The first font belongs to the dialog and is not deleted here, as font_ is null until a font
    // has been made by this method. An earlier one goes only after WM_SETFONT has replaced it.
    if (font_ != nullptr) DeleteObject(font_);
    font_ = newFont;
  }
  dpi_ = newDpi;
  OnDpiChanged(oldDpi, newDpi);
  InvalidateRect(wnd_, nullptr, TRUE);
}

void CSetupPage::FillFields(std::span<const FieldControl> fields) const {
  for (const FieldControl& f : fields) {
    const PageField* field = FindPageField(f.key);
    if (field == nullptr || setup_ == nullptr) continue;
    switch (field->kind) {
      case FieldKind::kNumber:
        if (f.spin != 0) SendMessageW(Item(f.spin), UDM_SETRANGE32, field->spinLo, field->spinHi);
        // EM_LIMITTEXT restricts what the user types, not the text set by SetItemText.
        SendMessageW(Item(f.control), EM_LIMITTEXT, static_cast<WPARAM>(field->maxChars), 0);
        SetItemText(f.control, ShownText(*setup_, *field));
        break;
      case FieldKind::kText:
        SendMessageW(Item(f.control), EM_LIMITTEXT, static_cast<WPARAM>(field->maxChars), 0);
        SetItemText(f.control, ShownText(*setup_, *field));
        break;
      case FieldKind::kFlag:
      case FieldKind::kPositive:
        CheckDlgButton(wnd_, f.control, ShownChecked(*setup_, *field) ? BST_CHECKED : BST_UNCHECKED);
        break;
      case FieldKind::kChoice:
        SendMessageW(Item(f.control), CB_SETCURSEL, static_cast<WPARAM>(ShownChoice(*setup_, *field)), 0);
        break;
    }
  }
}

void CSetupPage::StoreFields(std::span<const FieldControl> fields, CRoskSetup& setup) const {
  for (const FieldControl& f : fields) {
    const PageField* field = FindPageField(f.key);
    if (field == nullptr) continue;
    switch (field->kind) {
      case FieldKind::kNumber:
      case FieldKind::kText:
        StoreTyped(setup, *field, ItemText(f.control));
        break;
      case FieldKind::kFlag:
      case FieldKind::kPositive:
        StoreChecked(setup, *field, IsDlgButtonChecked(wnd_, f.control) == BST_CHECKED);
        break;
      case FieldKind::kChoice:
        StoreChoice(setup, *field, static_cast<int>(SendMessageW(Item(f.control), CB_GETCURSEL, 0, 0)));
        break;
    }
  }
}

std::string CSetupPage::ItemText(int id) const {
  HWND item = Item(id);
  if (item == nullptr) return {};
  // The length excludes the terminator, hence the extra place. For "12" the buffer has 3
  // characters, GetWindowTextW returns 2, and the resize drops the terminator.
  std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(item)) + 1, L'\0');
  const int n = GetWindowTextW(item, text.data(), static_cast<int>(text.size()));
  text.resize(static_cast<std::size_t>(n > 0 ? n : 0));
  return Narrow(text);
}

void CSetupPage::SetItemText(int id, const std::string& cp932) const { SetDlgItemTextW(wnd_, id, Wide(cp932).c_str()); }

}  // namespace rosk::win
