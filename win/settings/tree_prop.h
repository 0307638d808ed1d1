// CTreeProp: the settings dialog's frame. A modal window of its own class
// with a tree of page names, the selected page under a subtitle line, and
// OK and cancel. One can be open on the whole desktop: a named mutex marks it.
#pragma once

#include <windows.h>
#include <commctrl.h>

#include <memory>
#include <vector>

#include "settings/setup.h"

namespace rosk::win {

class CSetupPage;

class CTreeProp {
 public:
  static constexpr const wchar_t* kClassName = L"TervalinSetupPage_Class";
  static constexpr const char* kCaption = "Rosk64 - 設定 -";
  static constexpr int kMaxPages = 1024;

  CTreeProp(HINSTANCE instance, HWND owner);
  virtual ~CTreeProp();
  CTreeProp(const CTreeProp&) = delete;
  CTreeProp& operator=(const CTreeProp&) = delete;

  // The frame and its children; false when it exists already, another
  // settings dialog is open (it comes to the front), or a window fails.
  bool CreateFrame();
  // A page made from its template, its tree item under `parent` (null: the
  // root) at the end; the tree item, or null. The page object stays the
  // caller's and must outlive the dialog.
  HTREEITEM AddPage(CSetupPage& page, int templateId, HTREEITEM parent, int image, CRoskSetup* setup);
  // Lays the frame out, selects the first page and runs until the frame is
  // closed: 1 after OK, 0 otherwise.
  int Run();
  // The tree's font: Meiryo UI at this point size.
  void SetTreeFont(int points);

  HWND Frame() const { return frame_; }
  HWND Tree() const { return tree_; }
  // The page window of the selected tree item, or null.
  HWND SelectedPage() const;
  int Result() const { return result_; }
  int Dpi() const { return dpi_; }

  // The dialog's keys (Ctrl+Tab, then the dialog keys of the frame and its
  // pages) for one message of its loop; true when the message was used.
  bool TranslateKeys(MSG& msg);

  // The dialog open in this process, or null (the tests drive it).
  static CTreeProp* Open();

 private:
  struct PageLink {  // the block each tree item carries
    HWND page;
    CRoskSetup* setup;
  };

  static LRESULT CALLBACK FrameProc(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam);
  LRESULT Dispatch(UINT msg, WPARAM wParam, LPARAM lParam);
  bool OnCreate();
  void OnOk();
  void Close(int result);
  void OnSelChanged(const NMTREEVIEWW& change);
  void OnPaint();
  void DrawSubtitle(const DRAWITEMSTRUCT& item) const;
  void OnNextTabStop();
  void OnDpiChanged(int newDpi, LPARAM suggested);
  void Layout();
  void MakeFonts();
  void MakeImages();
  bool RunLoop();
  void TearDown();
  int S(int px96) const;  // at the frame's dpi
  int BorderWidth() const;
  int BorderHeight() const;
  // Sends a notification to every page, in tree order, depth first; the
  // first non-zero answer, or 0.
  LRESULT SendToPages(HTREEITEM from, UINT msg, LPARAM lParam) const;
  static PageLink* LinkOf(HWND tree, HTREEITEM item);

  HINSTANCE instance_;
  HWND owner_;
  HWND frame_ = nullptr;
  HWND tree_ = nullptr;
  HWND subtitle_ = nullptr;
  HWND ok_ = nullptr;
  HWND cancel_ = nullptr;
  HIMAGELIST images_ = nullptr;
  HFONT font_ = nullptr;          // the dialog font, Meiryo UI 9 points
  HFONT subtitleFont_ = nullptr;  // Meiryo UI 9 points bold
  HFONT treeFont_ = nullptr;      // as the settings command asks
  int treeFontPoints_ = 0;
  HANDLE mutex_ = nullptr;
  bool ownsMutex_ = false;
  bool classRegistered_ = false;
  HACCEL keys_ = nullptr;
  int dpi_ = 96;
  int pageCount_ = 0;
  int pageWidth_ = 0;   // the largest page seen, at the frame's dpi
  int pageHeight_ = 0;
  int result_ = 0;
  bool laidOut_ = false;
};

}  // namespace rosk::win
