/*
 * Loads the theme library at run time and keeps two function pointers, null when the library or
 * the export is absent; the methods test their pointer before calling through it.
 */
#include "ui/win_theme.h"

namespace rosk::win {

namespace {

template <class Fn>
Fn Lookup(HMODULE library, const char* name) {
  if (library == nullptr) return nullptr;
  return reinterpret_cast<Fn>(reinterpret_cast<void*>(GetProcAddress(library, name)));
}

}  // namespace

// The library handle is declared before the pointers and so is initialised first, as both lookups
// need it.
CWinTheme::CWinTheme()
    : library_(LoadLibraryW(L"UxTheme.dll")),
      isThemeActive_(Lookup<IsThemeActiveFn>(library_, "IsThemeActive")),
      setWindowTheme_(Lookup<SetWindowThemeFn>(library_, "SetWindowTheme")) {}

CWinTheme::~CWinTheme() {
  if (library_ != nullptr) FreeLibrary(library_);
}

bool CWinTheme::ThemeActive() const { return isThemeActive_ != nullptr && isThemeActive_() != FALSE; }

HRESULT CWinTheme::SetTheme(HWND wnd, const wchar_t* appName, const wchar_t* idList) const {
  return setWindowTheme_ != nullptr ? setWindowTheme_(wnd, appName, idList) : E_NOTIMPL;
}

}  // namespace rosk::win
