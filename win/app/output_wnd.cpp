// Creation, layout, caption and the private messages of the output window.
#include "app/output_wnd.h"

#include <commctrl.h>

#include "app/shell_objects.h"
#include "app/shell_ids.h"
#include "app/shell_setup.h"
#include "layout/dpi.h"
#include "ui/dpi.h"
#include "ui/list_columns.h"
#include "ui/wide.h"
#include "ui/wnd_splitter.h"
#include "../res/resource.h"

namespace rosk::win {

namespace {

// TabProc in output_tabs.cpp looks the object up under its own copy of this string, so the two
// must stay equal.
constexpr const wchar_t* kOutputProperty = L"COutputWnd_Inst";

constexpr ListColumn kSourceColumns[] = {
    {"No.", 60, LVCFMT_CENTER},
    {"ソースファイル", 550, LVCFMT_LEFT},
    {"ファイルサイズ", 110, LVCFMT_RIGHT},
    {"最終更新日時", 150, LVCFMT_RIGHT},
};
constexpr ListColumn kSearchColumns[] = {
    {"物理行位置", 120, LVCFMT_LEFT},
    {"論理行位置", 100, LVCFMT_LEFT},
    {"レベル", 90, LVCFMT_LEFT},
    {"項目名", 300, LVCFMT_LEFT},
    {"オフセット", 110, LVCFMT_RIGHT},
};
// In the order of the Tab enum and of the pages array in CreatePages, which uses one index for
// both.
constexpr const char* kTabTitles[] = {"トレース", "ソース一覧", "検索結果"};

// The child starts with no size, since OnSize places it later, and hidden unless the style has
// WS_VISIBLE. For a child window the menu argument carries the control id.
HWND MakeChild(const wchar_t* cls, const wchar_t* name, DWORD style, DWORD exStyle, HWND parent, int id) {
  return CreateWindowExW(exStyle, cls, name, WS_CHILD | style, 0, 0, 0, 0, parent,
                         reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), GetModuleHandleW(nullptr), nullptr);
}

void SetFont(HWND wnd, HFONT font) {
  if (wnd != nullptr) SendMessageW(wnd, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
}

// The result points into the Setup or is the fallback itself, so callers convert it at once and do
// not free it.
const char* FontFace(HWND mainWindow, const char* fallback) {
  const Setup* setup = SetupOf(mainWindow);
  return setup != nullptr && setup->FontFace[0] != '\0' ? setup->FontFace : fallback;
}

}  // namespace

COutputWnd* COutputWnd::Of(HWND wnd) {
  return wnd != nullptr ? static_cast<COutputWnd*>(GetPropW(wnd, kOutputProperty)) : nullptr;
}

COutputWnd* OutputOf(HWND mainWindow) {
  const auto* splitter = SplitterOf(mainWindow);
  return splitter != nullptr ? COutputWnd::Of(splitter->InnerWindow()) : nullptr;
}

void SelectOutputTab(HWND mainWindow, int n) {
  if (COutputWnd* output = OutputOf(mainWindow)) output->SelectTab(n);
}

// The window owns its object: WM_CREATE makes it and WM_NCDESTROY, the last message, deletes it.
// Messages that come before WM_CREATE find no property and get the default handling. The creator
// passes the main window as lpCreateParams.
LRESULT CALLBACK COutputWnd::WndProc(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_CREATE) {
    auto* create = reinterpret_cast<CREATESTRUCTW*>(lParam);
    auto* self = new COutputWnd(wnd, static_cast<HWND>(create->lpCreateParams));
    SetPropW(wnd, kOutputProperty, self);
    if (!self->OnCreate()) return -1;  // WM_NCDESTROY still frees the object
    return 0;
  }
  COutputWnd* self = Of(wnd);
  if (self == nullptr) return DefWindowProcW(wnd, msg, wParam, lParam);
  if (msg == WM_NCDESTROY) {
    // Removed before the delete, so that Of cannot return a dead object.
    RemovePropW(wnd, kOutputProperty);
    delete self;
    return DefWindowProcW(wnd, msg, wParam, lParam);
  }
  return self->Dispatch(msg, wParam, lParam);
}

LRESULT COutputWnd::Dispatch(UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_SIZE:
      OnSize(LOWORD(lParam), HIWORD(lParam));
      return 0;
    case WM_PAINT:
      OnPaint();
      return 0;
    case WM_SETFOCUS:
      // The window itself keeps no focus but hands it to the page in front.
      if (HWND page = Page(SelectedTab())) SetFocus(page);
      return 0;
    case WM_NOTIFY:
      return OnNotify(*reinterpret_cast<const NMHDR*>(lParam));
    case WM_DESTROY:
      OnDestroy();
      return 0;
    case UM_OUTPUT_TRACE:
      // The message carries a bare pointer, so it has to be sent, not posted: the text must live
      // until the line is queued.
      return OnOutputTrace(wParam, reinterpret_cast<const char*>(lParam));
    case UM_OUTPUT_TRACE_NOTICE:
      OnTraceNotice();
      return 0;
    case WM_TIMER:
      if (wParam == kTraceTimerId) OnTraceTimer();
      return 0;
    case UM_OUTPUT_SOURCES:
      return OnOutputSources(wParam);
    case UM_OUTPUT_SEARCH:
      return OnOutputSearch(wParam, lParam);
    case UM_OUTPUT_SELECT_TAB:
      SelectTab(static_cast<int>(wParam));
      return 0;
    default:
      return DefWindowProcW(self_, msg, wParam, lParam);
  }
}

int COutputWnd::CaptionHeight() const { return layout::Scaled(kCaptionHeight, dpi_); }

void COutputWnd::SetDpi(int dpi) {
  if (dpi <= 0 || dpi == dpi_) return;
  // Set before the rest, because the font height and the caption height are both computed from
  // dpi_.
  dpi_ = dpi;
  SetSmallImages(sources_, IDB_SOURCE_KINDS, dpi_);
  SetSmallImages(search_, IDB_SEARCH_HIT, dpi_);
  ApplyFont();
  RECT client{};
  GetClientRect(self_, &client);
  // The caption height has changed even if the window's size has not, so the layout cannot wait
  // for a WM_SIZE.
  OnSize(client.right, client.bottom);
}

HFONT COutputWnd::MakeOutputFont() const {
  // Ten points in pixels: 10 * 96 / 72 gives 13 at 96 dpi, and 20 at 144 dpi. The minus sign asks
  // for the height of the characters without the internal leading.
  const int height = -(10 * dpi_ / 72);
  std::wstring face = Wide(FontFace(main_, "Meiryo UI"));
  return CreateFontW(height, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, SHIFTJIS_CHARSET, OUT_DEFAULT_PRECIS,
                     CLIP_DEFAULT_PRECIS, PROOF_QUALITY, FF_MODERN | DEFAULT_PITCH, face.c_str());
}

// The order matters: the font needs dpi_, and the pages need the tab control and the font. A false
// result makes WM_CREATE fail, which destroys the window along with the children made so far.
bool COutputWnd::OnCreate() {
  dpi_ = DpiOf(self_);
  font_ = MakeOutputFont();
  tabs_ = MakeChild(WC_TABCONTROLW, L"Tervalin Output TabControl",
                    WS_VISIBLE | WS_CLIPSIBLINGS | TCS_FOCUSNEVER | TCS_HOTTRACK, 0, self_, kIdOutputTabs);
  if (tabs_ == nullptr) return false;
  SetFont(tabs_, font_);
  if (!CreatePages()) return false;
  // The old procedure is kept because OnTabMessage passes on to it whatever it does not handle,
  // and OnDestroy puts it back.
  tabProc_ = reinterpret_cast<WNDPROC>(
      SetWindowLongPtrW(tabs_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&COutputWnd::TabProc)));
  SetPropW(tabs_, kOutputProperty, this);
  return true;
}

bool COutputWnd::CreatePages() {
  // A list without data of its own: the lines are the log's, the control
  // only learns how many there are.
  trace_ = MakeChild(WC_LISTBOXW, L"Tervalin Output ListBox",
                     WS_VSCROLL | LBS_OWNERDRAWFIXED | LBS_NODATA | LBS_NOINTEGRALHEIGHT | LBS_NOTIFY,
                     WS_EX_CLIENTEDGE, tabs_, kIdTracePage);
  sources_ = MakeChild(WC_LISTVIEWW, L"Tervalin Source ListView", LVS_REPORT | LVS_SINGLESEL | LVS_NOSORTHEADER |
                       LVS_SHOWSELALWAYS, WS_EX_CLIENTEDGE, tabs_, kIdSourcePage);
  // LVS_OWNERDATA: the list stores no rows and asks for their text by LVN_GETDISPINFO, which
  // OnPageNotify answers.
  search_ = MakeChild(WC_LISTVIEWW, L"Tervalin Search ListView", LVS_REPORT | LVS_SINGLESEL | LVS_NOSORTHEADER |
                      LVS_SHOWSELALWAYS | LVS_OWNERDATA, WS_EX_CLIENTEDGE, tabs_, kIdSearchPage);
  if (trace_ == nullptr || sources_ == nullptr || search_ == nullptr) return false;

  SetFont(trace_, font_);
  // Set by hand, because the list box asked its parent for the line height while it was being
  // created, before TabProc was in place.
  ApplyTraceLineHeight();
  // The subclass holds a bare pointer to this object, so OnDestroy has to remove it, with the same
  // procedure and id 0.
  SetWindowSubclass(trace_, &COutputWnd::TracePageProc, 0, reinterpret_cast<DWORD_PTR>(this));
  SetFont(sources_, font_);
  SetWindowSubclass(sources_, &COutputWnd::SourceKeysProc, 0, reinterpret_cast<DWORD_PTR>(this));
  SendMessageW(sources_, LVM_SETEXTENDEDLISTVIEWSTYLE, 0, LVS_EX_GRIDLINES | LVS_EX_FULLROWSELECT | LVS_EX_INFOTIP);
  SetSmallImages(sources_, IDB_SOURCE_KINDS, dpi_);
  AddListColumns(sources_, kSourceColumns);
  SetFont(search_, font_);
  SendMessageW(search_, LVM_SETEXTENDEDLISTVIEWSTYLE, 0, LVS_EX_FULLROWSELECT | LVS_EX_INFOTIP);
  SetSmallImages(search_, IDB_SEARCH_HIT, dpi_);
  AddListColumns(search_, kSearchColumns);

  const HWND pages[] = {trace_, sources_, search_};
  for (int i = 0; i < 3; ++i) {
    std::wstring title = Wide(kTabTitles[i]);
    TCITEMW item{};
    item.mask = TCIF_TEXT | TCIF_PARAM;
    item.pszText = title.data();
    // The tab item is where Page finds its window again, so a tab's index leads to its page
    // without a separate table.
    item.lParam = reinterpret_cast<LPARAM>(pages[i]);
    SendMessageW(tabs_, TCM_INSERTITEMW, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&item));
  }
  // The pages were made without WS_VISIBLE, so the other two stay hidden until OnTabSelected shows
  // them.
  ShowWindow(trace_, SW_SHOW);
  return true;
}

// WM_SETFONT does not hand the font over to a control. The old font is therefore deleted here, and
// not before the tab control and the pages have the new one.
void COutputWnd::ApplyFont() {
  traceLineHeight_ = 0;
  HFONT old = font_;
  font_ = MakeOutputFont();
  SetFont(tabs_, font_);
  for (int i = 0; i < TabCount(); ++i) SetFont(Page(i), font_);
  ApplyTraceLineHeight();
  if (old != nullptr) DeleteObject(old);
  InvalidateRect(self_, nullptr, TRUE);
}

void COutputWnd::Relayout() {
  RECT client{};
  GetClientRect(self_, &client);
  OnSize(client.right, client.bottom);
}

// Runs while the child windows still exist. They are destroyed after this message and before
// WM_NCDESTROY, so the tab control and the trace page go back to their own procedures first. It
// must also cope with a window whose OnCreate failed: a null tabProc_ means the procedure was
// never replaced.
void COutputWnd::OnDestroy() {
  if (drainTimer_) KillTimer(self_, kTraceTimerId);
  drainTimer_ = false;
  if (trace_ != nullptr) RemoveWindowSubclass(trace_, &COutputWnd::TracePageProc, 0);
  if (tabs_ != nullptr && tabProc_ != nullptr) {
    SetWindowLongPtrW(tabs_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(tabProc_));
    RemovePropW(tabs_, kOutputProperty);
  }
  tabProc_ = nullptr;
}

// Null for an index past the last tab too, as TCM_GETITEM then fails.
HWND COutputWnd::Page(int tab) const {
  if (tabs_ == nullptr || tab < 0) return nullptr;
  TCITEMW item{};
  item.mask = TCIF_PARAM;
  if (!SendMessageW(tabs_, TCM_GETITEMW, static_cast<WPARAM>(tab), reinterpret_cast<LPARAM>(&item))) return nullptr;
  return reinterpret_cast<HWND>(item.lParam);
}

int COutputWnd::TabCount() const {
  return tabs_ != nullptr ? static_cast<int>(SendMessageW(tabs_, TCM_GETITEMCOUNT, 0, 0)) : 0;
}

// Also -1 when the control has no selected tab, which Page turns into null.
int COutputWnd::SelectedTab() const {
  return tabs_ != nullptr ? static_cast<int>(SendMessageW(tabs_, TCM_GETCURSEL, 0, 0)) : -1;
}

void COutputWnd::OnSize(int width, int height) {
  if (tabs_ == nullptr) return;
  // With a caption of 20 and a client height of 220, the tab control starts at 20 and is 200 high.
  MoveWindow(tabs_, 0, CaptionHeight(), width, height - CaptionHeight(), TRUE);
  RECT area{};
  GetClientRect(tabs_, &area);
  // FALSE turns the control's whole rectangle into the area left for a page. Hidden pages are
  // moved as well, so a tab change needs no layout.
  SendMessageW(tabs_, TCM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(&area));
  for (int i = 0; i < TabCount(); ++i)
    if (HWND page = Page(i))
      MoveWindow(page, area.left, area.top + 2, area.right - area.left, area.bottom - area.top - 2, TRUE);
  RECT caption{0, 0, width, CaptionHeight()};
  InvalidateRect(self_, &caption, TRUE);
}

// Measured on a made-up square, so the result does not depend on the window's present size. If 372
// of the 400 pixels remain for the page and the caption is 20, the answer is 20 + 400 - 372 + 2 =
// 50.
int COutputWnd::PageChromeHeight() const {
  if (tabs_ == nullptr) return CaptionHeight();
  constexpr int kProbe = 400;
  RECT area{0, 0, kProbe, kProbe};
  SendMessageW(tabs_, TCM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(&area));
  return CaptionHeight() + kProbe - (area.bottom - area.top) + 2;  // pages sit 2 pixels down
}

// Paints just the caption strip, as the tab control covers the rest of the client area.
void COutputWnd::OnPaint() {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(self_, &ps);
  RECT client{};
  GetClientRect(self_, &client);
  RECT strip{0, 0, client.right, CaptionHeight()};
  FillRect(dc, &strip, GetSysColorBrush(COLOR_BTNFACE));

  RECT box{strip.left + 2, strip.top, strip.right - 2, strip.bottom - 3};
  HBRUSH fill = GetSysColorBrush(COLOR_ACTIVECAPTION);
  HPEN pen = CreatePen(PS_SOLID, 1, GetSysColor(COLOR_ACTIVECAPTION));
  HGDIOBJ oldPen = SelectObject(dc, pen);
  HGDIOBJ oldBrush = SelectObject(dc, fill);
  RoundRect(dc, box.left, box.top, box.right, box.bottom, 3, 3);
  // The old objects go back in before the pen is deleted, since GDI objects must not be deleted
  // while selected. The brush belongs to the system and is not deleted.
  SelectObject(dc, oldBrush);
  SelectObject(dc, oldPen);
  DeleteObject(pen);

  // For a strip 20 high the box is 17 and the font 15.
  std::wstring face = Wide(FontFace(main_, "Yu Gothic UI"));
  // A positive height is the line's: the text fits the box with its accents.
  HFONT bold = CreateFontW((box.bottom - box.top) - 2, 0, 0, 0, FW_BOLD, FALSE, FALSE, FALSE, SHIFTJIS_CHARSET,
                           OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, ANTIALIASED_QUALITY, DEFAULT_PITCH, face.c_str());
  HGDIOBJ oldFont = SelectObject(dc, bold);
  SetTextColor(dc, GetSysColor(COLOR_CAPTIONTEXT));
  SetBkColor(dc, GetSysColor(COLOR_ACTIVECAPTION));
  SetBkMode(dc, OPAQUE);
  RECT text{box.left + 8, box.top + 1, box.right, box.bottom};
  std::wstring caption = Wide("アウトプット");
  DrawTextW(dc, caption.c_str(), -1, &text, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
  SelectObject(dc, oldFont);
  DeleteObject(bold);
  EndPaint(self_, &ps);
}

// TCN_SELCHANGE comes after the change, so SelectedTab is already the new tab. TCM_SETCURSEL does
// not send it, which is why SelectTab calls OnTabSelected itself. The pages' notifications go to
// their parent, the tab control, and not here.
LRESULT COutputWnd::OnNotify(const NMHDR& header) {
  if (header.hwndFrom == tabs_ && header.code == TCN_SELCHANGE) OnTabSelected(SelectedTab());
  return 0;
}

}  // namespace rosk::win
