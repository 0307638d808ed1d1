#include "datafile/data_panel_layout.h"

namespace rosk::datapanel {

namespace {

constexpr int kEditWidth = 80;
constexpr int kEditHeight = 26;
constexpr int kButtonWidth = 30;
constexpr int kButtonHeight = 22;
constexpr int kButtonPitch = 40;
constexpr int kHeaderTop = 6;
constexpr int kHeaderBottom = 34;
constexpr int kRightMargin = 16;

}  // namespace

PanelLayout DataPanelLayout(int w, int h) {
  PanelLayout p;
  const int editLeft = (w - kEditWidth) / 2;
  const int editTop = (h - 42) / 2;
  p.edit = {editLeft, editTop, editLeft + kEditWidth, editTop + kEditHeight};
  const int x0 = (w - 150) / 2;
  for (int b = 0; b < kButtonCount; ++b) {
    const int left = x0 + b * kButtonPitch;
    p.buttons[b] = {left, h - 30, left + kButtonWidth, h - 30 + kButtonHeight};
  }
  p.centre = {w / 2 - 80, h / 2 - 30, w / 2 + 80, h / 2 + 10};
  p.x1 = w / 3;
  p.x2 = 2 * w / 3;
  p.lineTop = p.centre.top + 4;
  p.lineBottom = p.centre.bottom - 4;
  p.headerImage = {12, 10};
  p.headerName = {42, kHeaderTop, w - kRightMargin, kHeaderBottom};
  const int imageTop = (p.centre.top + p.centre.bottom - kImageSize) / 2;
  p.recordImage = {32, imageTop};
  p.recordName = {62, p.centre.top, p.x1 - 12, p.centre.bottom};
  p.count = {p.centre.left, p.centre.bottom - 2, p.centre.right, p.centre.bottom + 18};
  p.lengthImage = {p.x2 + 32, imageTop};
  p.length = {p.x2 + 62, p.centre.top, w - kRightMargin, p.centre.bottom};
  return p;
}

layout::Rect HeaderSizeRect(int w, int nameWidth) {
  return {nameWidth + 58, kHeaderTop, w - kRightMargin, kHeaderBottom};
}

bool Contains(const layout::Rect& r, int x, int y) { return x >= r.left && x < r.right && y >= r.top && y < r.bottom; }

}  // namespace rosk::datapanel
