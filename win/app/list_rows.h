// The layout list model's two partners on Windows: the rows of a virtual
// report list (kept in a RowVector, told to the control), and the host that
// writes trace lines, asks questions and steps the status bar's progress bar.
#pragma once

#include <windows.h>

#include "layout/layout_rows.h"

namespace rosk::win {

class CProgStbar;

// Rows of an owner-data list: the vector is the row store, the control only
// learns the count, the selection and what to repaint.
class CListRows : public RowVector {
 public:
  void SetWindow(HWND list) { list_ = list; }

  void InsertRows(int position, const std::int32_t* nodes, int count) override;
  void DeleteRows(int position, int count) override;
  void ReplaceRows(int position, int oldCount, const std::int32_t* nodes, int count) override;
  void DeleteAll() override;
  int SelectedRow() const override;
  // Focuses the list, selects and focuses the row, scrolls it to the top.
  void Select(int row) override;
  void SetRedraw(bool on) override;
  void RepaintRow(int row) override;

 private:
  void TellCount() const;
  // Moves the control's selection and focus mark to `row` (-1: none).
  void MarkSelected(int row) const;

  HWND list_ = nullptr;
  int redrawOff_ = 0;  // nested stops of redrawing
};

class CListHost : public ILayoutHost {
 public:
  void SetWindows(HWND mainWindow, CProgStbar* status) {
    main_ = mainWindow;
    status_ = status;
  }
  void Trace(const char* text) override;
  bool AskYesNo(const char* text, const char* caption) override;
  void ProgressRange(int maximum) override;
  void ProgressStep() override;
  void ProgressShow(bool show) override;
  // Every kPulseMs: the progress bar, the status bar and the trace lines
  // written meanwhile are drawn, and Esc,
  // Alt+F4 or a close request stops the expansion (the close then goes on).
  // Other keys pressed meanwhile are dropped, as by a busy window.
  bool Pulse() override;

 private:
  static constexpr DWORD kPulseMs = 30;
  HWND Progress() const;
  void FlushSteps();
  // Looks at the queue for a request to stop.
  bool StopAsked() const;

  HWND main_ = nullptr;
  CProgStbar* status_ = nullptr;
  // Steps are sent in bunches: a row at a time would repaint the bar a
  // million times on a big expansion for no visible change.
  int stride_ = 1;
  int pending_ = 0;
  DWORD lastPulse_ = 0;
};

}  // namespace rosk::win
