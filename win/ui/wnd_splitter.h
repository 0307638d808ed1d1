// A pane docked to one side of its owner's client area whose inner edge the
// user drags to resize it. The pane draws the etched edge and holds one inner
// window that fills the rest.
#pragma once

#include <windows.h>

#include "layout/splitter_geometry.h"

namespace rosk::win {

class CWndSplitter {
 public:
  static constexpr int kShown = 5;
  static constexpr int kHidden = 0;

  CWndSplitter() = default;
  virtual ~CWndSplitter();
  CWndSplitter(const CWndSplitter&) = delete;
  CWndSplitter& operator=(const CWndSplitter&) = delete;

  // The ids and the message the pane uses with its owner.
  struct Ids {
    int pane;          // control id of the pane
    int inner;         // control id of the inner window
    UINT relayoutMsg;  // sent to the owner when the pane changed size: wParam the inner window, lParam its size
  };
  // Bottom side, 4-pixel edge, hidden. Once only.
  void Init(HINSTANCE instance, HWND owner, const Ids& ids);
  // Makes the pane (hidden) and its inner window of class `innerClass` run by
  // `innerProc`, created with the owner as its creation parameter. Returns
  // the inner window, or null.
  HWND CreatePane(int initialSize, int topMargin, int bottomMargin, HWND owner, const wchar_t* innerClass,
                  WNDPROC innerProc);
  // What the pane leaves its owner beside it at least, and its own least
  // size (0, 0: no limits).
  void SetMinimums(int ownerMin, int paneMin);
  // The owner's bars changed height (a new scale).
  void SetMargins(int topMargin, int bottomMargin) { margins_.top = topMargin; margins_.bottom = bottomMargin; }
  // Moves the pane to its side with this size, or as near as the minimums
  // allow; the size is remembered as the one wanted.
  void Dock(int size);
  void ShowPane();
  // Hides the pane and its inner window; the owner lays itself out again.
  void HidePane();
  void Destroy();

  bool IsShown() const { return shown_ == kShown; }
  int PaneSize() const { return paneSize_; }
  // The size last docked or dragged to, which a larger owner gives back.
  int WantedSize() const { return wanted_; }
  int Side() const { return side_; }
  HWND PaneWindow() const { return pane_; }
  HWND InnerWindow() const { return inner_; }
  const layout::Margins& Margins() const { return margins_; }
  // The drag limits of the last drag start, in the owner's window coordinates.
  const layout::Rect& DragLimits() const { return limits_; }
  bool IsDragging() const { return dragging_; }
  // A rectangle in screen coordinates, in the owner's client coordinates.
  RECT ScreenToOwner(const RECT& screen) const;

 private:
  static LRESULT CALLBACK PaneProc(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam);
  LRESULT OnCreate(HWND wnd);
  void OnSize(int width, int height);
  void OnPaint();
  void OnLButtonDown(POINT panePoint);
  void OnMouseMove(POINT panePoint);
  void OnLButtonUp();

  int TrackPosition(POINT panePoint) const;  // on the moving axis, in owner window coordinates
  layout::Rect OwnerClientInWindow() const;
  void DrawTrackingLine(int position) const;

  HINSTANCE instance_ = nullptr;
  HWND owner_ = nullptr;
  bool initialised_ = false;
  int side_ = layout::kDockBottom;
  Ids ids_{};
  int edge_ = layout::kSplitterEdge;
  layout::Margins margins_{};
  HWND pane_ = nullptr;
  HWND inner_ = nullptr;
  const wchar_t* innerClass_ = nullptr;
  WNDPROC innerProc_ = nullptr;
  int paneSize_ = 0;
  int wanted_ = 0;
  int ownerMin_ = 0;
  int paneMin_ = 0;
  int fixedLength_ = 0;  // 0: fill between the margins
  int shown_ = kHidden;
  bool dragging_ = false;
  int trackPos_ = 0;
  layout::Rect limits_{};
};

}  // namespace rosk::win
