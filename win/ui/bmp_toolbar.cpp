/*
 * Wraps a toolbar window, the image lists it draws from and a separate tooltip window. Create
 * comes first, since the other steps return 0 or do nothing without a window. Images and buttons
 * come before AddTooltips, which takes its number of tools from both. The stored copy of the
 * buttons links a tool to its button by command id, so the rectangles can be refreshed after
 * positions shift. The object owns the image lists and frees them in Destroy, after the window is
 * gone.
 */
#include "ui/bmp_toolbar.h"

#include <algorithm>

#include "ui/png_bitmap.h"
#include "ui/wide.h"

namespace rosk::win {

CBmpToolbar::CBmpToolbar(HINSTANCE instance, HWND parent, const wchar_t* windowName)
    : instance_(instance), parent_(parent), name_(windowName != nullptr ? windowName : L"") {}

CBmpToolbar::~CBmpToolbar() { Destroy(); }

HWND CBmpToolbar::Create(int id, DWORD style) {
  id_ = id;
  toolbar_ = CreateWindowExW(0, TOOLBARCLASSNAMEW, name_.c_str(), style, 0, 0, 0, 0, parent_,
                             reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), instance_, nullptr);
  // The toolbar needs the size of TBBUTTON before any button is added, so it is told here rather
  // than in AddButtons.
  if (toolbar_ != nullptr) SendMessageW(toolbar_, TB_BUTTONSTRUCTSIZE, sizeof(TBBUTTON), 0);
  return toolbar_;
}

int CBmpToolbar::SetImages(int imageWidth, int pngResource, int listKind) {
  // listKind indexes both the message table and lists_, so values outside 0 to 2 are refused
  // before anything is loaded.
  if (toolbar_ == nullptr || imageWidth <= 0 || listKind < 0 || listKind > 2) return 0;
  HIMAGELIST list = LoadPngImageList(instance_, pngResource, imageWidth);
  if (list == nullptr) return 0;
  int width = 0;
  int height = 0;
  ImageList_GetIconSize(list, &width, &height);
  const int count = ImageList_GetImageCount(list);
  static constexpr UINT kSetMessage[3] = {TB_SETIMAGELIST, TB_SETDISABLEDIMAGELIST, TB_SETHOTIMAGELIST};
  auto replaced = reinterpret_cast<HIMAGELIST>(SendMessageW(toolbar_, kSetMessage[listKind], 0, reinterpret_cast<LPARAM>(list)));
  // The toolbar hands back the list it used before. Nothing else would free it once its slot in
  // lists_ is overwritten.
  if (replaced != nullptr && replaced != list) ImageList_Destroy(replaced);
  lists_[listKind] = list;
  // These describe the list set last, whatever its kind, and imageCount_ later limits the number
  // of tooltips.
  imageCount_ = count;
  imageWidth_ = imageWidth;
  imageHeight_ = height;
  return 1;
}

int CBmpToolbar::AddButtons(const TBBUTTON* buttons, int count) {
  if (toolbar_ == nullptr || buttons == nullptr || count <= 0) return 0;
  buttons_.assign(buttons, buttons + count);
  DWORD extended = 0;
  for (const TBBUTTON& b : buttons_) {
    if ((b.fsStyle & BTNS_DROPDOWN) != 0) extended |= TBSTYLE_EX_DRAWDDARROWS;
    if ((b.fsStyle & BTNS_SHOWTEXT) != 0) extended |= TBSTYLE_EX_MIXEDBUTTONS;
  }
  // A mask of 0 makes the toolbar take the whole extended style from the value, so styles left out
  // of it are cleared.
  SendMessageW(toolbar_, TB_SETEXTENDEDSTYLE, 0, static_cast<LPARAM>(extended));
  const bool added = SendMessageW(toolbar_, TB_ADDBUTTONSW, static_cast<WPARAM>(count),
                                  reinterpret_cast<LPARAM>(buttons_.data())) != FALSE;
  SendMessageW(toolbar_, TB_AUTOSIZE, 0, 0);
  GetClientRect(toolbar_, &client_);
  return added ? 1 : 0;
}

int CBmpToolbar::AddTooltips(const std::vector<std::string>& texts) {
  if (toolbar_ == nullptr) return 0;
  if (tooltip_ != nullptr) DestroyWindow(tooltip_);
  tooltip_ = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_ALWAYSTIP, CW_USEDEFAULT,
                             CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, toolbar_, nullptr, instance_, nullptr);
  if (tooltip_ == nullptr) return 0;
  // The shortest of the three decides: 3 images, 5 texts and 4 buttons give 3 tools.
  const int tools = std::min<int>(imageCount_, static_cast<int>(std::min(texts.size(), buttons_.size())));
  for (int i = 0; i < tools; ++i) {
    std::wstring text = Wide(texts[static_cast<std::size_t>(i)]);
    TTTOOLINFOW tool{};
    tool.cbSize = sizeof tool;
    tool.hwnd = toolbar_;
    tool.uId = static_cast<UINT_PTR>(buttons_[static_cast<std::size_t>(i)].idCommand);
    tool.hinst = instance_;
    tool.lpszText = text.data();
    // Here i is both the index in buttons_ and the position in the toolbar, which holds until
    // separators are inserted.
    SendMessageW(toolbar_, TB_GETITEMRECT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&tool.rect));
    SendMessageW(tooltip_, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
  }
  // The tools do not subclass the toolbar, so it has to know the tooltip window to relay mouse
  // messages to it.
  SendMessageW(toolbar_, TB_SETTOOLTIPS, reinterpret_cast<WPARAM>(tooltip_), 0);
  return 1;
}

void CBmpToolbar::UpdateTooltipRects() {
  if (toolbar_ == nullptr || tooltip_ == nullptr) return;
  for (const TBBUTTON& b : buttons_) {
    TTTOOLINFOW tool{};
    tool.cbSize = sizeof tool;
    tool.hwnd = toolbar_;
    tool.uId = static_cast<UINT_PTR>(b.idCommand);
    // The position is looked up by command because separators shift it: with one inserted at 1,
    // the button that was at 1 is now at 2.
    const auto index = SendMessageW(toolbar_, TB_COMMANDTOINDEX, static_cast<WPARAM>(b.idCommand), 0);
    if (index < 0) continue;
    SendMessageW(toolbar_, TB_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&tool.rect));
    SendMessageW(tooltip_, TTM_NEWTOOLRECTW, 0, reinterpret_cast<LPARAM>(&tool));
  }
}

// Handles are cleared as they are released, so the destructor finds nothing left to do after an
// explicit call.
void CBmpToolbar::Destroy() {
  if (tooltip_ != nullptr) DestroyWindow(tooltip_);
  tooltip_ = nullptr;
  if (toolbar_ != nullptr) {
    // Take the lists back first so the toolbar never draws with a freed one.
    SendMessageW(toolbar_, TB_SETIMAGELIST, 0, 0);
    SendMessageW(toolbar_, TB_SETDISABLEDIMAGELIST, 0, 0);
    SendMessageW(toolbar_, TB_SETHOTIMAGELIST, 0, 0);
    DestroyWindow(toolbar_);
  }
  toolbar_ = nullptr;
  for (HIMAGELIST& list : lists_) {
    if (list != nullptr) ImageList_Destroy(list);
    list = nullptr;
  }
}

}  // namespace rosk::win
