// Finding the main window's objects by their property names. A handler that
// does not find what it needs does nothing.
#pragma once

#include <windows.h>

namespace rosk::win {

template <class T>
T* FindObject(HWND wnd, const wchar_t* name) {
  return wnd != nullptr ? static_cast<T*>(GetPropW(wnd, name)) : nullptr;
}

}  // namespace rosk::win
