// The main window procedure: a thin switch over the handlers.
#include "app/main_wnd.h"

#include <commctrl.h>
#include <windowsx.h>

#include <algorithm>

#include "app/analysis_list.h"
#include "app/analysis_thread.h"
#include "app/main_toolbar.h"
#include "app/output_wnd.h"
#include "app/shell_objects.h"
#include "app/shell_ids.h"
#include "app/user_prompt.h"
#include "datafile/data_panel_layout.h"
#include "engine/ana_cbl.h"
#include "layout/splitter_geometry.h"
#include "shell/shell_layout.h"
#include "ui/dlg_bar.h"
#include "ui/dpi.h"
#include "ui/prog_stbar.h"
#include "ui/win_theme.h"
#include "ui/wnd_splitter.h"
#include "../res/resource.h"

namespace rosk::win {

namespace {
// WndProc attaches the object to its window under this name, and Of looks it up by the same name.
constexpr const wchar_t* kMainProperty = L"CMainWnd_Inst";
}

bool CMainWnd::RegisterWindowClass(HINSTANCE instance) {
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof wc;
  wc.style = CS_HREDRAW | CS_VREDRAW;
  wc.lpfnWndProc = WndProc;
  wc.hInstance = instance;
  wc.hIcon = static_cast<HICON>(LoadImageW(instance, MAKEINTRESOURCEW(IDI_ROSK64), IMAGE_ICON, 32, 32, 0));
  wc.hIconSm = static_cast<HICON>(LoadImageW(instance, MAKEINTRESOURCEW(IDI_ROSK64), IMAGE_ICON, 16, 16, 0));
  wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  // Win32 takes a system colour index plus one in place of a brush handle.
  wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  wc.lpszMenuName = MAKEINTRESOURCEW(IDR_MENU_MAIN);
  wc.lpszClassName = kMainWindowClass;
  // A class that is already registered counts as success, so calling this twice does no harm.
  return RegisterClassExW(&wc) != 0 || GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
}

HWND CMainWnd::Create(HINSTANCE instance) {
  return CreateWindowExW(WS_EX_CONTROLPARENT | WS_EX_ACCEPTFILES, kMainWindowClass, L"Rosk64 Free",
                         WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN | WS_CLIPSIBLINGS, CW_USEDEFAULT, CW_USEDEFAULT,
                         CW_USEDEFAULT, CW_USEDEFAULT, nullptr, nullptr, instance, nullptr);
}

CMainWnd* CMainWnd::Of(HWND wnd) {
  return wnd != nullptr ? static_cast<CMainWnd*>(GetPropW(wnd, kMainProperty)) : nullptr;
}

// The window owns its CMainWnd: the object is made on WM_NCCREATE, reached through the property
// and given up on WM_NCDESTROY. Messages that come before or after that span find no object and
// get the default handling.
LRESULT CALLBACK CMainWnd::WndProc(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_NCCREATE) {
    auto* create = reinterpret_cast<CREATESTRUCTW*>(lParam);
    SetPropW(wnd, kMainProperty, new CMainWnd(wnd, create->hInstance));
  }
  CMainWnd* self = Of(wnd);
  if (self == nullptr) return DefWindowProcW(wnd, msg, wParam, lParam);
  if (msg == WM_NCDESTROY) {
    // The property goes first, so Of returns null from here on. After the delete only the local
    // wnd is used, never self. A worker that was left running still reports through sink_, a
    // member, so the object must then outlive the window.
    RemovePropW(wnd, kMainProperty);
    if (!self->workerLeft_) delete self;  // else it lives until the process ends
    return DefWindowProcW(wnd, msg, wParam, lParam);
  }
  return self->Dispatch(msg, wParam, lParam);
}

LRESULT CMainWnd::Dispatch(UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_CREATE:
      // The -1 makes CreateWindowExW destroy the window and return null, which is what Create then
      // hands to its caller.
      return OnCreate() ? 0 : -1;
    case WM_SIZE:
      OnSize(wParam, lParam);
      return 0;
    case WM_ACTIVATE:
      OnActivate(wParam);
      return 0;
    case WM_DPICHANGED:
      OnDpiChanged(DpiOfChange(wParam), reinterpret_cast<const RECT*>(lParam));
      return 0;
    case WM_GETMINMAXINFO:
      OnGetMinMaxInfo(*reinterpret_cast<MINMAXINFO*>(lParam));
      return 0;
    case WM_CLOSE:
      OnClose();
      return 0;
    case WM_NOTIFY:
      return OnNotify(*reinterpret_cast<const NMHDR*>(lParam), wParam, lParam);
    case WM_COMMAND:
      return OnCommand(wParam, lParam);
    case WM_DRAWITEM:
      // The list gets the first chance to draw; when there is no list, or it declines the item,
      // the default procedure answers.
      if (CAnalysisList* list = LayoutListOf(wnd_);
          list != nullptr && list->DrawRow(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam)))
        return TRUE;
      return DefWindowProcW(wnd_, msg, wParam, lParam);
    case WM_CONTEXTMENU:
      // The GET_X and GET_Y macros keep the sign, which LOWORD would lose: a point on a monitor
      // left of the primary one has a negative x.
      OnContextMenu(reinterpret_cast<HWND>(wParam), POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
      return 0;
    case WM_DROPFILES:
      OnDropFiles(reinterpret_cast<HDROP>(wParam));
      return 0;
    case UM_ANALYSIS_BEGIN:
      OnAnalysisBegin(wParam);
      return 0;
    case UM_ANALYSIS_END:
      OnAnalysisEnd(wParam);
      return 0;
    case UM_DATA_EXPORT_PROGRESS:
      dataExport_.OnProgress(wParam, lParam);
      return 0;
    case UM_DATA_EXPORT_END:
      dataExport_.OnEnd(wParam);
      return 0;
    case UM_WORKER_WARNING:
      OnWorkerWarning(reinterpret_cast<const char*>(lParam));
      return 0;
    case UM_WORKER_STATUS:
      OnWorkerStatus(static_cast<int>(wParam), reinterpret_cast<std::wstring*>(lParam));
      return 0;
    case UM_OPEN_SOURCE_PLACE:
      if (lParam != 0) OpenSourcePlace(*reinterpret_cast<const SourcePlace*>(lParam));
      return 0;
    // A theme change alters the sizes Metrics reports but brings no WM_SIZE of its own, so one is
    // sent with the present client size to run the whole layout again.
    case WM_THEMECHANGED: {
      RECT client{};
      GetClientRect(wnd_, &client);
      SendMessageW(wnd_, WM_SIZE, SIZE_RESTORED, MAKELPARAM(client.right, client.bottom));
      return 0;
    }
    case UM_RELAYOUT:
      LayoutChildren();
      return 0;
    case WM_DESTROY:
      OnDestroy();
      return 0;
    default:
      return DefWindowProcW(wnd_, msg, wParam, lParam);
  }
}

// The order matters. The rebar takes the new width and keeps its height, then the status bar is
// laid out, then the pane is docked within limits computed from both, and the list gets what is
// left. Each step measures windows the earlier ones have placed.
void CMainWnd::OnSize(WPARAM wParam, LPARAM lParam) {
  if (auto* bar = DlgBarOf(wnd_); bar != nullptr && bar->Rebar() != nullptr) {
    RECT rebar{};
    GetWindowRect(bar->Rebar(), &rebar);
    MoveWindow(bar->Rebar(), 0, 0, LOWORD(lParam), rebar.bottom - rebar.top, TRUE);
  }
  if (auto* status = StatusBarOf(wnd_)) status->Relayout(wParam, lParam);
  if (auto* splitter = SplitterOf(wnd_); splitter != nullptr && splitter->PaneWindow()) {
    splitter->SetMinimums(ListRoomBesidePane(Metrics(), layout::Scaled(kMinListHeight96, dpi_)), MinPaneHeight());
    // Docking uses the wanted size, not the present one, so a pane squeezed by a small window can
    // grow back when there is room again.
    splitter->Dock(splitter->WantedSize());
  }
  LayoutChildren();
}

// While the data panel is there, the pane keeps room for it whole at the
// window's scale, so its texts and buttons never overlap, however the pane
// was last sized; the size the user gave comes back when it goes.
int CMainWnd::MinPaneHeight() const {
  // The result is the larger of the plain minimum and what the data panel needs: the inset above
  // the pane's content, the page's own chrome and the panel's minimum height. InnerRect is called
  // with a zero size because only its top is read.
  int least = layout::Scaled(kMinPaneHeight96, dpi_);
  if (const COutputWnd* output = OutputOf(wnd_); output != nullptr && DataPanelOf(wnd_) != nullptr)
    least = std::max(least, layout::InnerRect(layout::kDockBottom, 0, 0).top + output->PageChromeHeight() +
                                datapanel::MinimumPanelHeight(dpi_));
  return least;
}

// Everything is measured afresh on each call, so the result is only good until a window moves. A
// part that does not exist yet is skipped, which lets this run during creation.
ShellMetrics CMainWnd::Metrics() const {
  ShellMetrics m;
  RECT client{};
  GetClientRect(wnd_, &client);
  m.client = layout::Rect{client.left, client.top, client.right, client.bottom};
  const auto* theme = ThemeOf(wnd_);
  m.themeActive = theme != nullptr && theme->ThemeActive();
  m.cxEdge = MetricAt(SM_CXEDGE, dpi_);
  m.cyEdge = MetricAt(SM_CYEDGE, dpi_);
  RECT rebar{};
  if (auto* bar = DlgBarOf(wnd_); bar != nullptr && bar->Rebar() != nullptr) GetClientRect(bar->Rebar(), &rebar);
  // A client rectangle starts at 0, so its bottom is the height; without a rebar it stays 0.
  m.rebarHeight = rebar.bottom;
  if (auto* status = StatusBarOf(wnd_))
    m.statusPartHeight = status->ProgressPartRect().bottom - status->ProgressPartRect().top;
  // A hidden pane counts as height 0, which leaves its room to the list.
  if (auto* splitter = SplitterOf(wnd_)) m.paneHeight = splitter->IsShown() ? splitter->PaneSize() : 0;
  return m;
}

void CMainWnd::OnGetMinMaxInfo(MINMAXINFO& info) const {
  if (StatusBarOf(wnd_) == nullptr) return;  // not made yet
  const auto* splitter = SplitterOf(wnd_);
  const int dpi = dpi_;
  // The limits are worked out for the client area, while Windows wants the size of the whole
  // window. AdjustWindowRectEx adds the frame and menu by moving the edges outwards, so left and
  // top turn negative and the size has to be taken as a difference.
  RECT r{0, 0, layout::Scaled(kMinClientWidth96, dpi),
         MinimumClientHeight(Metrics(), layout::Scaled(kMinListHeight96, dpi), MinPaneHeight(),
                             splitter != nullptr && splitter->IsShown())};
  AdjustWindowRectEx(&r, static_cast<DWORD>(GetWindowLongPtrW(wnd_, GWL_STYLE)), GetMenu(wnd_) != nullptr,
                     static_cast<DWORD>(GetWindowLongPtrW(wnd_, GWL_EXSTYLE)));
  info.ptMinTrackSize = POINT{r.right - r.left, r.bottom - r.top};
}

// Only the list is moved here; the bars and the pane must already be in place. Calls that come
// before all of them exist do nothing.
void CMainWnd::LayoutChildren() {
  auto* bar = DlgBarOf(wnd_);
  auto* status = StatusBarOf(wnd_);
  auto* splitter = SplitterOf(wnd_);
  HWND list = GetDlgItem(wnd_, kIdLayoutList);
  if (bar == nullptr || status == nullptr || splitter == nullptr || LayoutListOf(wnd_) == nullptr ||
      list == nullptr)
    return;
  const ShellMetrics m = Metrics();
  const layout::Rect r = LayoutListRect(m);
  MoveWindow(list, r.left, r.top, r.Width(), r.Height(), TRUE);
  InvalidateRect(list, nullptr, TRUE);
}

void CMainWnd::OnActivate(WPARAM wParam) {
  if (LOWORD(wParam) == WA_INACTIVE) {
    // The focused control is remembered on deactivation, so that the user returns to it and not to
    // the frame.
    lastFocus_ = GetFocus();
    return;
  }
  // The remembered control may have been destroyed in the meantime, so it is checked, and the list
  // takes the focus instead.
  HWND target = lastFocus_ != nullptr && IsWindow(lastFocus_) ? lastFocus_ : GetDlgItem(wnd_, kIdLayoutList);
  if (target != nullptr) SetFocus(target);
}

// Yes to the question closes at once: the run is told to stop, and the
// destruction saves the settings before it waits for the worker.
void CMainWnd::OnClose() {
  if (ThreadRunning(ShellThread().handle)) {
    // The hold lasts to the end of this block, through the question and the stop request. It is
    // gone before DestroyWindow, whose shutdown waits for the worker.
    WorkerHold hold(sink_);
    if (!AskYesNo(wnd_, "現在解析中です、強制的終了しますか？")) return;
    closing_ = true;  // the cancelled run's failure box is not shown
    RequestWorkerStop();
  }
  DestroyWindow(wnd_);
}

void CMainWnd::OnWorkerStatus(int part, std::wstring* text) {
  // Ownership is taken before any test, so the text is freed on the early return too.
  const std::unique_ptr<std::wstring> owned(text);
  const auto* status = StatusBarOf(wnd_);
  HWND bar = status != nullptr ? status->StatusWindow() : nullptr;
  if (bar == nullptr || owned == nullptr) return;
  SendMessageW(bar, SB_SETICON, static_cast<WPARAM>(part), 0);
  // The part number shares wParam with the drawing style: part 2 is sent as 2, while part 0 is
  // sent as SBT_NOBORDERS alone.
  SendMessageW(bar, SB_SETTEXTW, static_cast<WPARAM>(part) | (part == 0 ? SBT_NOBORDERS : 0),
               reinterpret_cast<LPARAM>(owned->c_str()));
}

void CMainWnd::OnWorkerWarning(const char* text) {
  // OnClose sets closing_ before it asks the worker to stop, so a warning caused by that stop is
  // dropped. Unlike a status text, this one is not freed here.
  if (!closing_) ShowWarning(wnd_, text);
}

LRESULT CMainWnd::OnNotify(const NMHDR& header, WPARAM wParam, LPARAM lParam) {
  if (header.idFrom == static_cast<UINT_PTR>(kIdMainToolbar) && header.code == TBN_DROPDOWN) {
    // NMTOOLBARW begins with its NMHDR, so for this code the header can be read as the larger
    // structure; iItem is the button's command id.
    ShowToolbarDropDown(wnd_, header.hwndFrom, reinterpret_cast<const NMTOOLBARW&>(header).iItem);
    return TBDDRET_DEFAULT;
  }
  // The list's answer is passed back as it is, because for some notifications the return value
  // steers the control.
  if (header.idFrom == static_cast<UINT_PTR>(kIdLayoutList)) return OnListNotify(header, wParam, lParam);
  return DefWindowProcW(wnd_, WM_NOTIFY, wParam, lParam);
}

}  // namespace rosk::win
