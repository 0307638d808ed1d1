// A toolbar whose images come from a PNG strip, with a tooltip per button.
#pragma once

#include <windows.h>
#include <commctrl.h>

#include <string>
#include <vector>

namespace rosk::win {

class CBmpToolbar {
 public:
  enum ImageListKind : int { kNormalImages = 0, kDisabledImages = 1, kHotImages = 2 };

  CBmpToolbar(HINSTANCE instance, HWND parent, const wchar_t* windowName);
  virtual ~CBmpToolbar();
  CBmpToolbar(const CBmpToolbar&) = delete;
  CBmpToolbar& operator=(const CBmpToolbar&) = delete;

  // Makes the toolbar window as a child of the parent; null on failure.
  HWND Create(int id, DWORD style);
  // Image lists of imageWidth x strip-height cells from a PNG strip; 1 when set.
  int SetImages(int imageWidth, int pngResource, int listKind);
  // 1 when the buttons were added.
  int AddButtons(const TBBUTTON* buttons, int count);
  // One tool per image: the button's command as its id, the button's
  // rectangle, texts[i]. 1 when the tooltip window exists.
  int AddTooltips(const std::vector<std::string>& texts);
  // Moves every tool to its button's current rectangle.
  void UpdateTooltipRects();
  void Destroy();

  HWND Window() const { return toolbar_; }
  HWND Tooltip() const { return tooltip_; }
  int Id() const { return id_; }
  int ImageCount() const { return imageCount_; }
  int ImageWidth() const { return imageWidth_; }
  int ImageHeight() const { return imageHeight_; }
  const std::vector<TBBUTTON>& Buttons() const { return buttons_; }

 private:
  HINSTANCE instance_;
  HWND parent_;
  std::wstring name_;
  HWND toolbar_ = nullptr;
  HWND tooltip_ = nullptr;
  int id_ = 0;
  int imageCount_ = 0;
  int imageWidth_ = 0;
  int imageHeight_ = 0;
  HIMAGELIST lists_[3] = {};
  std::vector<TBBUTTON> buttons_;
  RECT client_{};
};

}  // namespace rosk::win
