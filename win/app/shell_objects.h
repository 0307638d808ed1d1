// The main window's long-lived objects. Each type lives under one property
// name; this is the one place that turns a property back into an object, so
// no handler can read a property as the wrong type.
#pragma once

#include <windows.h>

#include "app/shell_ids.h"
#include "settings/setup.h"

namespace rosk {
class CAnaCBL;
class CDataFile;
}  // namespace rosk

namespace rosk::win {

class CWinTheme;
class CDlgBar;
class CProgStbar;
class CWndSplitter;
class CAnalysisList;

template <class T>
struct ShellObject;  // the property name of each object type
template <> struct ShellObject<CWinTheme> { static constexpr const wchar_t* kName = kPropTheme; };
template <> struct ShellObject<CRoskSetup> { static constexpr const wchar_t* kName = kPropSetup; };
template <> struct ShellObject<CDlgBar> { static constexpr const wchar_t* kName = kPropDlgBar; };
template <> struct ShellObject<CProgStbar> { static constexpr const wchar_t* kName = kPropStatusBar; };
template <> struct ShellObject<CWndSplitter> { static constexpr const wchar_t* kName = kPropSplitter; };
template <> struct ShellObject<CAnaCBL> { static constexpr const wchar_t* kName = kPropDriver; };
template <> struct ShellObject<CDataFile> { static constexpr const wchar_t* kName = kPropDataFile; };
template <> struct ShellObject<CAnalysisList> { static constexpr const wchar_t* kName = kPropLayoutList; };

// The object of type T on the main window, or null (no window, not attached
// yet, or already destroyed).
template <class T>
T* Find(HWND mainWindow) {
  return mainWindow != nullptr ? static_cast<T*>(GetPropW(mainWindow, ShellObject<T>::kName)) : nullptr;
}

inline CWinTheme* ThemeOf(HWND mainWindow) { return Find<CWinTheme>(mainWindow); }
inline CRoskSetup* SetupOf(HWND mainWindow) { return Find<CRoskSetup>(mainWindow); }
inline CDlgBar* DlgBarOf(HWND mainWindow) { return Find<CDlgBar>(mainWindow); }
inline CProgStbar* StatusBarOf(HWND mainWindow) { return Find<CProgStbar>(mainWindow); }
inline CWndSplitter* SplitterOf(HWND mainWindow) { return Find<CWndSplitter>(mainWindow); }
inline CAnaCBL* DriverOf(HWND mainWindow) { return Find<CAnaCBL>(mainWindow); }
inline CDataFile* DataFileOf(HWND mainWindow) { return Find<CDataFile>(mainWindow); }
inline CAnalysisList* LayoutListOf(HWND mainWindow) { return Find<CAnalysisList>(mainWindow); }

// The data panel's window while the data tab exists, or null.
inline HWND DataPanelOf(HWND mainWindow) {
  return mainWindow != nullptr ? static_cast<HWND>(GetPropW(mainWindow, kPropDataPanel)) : nullptr;
}

// Attaches an object under its type's name; false when the window refused it.
template <class T>
bool AttachObject(HWND mainWindow, T* object) {
  return SetPropW(mainWindow, ShellObject<T>::kName, object) != FALSE;
}

// Destroys every attached object in the shutdown order (the data file first,
// the driver last) and removes its property. The settings are saved before
// this by the caller; each object is looked at only when it is there.
void DestroyShellObjects(HWND mainWindow);

}  // namespace rosk::win
