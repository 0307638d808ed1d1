// The program's single top-level window. Its creation builds every long-lived
// object of the shell and attaches each as a named window property; its
// destruction saves the settings and takes them down in a fixed order.
#pragma once

#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "app/output_trace.h"

namespace rosk::win {

class CMainWnd {
 public:
  static bool RegisterWindowClass(HINSTANCE instance);
  // The main window (its creation handler has run), or null.
  static HWND Create(HINSTANCE instance);
  static CMainWnd* Of(HWND wnd);

  // Places the layout list between the toolbar, the output pane and the
  // status bar.
  void LayoutChildren();
  // The property names in the order creation attached them.
  const std::vector<std::wstring>& AttachOrder() const { return attachOrder_; }
  HWND Window() const { return wnd_; }

 private:
  CMainWnd(HWND wnd, HINSTANCE instance) : wnd_(wnd), instance_(instance), sink_(wnd) {}

  static LRESULT CALLBACK WndProc(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam);
  LRESULT Dispatch(UINT msg, WPARAM wParam, LPARAM lParam);
  bool OnCreate();  // the creation steps, in order
  void OnSize(WPARAM wParam, LPARAM lParam);
  void OnActivate(WPARAM wParam);
  void OnClose();
  LRESULT OnNotify(const NMHDR& header, WPARAM wParam, LPARAM lParam);
  LRESULT OnCommand(WPARAM wParam, LPARAM lParam);
  void OnDestroy();  // the shutdown steps, in order

  void ToggleOutputPane();
  void Attach(const wchar_t* name, void* object);
  void FailCreation();

  HWND wnd_;
  HINSTANCE instance_;
  HWND lastFocus_ = nullptr;
  CPaneReportSink sink_;
  std::vector<std::wstring> attachOrder_;
};

}  // namespace rosk::win
