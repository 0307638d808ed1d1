// The tip over the layout list's data column: what a value's host text met
// and the host codes shown as the substitute, for the cell under the mouse.
#pragma once

#include <windows.h>

#include <functional>
#include <string>

namespace rosk::win {

class CValueTip {
 public:
  // The tip's text (CP932) for a point of the list's client area; empty: none.
  using TextAt = std::function<std::string(POINT)>;

  CValueTip() = default;
  virtual ~CValueTip();
  CValueTip(const CValueTip&) = delete;
  CValueTip& operator=(const CValueTip&) = delete;

  bool Attach(HWND list, TextAt textAt);
  void Detach();
  HWND Window() const { return tip_; }
  // The text shown, or about to be, as UTF-16.
  const std::wstring& Text() const { return text_; }

 private:
  static LRESULT CALLBACK SubclassProc(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam, UINT_PTR id,
                                       DWORD_PTR self);
  void OnMouseMove(POINT client);

  HWND list_ = nullptr;
  HWND tip_ = nullptr;
  TextAt textAt_;
  std::wstring text_;
};

}  // namespace rosk::win
