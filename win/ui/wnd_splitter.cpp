/*
 * Runs a child pane at one side of an owner window, with an inner window inside it and a strip
 * left free for dragging. Init and then CreatePane set it up; PaneProc finds the object through a
 * window property and passes the messages on. Any change of the pane's size, by Dock or by a drag,
 * comes back as WM_SIZE to OnSize, which fits the inner window and tells the owner. During a drag
 * only an inverted line moves; the pane itself is moved when the button is released.
 */
#include "ui/wnd_splitter.h"

#include <windowsx.h>

#include <string>

namespace rosk::win {

namespace {

constexpr const wchar_t* kSplitProperty = L"SPLIT_PROPERTY";
constexpr const wchar_t* kPaneClass = L"CSplitWndClass_Inst_CWndSplitter_Pain";

// A class that already exists counts as success, so several panes can share one. The first
// registration stays in force, so an inner class name has to stand for one window procedure.
bool Registered(const WNDCLASSEXW& wc) {
  return RegisterClassExW(&wc) != 0 || GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
}

}  // namespace

CWndSplitter::~CWndSplitter() { Destroy(); }

// Has to run before CreatePane, which takes the instance, the side and the ids from here.
void CWndSplitter::Init(HINSTANCE instance, HWND owner, const Ids& ids) {
  if (initialised_) return;
  initialised_ = true;
  instance_ = instance;
  owner_ = owner;
  side_ = layout::kDockBottom;
  ids_ = ids;
  edge_ = layout::kSplitterEdge;
  shown_ = kHidden;
}

HWND CWndSplitter::CreatePane(int initialSize, int topMargin, int bottomMargin, HWND owner, const wchar_t* innerClass,
                              WNDPROC innerProc) {
  owner_ = owner;
  margins_ = {0, topMargin, 0, bottomMargin};
  // Stored before the pane is created, because WM_CREATE runs OnCreate inside CreateWindowExW and
  // needs both.
  innerClass_ = innerClass;
  innerProc_ = innerProc;

  WNDCLASSEXW wc{};
  wc.cbSize = sizeof wc;
  wc.lpfnWndProc = PaneProc;
  wc.hInstance = instance_;
  // This cursor shows on the strip the inner window leaves free; the inner class has its own
  // arrow.
  wc.hCursor = LoadCursorW(nullptr, layout::SizeIsHeight(side_) ? IDC_SIZENS : IDC_SIZEWE);
  wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  wc.lpszClassName = kPaneClass;
  if (!Registered(wc)) return nullptr;

  pane_ = CreateWindowExW(0, kPaneClass, L"CWndSplitter_PainWnd", WS_CHILD | WS_CLIPCHILDREN | WS_CLIPSIBLINGS, 0, 0,
                          0, 0, owner_, reinterpret_cast<HMENU>(static_cast<INT_PTR>(ids_.pane)), instance_, this);
  if (pane_ == nullptr || inner_ == nullptr) {
    if (pane_ != nullptr) DestroyWindow(pane_);
    pane_ = nullptr;
    inner_ = nullptr;
    return nullptr;
  }
  SetWindowLongPtrW(owner_, GWL_STYLE, GetWindowLongPtrW(owner_, GWL_STYLE) | WS_CLIPCHILDREN);
  limits_ = layout::DragLimits(OwnerClientInWindow(), margins_);
  Dock(initialSize);
  return inner_;
}

void CWndSplitter::SetMinimums(int ownerMin, int paneMin) {
  ownerMin_ = ownerMin;
  paneMin_ = paneMin;
}

void CWndSplitter::Dock(int size) {
  if (pane_ == nullptr) return;
  // The size asked for is kept before clamping: if 300 is asked for and the minimums allow 220,
  // the pane gets 220 and WantedSize() still gives 300.
  wanted_ = size;
  RECT client{};
  GetClientRect(owner_, &client);
  if (ownerMin_ > 0 || paneMin_ > 0)
    size = layout::ClampPaneSize(side_, size, client.right, client.bottom, margins_, ownerMin_, paneMin_);
  layout::Rect r = layout::DockRect(side_, client.right, client.bottom, margins_, size);
  if (fixedLength_ > 0) {
    if (layout::SizeIsHeight(side_))
      r.right = r.left + fixedLength_;
    else
      r.bottom = r.top + fixedLength_;
  }
  MoveWindow(pane_, r.left, r.top, r.Width(), r.Height(), TRUE);
  paneSize_ = size;
}

void CWndSplitter::ShowPane() {
  if (pane_ == nullptr || shown_ == kShown) return;
  ShowWindow(pane_, SW_SHOW);
  ShowWindow(inner_, SW_SHOW);
  // Set before the message goes out, so the owner's handler already sees IsShown() as true.
  shown_ = kShown;
  RECT client{};
  GetClientRect(pane_, &client);
  SendMessageW(owner_, ids_.relayoutMsg, reinterpret_cast<WPARAM>(inner_), MAKELPARAM(client.right, client.bottom));
}

// Unlike ShowPane, this sends the owner no message, so the new layout is left to the caller.
void CWndSplitter::HidePane() {
  if (pane_ == nullptr) return;
  ShowWindow(pane_, SW_HIDE);
  ShowWindow(inner_, SW_HIDE);
  shown_ = kHidden;
}

// Can be called repeatedly. If the owner went first, WM_NCDESTROY has already cleared both handles
// and nothing is left to do.
void CWndSplitter::Destroy() {
  if (inner_ != nullptr && IsWindow(inner_)) DestroyWindow(inner_);
  if (pane_ != nullptr && IsWindow(pane_)) DestroyWindow(pane_);
  inner_ = nullptr;
  pane_ = nullptr;
}

RECT CWndSplitter::ScreenToOwner(const RECT& screen) const {
  POINT corners[2] = {{screen.left, screen.top}, {screen.right, screen.bottom}};
  MapWindowPoints(nullptr, owner_, corners, 2);
  return RECT{corners[0].x, corners[0].y, corners[1].x, corners[1].y};
}

LRESULT CALLBACK CWndSplitter::PaneProc(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_CREATE) {
    auto* self = static_cast<CWndSplitter*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
    return self->OnCreate(wnd);
  }
  // The property is null until OnCreate has succeeded, so earlier messages such as WM_NCCREATE get
  // the default handling.
  auto* self = static_cast<CWndSplitter*>(GetPropW(wnd, kSplitProperty));
  if (self == nullptr) return DefWindowProcW(wnd, msg, wParam, lParam);
  switch (msg) {
    case WM_SIZE:
      self->OnSize(LOWORD(lParam), HIWORD(lParam));
      return 0;
    case WM_PAINT:
      self->OnPaint();
      return 0;
    case WM_LBUTTONDOWN:
      self->OnLButtonDown(POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
      return 0;
    case WM_MOUSEMOVE:
      self->OnMouseMove(POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
      return 0;
    case WM_LBUTTONUP:
      self->OnLButtonUp();
      return 0;
    case WM_CAPTURECHANGED:
      if (self->dragging_) {  // the drag was taken away: rub the line out and forget it
        self->DrawTrackingLine(self->trackPos_);
        self->dragging_ = false;
      }
      return 0;
    case WM_NCDESTROY:
      RemovePropW(wnd, kSplitProperty);
      if (self->pane_ == wnd) {
        self->pane_ = nullptr;
        self->inner_ = nullptr;
      }
      break;
    default:
      break;
  }
  return DefWindowProcW(wnd, msg, wParam, lParam);
}

LRESULT CWndSplitter::OnCreate(HWND wnd) {
  pane_ = wnd;
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof wc;
  wc.lpfnWndProc = innerProc_;
  wc.hInstance = instance_;
  wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
  wc.lpszClassName = innerClass_;
  // Returning -1 from WM_CREATE makes CreateWindowExW destroy the pane and return null, which
  // CreatePane reports as failure.
  if (innerProc_ == nullptr || innerClass_ == nullptr || !Registered(wc)) return -1;
  inner_ = CreateWindowExW(0, innerClass_, L"CWndSplitter_SplitWnd",
                           WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_CLIPSIBLINGS | WS_TABSTOP, 0, 0, 0, 0, wnd,
                           reinterpret_cast<HMENU>(static_cast<INT_PTR>(ids_.inner)), instance_, owner_);
  if (inner_ == nullptr) return -1;
  ShowWindow(inner_, SW_SHOW);
  SetPropW(wnd, kSplitProperty, this);
  return 0;
}

void CWndSplitter::OnSize(int width, int height) {
  paneSize_ = layout::SizeIsHeight(side_) ? height : width;
  if (inner_ != nullptr) {
    layout::Rect r = layout::InnerRect(side_, width, height);
    MoveWindow(inner_, r.left, r.top, r.Width(), r.Height(), TRUE);
  }
  SendMessageW(owner_, ids_.relayoutMsg, reinterpret_cast<WPARAM>(inner_), MAKELPARAM(width, height));
}

void CWndSplitter::OnPaint() {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(pane_, &ps);
  RECT client{};
  GetClientRect(pane_, &client);
  // Indexed by the side, so the order of the table must match the dock constants.
  static constexpr UINT kFacingOwner[4] = {BF_RIGHT, BF_BOTTOM, BF_LEFT, BF_TOP};
  DrawEdge(dc, &client, EDGE_ETCHED, kFacingOwner[side_]);
  EndPaint(pane_, &ps);
}

// The owner's client area measured from the corner of its whole window. With the window's left at
// 100 and the client origin at 108 on the screen, x is 8, and a client width of 600 gives a right
// edge of 608.
layout::Rect CWndSplitter::OwnerClientInWindow() const {
  RECT window{};
  RECT client{};
  GetWindowRect(owner_, &window);
  GetClientRect(owner_, &client);
  POINT origin{0, 0};
  ClientToScreen(owner_, &origin);
  const int x = origin.x - window.left;
  const int y = origin.y - window.top;
  return layout::Rect{x, y, x + client.right, y + client.bottom};
}

// Window coordinates, not client ones, because the line is drawn on a GetWindowDC surface, whose
// origin is the window's corner.
int CWndSplitter::TrackPosition(POINT panePoint) const {
  ClientToScreen(pane_, &panePoint);
  RECT window{};
  GetWindowRect(owner_, &window);
  return layout::SizeIsHeight(side_) ? panePoint.y - window.top : panePoint.x - window.left;
}

// DSTINVERT inverts the pixels, so a second call with the same position restores them. Calls
// therefore go in pairs, and trackPos_ must keep its value until the line has been rubbed out.
void CWndSplitter::DrawTrackingLine(int position) const {
  HDC dc = GetWindowDC(owner_);
  if (dc == nullptr) return;
  layout::Rect client = OwnerClientInWindow();
  const int inset = layout::kSplitterTrackInset;
  if (layout::SizeIsHeight(side_))
    PatBlt(dc, inset, position, client.Width() - 6, edge_, DSTINVERT);
  else
    PatBlt(dc, position, inset, edge_, client.Height() - 6, DSTINVERT);
  ReleaseDC(owner_, dc);
}

void CWndSplitter::OnLButtonDown(POINT panePoint) {
  SetCapture(pane_);
  dragging_ = true;
  // Taken afresh at each drag start, since the owner's size, the margins or the minimums may have
  // changed since the last one.
  limits_ = layout::DragLimits(OwnerClientInWindow(), margins_, side_, ownerMin_, paneMin_);
  trackPos_ = TrackPosition(panePoint);
  DrawTrackingLine(trackPos_);
}

void CWndSplitter::OnMouseMove(POINT panePoint) {
  if (!dragging_ || GetCapture() != pane_) return;
  // The old line is rubbed out before trackPos_ changes, then the new one is drawn.
  DrawTrackingLine(trackPos_);
  trackPos_ = layout::ClampTrack(side_, TrackPosition(panePoint), limits_);
  DrawTrackingLine(trackPos_);
}

void CWndSplitter::OnLButtonUp() {
  if (!dragging_ || GetCapture() != pane_) return;
  DrawTrackingLine(trackPos_);
  const layout::Rect client = OwnerClientInWindow();
  // From window to client coordinates: a line at 331 with the client top at 31 gives an edge at
  // 300.
  const int edge = trackPos_ - (layout::SizeIsHeight(side_) ? client.top : client.left);
  RECT paneScreen{};
  GetWindowRect(pane_, &paneScreen);
  const RECT p = ScreenToOwner(paneScreen);
  const layout::Rect moved = layout::PaneAfterDrag(side_, layout::Rect{p.left, p.top, p.right, p.bottom}, edge);
  // Cleared before ReleaseCapture, which sends WM_CAPTURECHANGED at once; with the flag still set,
  // that handler would invert the line again and leave it on the screen.
  dragging_ = false;
  ReleaseCapture();
  MoveWindow(pane_, moved.left, moved.top, moved.Width(), moved.Height(), TRUE);
  // MoveWindow has already sent WM_SIZE by now, so paneSize_ holds the dragged size.
  wanted_ = paneSize_;
}

}  // namespace rosk::win
