// Optional access to the visual-styles library: whether styles are active,
// and giving a control a named theme. Without the library nothing is themed.
#pragma once

#include <windows.h>

namespace rosk::win {

class CWinTheme {
 public:
  CWinTheme();
  virtual ~CWinTheme();
  CWinTheme(const CWinTheme&) = delete;
  CWinTheme& operator=(const CWinTheme&) = delete;

  bool ThemeActive() const;
  // S_OK, or E_NOTIMPL without the library.
  HRESULT SetTheme(HWND wnd, const wchar_t* appName, const wchar_t* idList) const;

 private:
  using IsThemeActiveFn = BOOL(WINAPI*)();
  using SetWindowThemeFn = HRESULT(WINAPI*)(HWND, LPCWSTR, LPCWSTR);

  HMODULE library_ = nullptr;
  IsThemeActiveFn isThemeActive_ = nullptr;
  SetWindowThemeFn setWindowTheme_ = nullptr;
};

}  // namespace rosk::win
