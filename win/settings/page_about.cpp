/*
 * Draws a settings page with the program's icon, name, version and a notice, all painted directly
 * and not held in controls. MakeArt loads the icon and fonts for the current dpi, at the start and
 * again after a dpi change, and Paint only uses what it finds there. Positions are kept in 96-dpi
 * pixels and scaled at each paint, so they need no update of their own.
 */
#include "settings/page_about.h"

#include <cstdio>

#include "rosk_version.h"
#include "ui/dpi.h"
#include "ui/wide.h"
#include "../res/resource.h"

namespace rosk::win {

namespace {

// 96-dpi pixels of the page.
constexpr int kIconSize = 128;
constexpr POINT kIconAt{28, 42};
constexpr POINT kNameAt{176, 54};
constexpr POINT kVersionAt{182, 98};
constexpr RECT kNoticeArea{40, 174, 414, 500};

constexpr const char* kName = "Rosk64 Free";
constexpr const char* kNotice =
    "本製品は現在開発中です。\r\n"
    "解析結果およびデータの値は、実際のCOBOLコンパイラと業務仕様で必ず確認してください。\r\n"
    "本プログラムは現在、データファイルの閲覧を目的としており、データファイルを編集することはできません。";

void DrawAt(HDC dc, HFONT font, COLORREF colour, int x, int y, const std::wstring& text) {
  HGDIOBJ old = SelectObject(dc, font);
  SetTextColor(dc, colour);
  TextOutW(dc, x, y, text.c_str(), static_cast<int>(text.size()));
  // The old font goes back in because a font still selected into a device context cannot be
  // deleted, and Release deletes these fonts later.
  SelectObject(dc, old);
}

}  // namespace

CPageAbout::~CPageAbout() { Release(); }

// Every handle is set back to null after it is freed, so this can run repeatedly: before each
// MakeArt and once more from the destructor.
void CPageAbout::Release() {
  if (icon_ != nullptr) DestroyIcon(icon_);
  for (HFONT* font : {&nameFont_, &versionFont_, &noticeFont_}) {
    if (*font != nullptr) DeleteObject(*font);
    *font = nullptr;
  }
  icon_ = nullptr;
}

void CPageAbout::OnInit() { MakeArt(); }

void CPageAbout::OnDpiChanged(int, int) { MakeArt(); }

void CPageAbout::MakeArt() {
  Release();
  // The icon is loaded at the size it is drawn in, so Paint need not stretch it: 128 pixels at 96
  // dpi become 192 at 144 dpi.
  const int side = layout::Scaled(kIconSize, dpi_);
  icon_ = static_cast<HICON>(LoadImageW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDI_ROSK64), IMAGE_ICON, side,
                                        side, LR_DEFAULTCOLOR));
  nameFont_ = CreatePointFont(L"Noto Sans JP", 20, dpi_, FW_BOLD, ANTIALIASED_QUALITY);
  versionFont_ = CreatePointFont(L"Noto Sans JP", 10, dpi_, FW_BOLD, ANTIALIASED_QUALITY);
  noticeFont_ = CreatePointFont(L"Yu Gothic UI", 10, dpi_, FW_NORMAL, ANTIALIASED_QUALITY);
}

INT_PTR CPageAbout::OnMessage(UINT msg, WPARAM, LPARAM) {
  if (msg != WM_PAINT) return FALSE;
  Paint();
  return TRUE;
}

void CPageAbout::Paint() const {
  PAINTSTRUCT ps;
  // BeginPaint also marks the area as drawn; without it Windows would go on sending WM_PAINT.
  HDC dc = BeginPaint(wnd_, &ps);
  auto s = [this](int px) { return layout::Scaled(px, dpi_); };
  const int side = s(kIconSize);
  if (icon_ != nullptr) DrawIconEx(dc, s(kIconAt.x), s(kIconAt.y), icon_, side, side, 0, nullptr, DI_NORMAL);
  // Text is drawn without a background box, so the page shows between the letters.
  SetBkMode(dc, TRANSPARENT);
  DrawAt(dc, nameFont_, RGB(65, 105, 225), s(kNameAt.x), s(kNameAt.y), Wide(kName));
  char version[64];
  std::snprintf(version, sizeof version, "VERSION %s %s", ROSK_VERSION, "(x64)");
  DrawAt(dc, versionFont_, GetSysColor(COLOR_3DDKSHADOW), s(kVersionAt.x), s(kVersionAt.y), Wide(version));
  RECT notice{s(kNoticeArea.left), s(kNoticeArea.top), s(kNoticeArea.right), s(kNoticeArea.bottom)};
  HGDIOBJ old = SelectObject(dc, noticeFont_);
  SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
  const std::wstring text = Wide(kNotice);
  // Lines wrap inside the notice area, 374 pixels wide at 96 dpi (414 - 40). DT_NOPREFIX keeps an
  // ampersand as a plain character.
  DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &notice, DT_WORDBREAK | DT_NOPREFIX);
  SelectObject(dc, old);
  EndPaint(wnd_, &ps);
}

}  // namespace rosk::win
