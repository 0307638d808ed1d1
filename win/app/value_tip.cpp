/*
 * Shows a tooltip over a list window whose text depends on the point under the mouse. Attach
 * creates the tip, registers the whole list as its one tool and subclasses the list; each mouse
 * move then asks the callback for a text and updates the tip if it changed. Detach undoes this,
 * and both Attach and the destructor start with it.
 */
#include "app/value_tip.h"

#include <commctrl.h>

#include "ui/wide.h"

namespace rosk::win {

namespace {

constexpr UINT_PTR kSubclassId = 0x5649;  // 'VI'
constexpr int kTipWidth = 480;            // long code lists wrap

TTTOOLINFOW ToolOf(HWND list, wchar_t* text) {
  TTTOOLINFOW ti{};
  ti.cbSize = sizeof ti;
  // TTF_IDISHWND makes uId a window handle, so the tool is the whole list, and TTF_SUBCLASS lets
  // the tooltip watch the list's mouse messages itself. Later updates find the tool by the same
  // hwnd and uId.
  ti.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
  ti.hwnd = list;
  ti.uId = reinterpret_cast<UINT_PTR>(list);
  ti.lpszText = text;
  return ti;
}

}  // namespace

CValueTip::~CValueTip() { Detach(); }

bool CValueTip::Attach(HWND list, TextAt textAt) {
  Detach();
  tip_ = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_NOPREFIX | TTS_ALWAYSTIP,
                         CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, list, nullptr,
                         GetModuleHandleW(nullptr), nullptr);
  if (tip_ == nullptr) return false;
  list_ = list;
  textAt_ = std::move(textAt);
  wchar_t empty[] = L"";
  TTTOOLINFOW ti = ToolOf(list_, empty);
  SendMessageW(tip_, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&ti));
  SendMessageW(tip_, TTM_SETMAXTIPWIDTH, 0, kTipWidth);
  SendMessageW(tip_, TTM_SETDELAYTIME, TTDT_AUTOPOP, 20000);
  // The subclass keeps a raw pointer to this object, so the object must stay at its address until
  // Detach or the list's end.
  SetWindowSubclass(list_, SubclassProc, kSubclassId, reinterpret_cast<DWORD_PTR>(this));
  return true;
}

void CValueTip::Detach() {
  if (list_ != nullptr) RemoveWindowSubclass(list_, SubclassProc, kSubclassId);
  if (tip_ != nullptr) DestroyWindow(tip_);
  list_ = tip_ = nullptr;
  text_.clear();
}

// A new cell, a new text: the tip of the last cell goes, and the control shows
// the new one after its usual delay (an empty text shows nothing).
void CValueTip::OnMouseMove(POINT client) {
  std::wstring text = textAt_ ? Wide(textAt_(client)) : std::wstring();
  if (text == text_) return;
  text_ = std::move(text);
  SendMessageW(tip_, TTM_POP, 0, 0);
  TTTOOLINFOW ti = ToolOf(list_, text_.data());
  SendMessageW(tip_, TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&ti));
}

LRESULT CALLBACK CValueTip::SubclassProc(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam, UINT_PTR /*id*/,
                                         DWORD_PTR self) {
  auto* tip = reinterpret_cast<CValueTip*>(self);
  // The casts keep the sign: a low word of 0xFFFF is x = -1, not 65535.
  if (msg == WM_MOUSEMOVE) tip->OnMouseMove({static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))});
  if (msg == WM_NCDESTROY) {
    // A subclass must be removed before its window is gone. Clearing list_ keeps a later Detach
    // from using the dead handle.
    RemoveWindowSubclass(wnd, SubclassProc, kSubclassId);
    tip->list_ = nullptr;
  }
  return DefSubclassProc(wnd, msg, wParam, lParam);
}

}  // namespace rosk::win
