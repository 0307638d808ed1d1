// One page of the settings dialog: a modeless child dialog that the frame
// shows, hides and asks to validate and apply through private messages.
#pragma once

#include <windows.h>

#include <span>
#include <string>

#include "settings/setup.h"

namespace rosk::win {

// The frame's notifications to its pages. Validate and apply carry the
// settings object in lParam; a page answers them with 0 to let OK go on.
inline constexpr UINT UM_PAGE_ACTIVATE = WM_APP + 600;
inline constexpr UINT UM_PAGE_DEACTIVATE = WM_APP + 601;
inline constexpr UINT UM_PAGE_VALIDATE = WM_APP + 602;
inline constexpr UINT UM_PAGE_APPLY = WM_APP + 603;
inline constexpr UINT UM_PAGE_REMOVED = WM_APP + 604;

// A control bound to a settings key (settings/page_fields.h says how it
// shows and stores the key); spin is its up-down control or 0.
struct FieldControl {
  int control;
  int spin;
  const char* key;
};

class CSetupPage {
 public:
  CSetupPage() = default;
  virtual ~CSetupPage();
  CSetupPage(const CSetupPage&) = delete;
  CSetupPage& operator=(const CSetupPage&) = delete;

  // The page window made from its template as a child of the frame, filled
  // from the settings; null on failure.
  HWND Create(HINSTANCE instance, int templateId, HWND frame, CRoskSetup* setup);
  HWND Window() const { return wnd_; }
  // The page's caption, which names it in the tree (CP932).
  std::string Caption() const;
  static CSetupPage* Of(HWND page);

 protected:
  virtual void OnInit() {}
  virtual void OnActivate() {}
  virtual int OnValidate(CRoskSetup&) { return 0; }
  virtual int OnApply(CRoskSetup& setup) = 0;
  // A control's command; true when handled.
  virtual bool OnCommand(int /*id*/, int /*code*/, HWND /*control*/) { return false; }
  // Any other message; TRUE when handled.
  virtual INT_PTR OnMessage(UINT /*msg*/, WPARAM /*wParam*/, LPARAM /*lParam*/) { return FALSE; }
  // The dpi changed; the controls have been moved already.
  virtual void OnDpiChanged(int /*oldDpi*/, int /*newDpi*/) {}

  // Bound controls: filled from and stored into the settings.
  void FillFields(std::span<const FieldControl> fields) const;
  void StoreFields(std::span<const FieldControl> fields, CRoskSetup& setup) const;

  HWND Item(int id) const { return GetDlgItem(wnd_, id); }
  std::string ItemText(int id) const;
  void SetItemText(int id, const std::string& cp932) const;

  HWND wnd_ = nullptr;
  HWND frame_ = nullptr;
  CRoskSetup* setup_ = nullptr;
  int dpi_ = 96;

 private:
  static INT_PTR CALLBACK DlgProc(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam);
  INT_PTR Dispatch(UINT msg, WPARAM wParam, LPARAM lParam);
  void FollowDpi(int newDpi);
  void Answer(LRESULT result) const { SetWindowLongPtrW(wnd_, DWLP_MSGRESULT, result); }

  HFONT font_ = nullptr;  // the template's font, remade at a new dpi
};

}  // namespace rosk::win
