// The source editor: a modal, resizable window in which COBOL code is typed,
// loaded from a file, saved, and then added to the source list or put in
// place of the typed source it was opened with.
#pragma once

#include <windows.h>

#include <memory>
#include <string>

#include "engine/report_sink.h"

namespace rosk {
class CAnaCBL;
}

namespace rosk::win {

class CBmpToolbar;
class CProgStbar;

// The editor's place on the screen (EditDialog section): used when all four
// are above 0, and handed back when the editor closes.
struct EditorPlacement {
  int x = -1;
  int y = -1;
  int width = -1;
  int height = -1;
};

// Edits source `orderNo` (a typed source) or, with -1, new code. The order
// number of the source added or replaced, or -1 when nothing was stored.
// With `at`, the editor opens at that line of the source, the line selected.
int OpenSourceEditor(HWND mainWindow, CAnaCBL* driver, EditorPlacement& placement, int orderNo,
                     const SourcePlace* at = nullptr);

class CSourceEditor {
 public:
  enum Ending : int { kAdd = 1, kClosed = 2 };

  // `text` is what the editor opens with (empty for new code) and, after
  // kAdd, what it holds.
  CSourceEditor(std::string& text, EditorPlacement& placement, bool replacing, int startLine = -1);
  virtual ~CSourceEditor();
  CSourceEditor(const CSourceEditor&) = delete;
  CSourceEditor& operator=(const CSourceEditor&) = delete;

  // Runs modally, owned by `owner`: kAdd, kClosed, or -1 when it could not open.
  int Run(HINSTANCE instance, HWND owner);

  HWND Window() const { return wnd_; }
  HWND EditBox() const { return edit_; }
  HWND ToolbarWindow() const;
  HWND StatusWindow() const;
  bool Modified() const;
  // The caret's 1-based line and byte column (as COBOL counts columns), as
  // the status bar shows them.
  int CaretLine() const;
  int CaretColumn() const;
  // The editor open in this process, or null (the tests drive it).
  static CSourceEditor* Open();

 private:
  static INT_PTR CALLBACK DlgProc(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam);
  INT_PTR Dispatch(UINT msg, WPARAM wParam, LPARAM lParam);
  void OnInit();
  void CreateToolbar();
  void CreateStatusBar();
  void CreateEditBox();
  void ApplyEditFormat() const;
  void Place() const;
  void Layout() const;
  void OnCommand(int id);
  void OnAdd();
  void OnOpenFile();
  void OnSave();
  void OnClose();
  void OnContextMenu(POINT screen);
  void OnDpiChanged(int newDpi, LPARAM suggested);
  void OnDestroy();
  void UpdateEditMenu() const;
  void SetStatus(const char* text) const;
  // The caret's line and column in the status bar.
  void ShowCaretPlace() const;
  void GoToLine(int line) const;
  // The edit box's text in CP932; false when it holds a character that has
  // no CP932 form.
  bool EditText(std::string& text) const;
  void SetEditText(const std::string& cp932) const;
  bool LoadFile(const std::string& path);
  void SetToolbarImages();

  std::string& text_;
  EditorPlacement& placement_;
  bool replacing_;
  int startLine_;
  HINSTANCE instance_ = nullptr;
  HWND wnd_ = nullptr;
  HWND edit_ = nullptr;
  HMODULE richEdit_ = nullptr;
  HICON smallIcon_ = nullptr;
  HFONT statusFont_ = nullptr;
  std::unique_ptr<CBmpToolbar> toolbar_;
  std::unique_ptr<CProgStbar> status_;
  int dpi_ = 96;
};

}  // namespace rosk::win
