// A status bar of four parts with per-cent widths and a progress bar that
// lives inside one of the parts.
#pragma once

#include <windows.h>

namespace rosk::win {

class CProgStbar {
 public:
  static constexpr int kPartCount = 4;

  // Stores the values; makes no window.
  CProgStbar(HINSTANCE instance, HWND parent, int statusId, int progressId, const int (&percents)[kPartCount],
             int progressPart);
  virtual ~CProgStbar();
  CProgStbar(const CProgStbar&) = delete;
  CProgStbar& operator=(const CProgStbar&) = delete;

  // 1 when the bars exist, else 0.
  int CreateBars();
  // The parent was resized (its WM_SIZE parameters).
  void Relayout(WPARAM wParam, LPARAM lParam);
  void SetText(int part, const char* text, bool noBorders);
  void Destroy();

  HWND StatusWindow() const { return status_; }
  HWND ProgressWindow() const { return progress_; }
  // The progress part's rectangle in the status bar, as of the last re-layout.
  const RECT& ProgressPartRect() const { return progressRect_; }

 private:
  void LayoutParts();

  HINSTANCE instance_;
  HWND parent_;
  int statusId_;
  int progressId_;
  int percents_[kPartCount];
  int fixedWidths_[kPartCount] = {};
  int progressPart_;
  HWND status_ = nullptr;
  HWND progress_ = nullptr;
  RECT progressRect_{};
};

}  // namespace rosk::win
