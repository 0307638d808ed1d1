// The main window's private messages, control identifiers and the names of
// the window properties that carry its long-lived objects.
#pragma once

#include <windows.h>

namespace rosk::win {

// Private messages; their numbers are fixed.
inline constexpr UINT UM_OUTPUT_TRACE = WM_USER + 900;    // 1924
inline constexpr UINT UM_OUTPUT_SEARCH = WM_USER + 901;   // 1925
inline constexpr UINT UM_ANALYSIS_BEGIN = WM_USER + 902;  // 1926
inline constexpr UINT UM_ANALYSIS_END = WM_USER + 903;    // 1927
inline constexpr UINT UM_OUTPUT_SOURCES = WM_USER + 904;  // 1928
inline constexpr UINT UM_RELAYOUT = WM_APP + 300;         // 33068

// The analysis worker's requests, sent (not posted) so it waits while the
// user-interface thread carries them out. To the layout list:
inline constexpr UINT UM_LAYOUT_CLEAR = WM_APP + 310;
inline constexpr UINT UM_LAYOUT_START_OFFSET = WM_APP + 311;     // wParam: the offset
inline constexpr UINT UM_LAYOUT_FILL = WM_APP + 312;             // lParam: the LayoutFill
inline constexpr UINT UM_LAYOUT_EXPAND_TO_LEVEL = WM_APP + 313;  // wParam: the level
// To the output window: bring tab wParam to the front, as a tab the program
// brings up (a hidden pane stays hidden).
inline constexpr UINT UM_OUTPUT_SELECT_TAB = WM_APP + 325;
// To the output window (posted): trace lines wait in its queue.
inline constexpr UINT UM_OUTPUT_TRACE_NOTICE = WM_APP + 326;
// To the main window (sent): open the place a trace line is about, lParam
// the SourcePlace: its row selected when its item exists, the editor at its line.
inline constexpr UINT UM_OPEN_SOURCE_PLACE = WM_APP + 327;
// The worker to the main window (posted): a status bar text, wParam the
// part, lParam a std::wstring the window takes and deletes.
inline constexpr UINT UM_WORKER_STATUS = WM_APP + 321;
// To the main window: a warning box, lParam the CP932 text.
inline constexpr UINT UM_WORKER_WARNING = WM_APP + 320;
// The data CSV export's thread to the main window (posted): how far it has
// come (wParam the run, lParam per mille), and that it has ended (wParam the run).
inline constexpr UINT UM_DATA_EXPORT_PROGRESS = WM_APP + 330;
inline constexpr UINT UM_DATA_EXPORT_END = WM_APP + 331;

// Controls of the main window.
inline constexpr int kIdRebar = 1001;
inline constexpr int kIdMainToolbar = 1002;
inline constexpr int kIdStatusBar = 1004;
inline constexpr int kIdProgressBar = 1005;
inline constexpr int kIdLayoutList = 2001;
inline constexpr int kIdSplitterPane = 2005;
// Controls of the output pane.
inline constexpr int kIdOutputWindow = 2001;
inline constexpr int kIdOutputTabs = 2002;
inline constexpr int kIdTracePage = 2003;
inline constexpr int kIdSourcePage = 2004;
inline constexpr int kIdSearchPage = 2006;
inline constexpr int kIdDataPanel = 103;

// Window properties of the main window, in the order they are attached.
inline constexpr const wchar_t* kPropTheme = L"CWinThemeClass_Inst";
inline constexpr const wchar_t* kPropSetup = L"CSetupClass_Inst";
inline constexpr const wchar_t* kPropDlgBar = L"CDlgbarClass_Inst";
inline constexpr const wchar_t* kPropStatusBar = L"CProgstbarClass_Inst";
inline constexpr const wchar_t* kPropSplitter = L"CSplitWndClass_Inst";
inline constexpr const wchar_t* kPropDriver = L"CAnacblClass_Inst";
inline constexpr const wchar_t* kPropDataFile = L"CDataFileClass_Inst";
inline constexpr const wchar_t* kPropLayoutList = L"CAnalstClass_Inst";

// The data panel's window, on the main window while the data tab exists.
inline constexpr const wchar_t* kPropDataPanel = L"ROSK_DATAPANEL";

inline constexpr const wchar_t* kMainWindowClass = L"Rosk_WindowClass";
inline constexpr const char* kAppCaption = "Rosk64 Free";
inline constexpr const char* kReadyText = "ﾚﾃﾞｨ";

}  // namespace rosk::win
