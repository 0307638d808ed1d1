// Tab selection and the tab control's replaced procedure: trace line drawing,
// the keys and clicks of the source and search pages, the tab context menu.
#include <windows.h>
#include <windowsx.h>
#include <commctrl.h>

#include <algorithm>

#include "app/command_state.h"
#include "app/main_keys.h"
#include "app/output_wnd.h"
#include "app/shell_objects.h"
#include "app/shell_ids.h"
#include "app/user_prompt.h"
#include "layout/layout_model.h"
#include "ui/wide.h"
#include "../res/resource.h"

namespace rosk::win {

namespace {
constexpr COLORREF kPlaceColour = RGB(0, 51, 153);
}  // namespace

namespace {

constexpr const wchar_t* kOutputProperty = L"COutputWnd_Inst";

// The View menu entry of each tab.
constexpr int kTabCommand[] = {IDM_TAB_TRACE, IDM_TAB_SOURCES, IDM_TAB_SEARCH, IDM_TAB_DATA};

int RowCount(HWND list) { return static_cast<int>(SendMessageW(list, LVM_GETITEMCOUNT, 0, 0)); }
int SelectedRow(HWND list) {
  return static_cast<int>(SendMessageW(list, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED));
}

}  // namespace

void COutputWnd::SelectTab(int n) {
  if (tabs_ == nullptr || n < 0 || n >= TabCount()) return;
  if (n != SelectedTab()) {
    SendMessageW(tabs_, TCM_SETCURSEL, static_cast<WPARAM>(n), 0);
    OnTabSelected(n);
  } else if (HWND page = Page(n); page != nullptr && IsWindowVisible(self_)) {
    SetFocus(page);
  }
}

void COutputWnd::OnTabSelected(int n) {
  const int count = TabCount();
  if (n < 0 || n >= count) return;
  for (int i = 0; i < count; ++i)
    if (i != n)
      if (HWND page = Page(i)) ShowWindow(page, SW_HIDE);
  if (HWND page = Page(n)) {
    ShowWindow(page, SW_SHOW);
    // A hidden pane takes no focus: the keys stay where the user is.
    if (IsWindowVisible(self_)) SetFocus(page);
  }
  // The radio mark follows the tab in front, whichever tabs exist.
  if (HMENU menu = GetMenu(main_))
    CheckMenuRadioItem(menu, IDM_TAB_TRACE, IDM_TAB_DATA, static_cast<UINT>(kTabCommand[n]), MF_BYCOMMAND);
  RECT caption{0, 0, 0, CaptionHeight()};
  GetClientRect(self_, &caption);
  caption.bottom = CaptionHeight();
  InvalidateRect(self_, &caption, TRUE);
}

LRESULT CALLBACK COutputWnd::TabProc(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  auto* self = static_cast<COutputWnd*>(GetPropW(wnd, kOutputProperty));
  if (self == nullptr) return DefWindowProcW(wnd, msg, wParam, lParam);
  return self->OnTabMessage(msg, wParam, lParam);
}

LRESULT COutputWnd::OnTabMessage(UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_MEASUREITEM: {
      auto& item = *reinterpret_cast<MEASUREITEMSTRUCT*>(lParam);
      if (item.CtlType == ODT_LISTBOX && item.CtlID == kIdTracePage) {
        OnMeasureTraceLine(item);
        return TRUE;
      }
      break;
    }
    case WM_DRAWITEM: {
      const auto& item = *reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
      if (item.CtlType == ODT_LISTBOX && item.CtlID == kIdTracePage) {
        OnDrawTraceLine(item);
        return TRUE;
      }
      break;
    }
    case WM_NOTIFY: {
      const auto& header = *reinterpret_cast<const NMHDR*>(lParam);
      if (header.hwndFrom == sources_ || header.hwndFrom == search_) return OnPageNotify(header, wParam, lParam);
      break;
    }
    case WM_CONTEXTMENU: {
      POINT at{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
      if (at.x == -1 && at.y == -1) {  // from the keyboard: the page's top-left corner
        RECT page{};
        if (HWND wnd = Page(SelectedTab())) GetWindowRect(wnd, &page);
        at = POINT{page.left, page.top};
      }
      ShowTabMenu(at);
      return 0;
    }
    default:
      break;
  }
  return CallWindowProcW(tabProc_, tabs_, msg, wParam, lParam);
}

void COutputWnd::OnMeasureTraceLine(MEASUREITEMSTRUCT& item) const {
  RECT client{};
  GetClientRect(trace_, &client);
  item.itemHeight = static_cast<UINT>(TraceLineHeight());
  item.itemWidth = static_cast<UINT>(client.right);
}

void COutputWnd::OnDrawTraceLine(const DRAWITEMSTRUCT& item) const {
  RECT rc = item.rcItem;
  FillRect(item.hDC, &rc, GetSysColorBrush(COLOR_WINDOW));  // the selection is not shown
  if (static_cast<int>(item.itemID) < 0 || item.itemID >= log_.Size()) return;
  std::wstring text = Wide(log_.Line(item.itemID));
  HGDIOBJ old = SelectObject(item.hDC, font_);
  // A line that opens a place in the sources on a double-click shows so, in
  // a link blue that reads on the page (the theme's own may be too pale).
  COLORREF colour = GetSysColor(COLOR_WINDOWTEXT);
  if (log_.Entry(item.itemID).place.Known() && ContrastRatio(kPlaceColour, GetSysColor(COLOR_WINDOW)) >= 4.5)
    colour = kPlaceColour;
  SetTextColor(item.hDC, colour);
  SetBkColor(item.hDC, GetSysColor(COLOR_WINDOW));
  SetBkMode(item.hDC, TRANSPARENT);
  rc.left += 4;
  DRAWTEXTPARAMS tabs{};
  tabs.cbSize = sizeof tabs;
  tabs.iTabLength = 4;
  DrawTextExW(item.hDC, text.data(), static_cast<int>(text.size()), &rc,
              DT_LEFT | DT_SINGLELINE | DT_VCENTER | DT_EXPANDTABS | DT_TABSTOP | DT_END_ELLIPSIS | DT_NOPREFIX,
              &tabs);
  SelectObject(item.hDC, old);
}

void COutputWnd::SendCommand(int id) const { SendMessageW(main_, WM_COMMAND, MAKEWPARAM(id, 0), 0); }

LRESULT COutputWnd::OnPageNotify(const NMHDR& header, WPARAM wParam, LPARAM lParam) {
  const bool sourcePage = header.hwndFrom == sources_;
  switch (header.code) {
    case LVN_GETDISPINFOW:
      if (header.hwndFrom == search_) {
        OnSearchDispInfo(*reinterpret_cast<NMLVDISPINFOW*>(lParam));
        return 0;
      }
      break;
    case LVN_GETINFOTIPW:
    case LVN_GETINFOTIPA:
      return 0;  // no tips
    case NM_DBLCLK:
      SendCommand(sourcePage ? IDM_OPEN_SOURCE : IDM_SHOW_SEARCH_HIT);
      return 0;
    case LVN_KEYDOWN: {
      const auto& key = reinterpret_cast<const NMLVKEYDOWN&>(header);
      const bool alt = GetKeyState(VK_MENU) < 0;
      if (key.wVKey == VK_RETURN) {
        SendCommand(sourcePage ? IDM_OPEN_SOURCE : IDM_SHOW_SEARCH_HIT);
        return 0;
      }
      if (sourcePage && alt && key.wVKey == VK_UP) {
        SendCommand(IDM_SOURCE_UP);
        return 0;
      }
      if (sourcePage && alt && key.wVKey == VK_DOWN) {
        SendCommand(IDM_SOURCE_DOWN);
        return 0;
      }
      if (sourcePage && key.wVKey == VK_DELETE) {
        SendCommand(IDM_SOURCE_REMOVE);
        return 0;
      }
      break;  // the context-menu key arrives as a context-menu request
    }
    default:
      break;
  }
  return CallWindowProcW(tabProc_, tabs_, WM_NOTIFY, wParam, lParam);
}

// With Alt held, Up and Down reach the list as system keys, which it does not
// report as LVN_KEYDOWN: they are taken before the list sees them.
LRESULT CALLBACK COutputWnd::SourceKeysProc(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                            DWORD_PTR self) {
  if (msg == WM_SYSKEYDOWN && (wParam == VK_UP || wParam == VK_DOWN)) {
    NoteAltKeyCommand();  // releasing Alt now must not arm the menu bar
    reinterpret_cast<const COutputWnd*>(self)->SendCommand(wParam == VK_UP ? IDM_SOURCE_UP : IDM_SOURCE_DOWN);
    return 0;
  }
  if (msg == WM_NCDESTROY) RemoveWindowSubclass(wnd, &COutputWnd::SourceKeysProc, 0);
  return DefSubclassProc(wnd, msg, wParam, lParam);
}

void COutputWnd::ShowTabMenu(POINT screen) {
  if (DriverOf(main_) == nullptr) return;
  const int tab = SelectedTab();
  HWND page = Page(tab);
  if (page == nullptr) return;
  int submenu = -1;
  int defaultItem = 0;
  switch (tab) {
    case kTabSources:
      if (RowCount(sources_) == 0) return;
      if (SelectedRow(sources_) >= 0) {
        submenu = 0;
        defaultItem = IDM_OPEN_SOURCE;
      } else {
        submenu = 1;
      }
      break;
    case kTabSearch:
      if (TabCount() < 3 || RowCount(search_) == 0) return;
      submenu = 2;
      defaultItem = IDM_SHOW_SEARCH_HIT;
      break;
    case kTabData:
      submenu = 3;
      break;
    default:
      return;  // the trace page has no menu
  }
  HMENU menus = LoadMenuW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDR_MENU_OUTPUT_POPUP));
  if (menus == nullptr) return;
  GrayUnhandledCommands(menus);
  int command = 0;
  if (HMENU popup = GetSubMenu(menus, submenu)) {
    if (defaultItem != 0) SetMenuDefaultItem(popup, static_cast<UINT>(defaultItem), FALSE);
    RECT bounds{};
    GetWindowRect(page, &bounds);
    screen.x = std::clamp(screen.x, bounds.left, std::max(bounds.left, bounds.right));
    screen.y = std::clamp(screen.y, bounds.top, std::max(bounds.top, bounds.bottom));
    command = Prompt().TrackMenu(main_, popup, screen);
  }
  DestroyMenu(menus);
  if (command != 0) SendCommand(command);
}

}  // namespace rosk::win
