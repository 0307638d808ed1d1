#include "datafile/data_panel_layout.h"

#include <algorithm>

namespace rosk::datapanel {

namespace {

// 96-dpi lengths.
constexpr int kEditWidth = 80;
constexpr int kEditHeight = 26;
constexpr int kEditCentre = 42;  // the box's top is (h - 42) / 2
constexpr int kButtonWidth = 30;
constexpr int kButtonHeight = 22;
constexpr int kButtonPitch = 40;
constexpr int kButtonsWidth = 150;
constexpr int kButtonsBottom = 30;  // the buttons' top is h - 30
constexpr int kBoxHalfWidth = 80;
constexpr int kBoxAbove = 30;
constexpr int kBoxBelow = 10;
constexpr int kLineInset = 4;
constexpr int kHeaderTop = 6;
constexpr int kHeaderBottom = 34;
constexpr int kHeaderImageLeft = 12;
constexpr int kHeaderImageTop = 10;
constexpr int kHeaderNameLeft = 42;
constexpr int kSizeAfterName = 58;  // from the name's left edge + its width
constexpr int kSectionImageLeft = 32;
constexpr int kSectionTextLeft = 62;
constexpr int kSectionGap = 12;
constexpr int kCountAbove = 2;
constexpr int kCountBelow = 18;
constexpr int kRightMargin = 16;
constexpr int kBandGap = 2;  // between the header band, the number and the buttons

}  // namespace

int MinimumPanelHeight(int dpi) {
  auto S = [dpi](int px96) { return layout::Scaled(px96, dpi); };
  return S(kHeaderBottom) + S(kBandGap) + S(kBoxAbove) + S(kBoxBelow) + S(kCountBelow) + S(kBandGap) +
         S(kButtonsBottom);
}

PanelLayout DataPanelLayout(int w, int h, int dpi, int imageSize) {
  auto S = [dpi](int px96) { return layout::Scaled(px96, dpi); };
  PanelLayout p;
  const int editLeft = (w - S(kEditWidth)) / 2;
  const int editTop = (h - S(kEditCentre)) / 2;
  p.edit = {editLeft, editTop, editLeft + S(kEditWidth), editTop + S(kEditHeight)};
  const int x0 = (w - S(kButtonsWidth)) / 2;
  const int buttonTop = h - S(kButtonsBottom);
  for (int b = 0; b < kButtonCount; ++b) {
    const int left = x0 + b * S(kButtonPitch);
    p.buttons[b] = {left, buttonTop, left + S(kButtonWidth), buttonTop + S(kButtonHeight)};
  }
  // The record number's box sits at the middle where the height allows;
  // on a short panel it moves between the header band and the buttons
  // rather than run into either.
  const int boxHeight = S(kBoxAbove) + S(kBoxBelow);
  const int highest = S(kHeaderBottom) + S(kBandGap);
  const int lowest = buttonTop - S(kBandGap) - S(kCountBelow) - boxHeight;
  const int boxTop = std::max(highest, std::min(h / 2 - S(kBoxAbove), lowest));
  p.centre = {w / 2 - S(kBoxHalfWidth), boxTop, w / 2 + S(kBoxHalfWidth), boxTop + boxHeight};
  const int moved = boxTop - (h / 2 - S(kBoxAbove));  // the box's shift; the edit box goes with it
  p.edit.top += moved;
  p.edit.bottom += moved;
  p.x1 = w / 3;
  p.x2 = 2 * w / 3;
  p.lineTop = p.centre.top + S(kLineInset);
  p.lineBottom = p.centre.bottom - S(kLineInset);
  p.headerImage = {S(kHeaderImageLeft), S(kHeaderImageTop)};
  p.headerName = {S(kHeaderNameLeft), S(kHeaderTop), w - S(kRightMargin), S(kHeaderBottom)};
  const int imageTop = (p.centre.top + p.centre.bottom - imageSize) / 2;
  p.recordImage = {S(kSectionImageLeft), imageTop};
  p.recordName = {S(kSectionTextLeft), p.centre.top, p.x1 - S(kSectionGap), p.centre.bottom};
  p.count = {p.centre.left, p.centre.bottom - S(kCountAbove), p.centre.right, p.centre.bottom + S(kCountBelow)};
  p.lengthImage = {p.x2 + S(kSectionImageLeft), imageTop};
  p.length = {p.x2 + S(kSectionTextLeft), p.centre.top, w - S(kRightMargin), p.centre.bottom};
  return p;
}

layout::Rect HeaderSizeRect(int w, int nameWidth, int dpi) {
  return {nameWidth + layout::Scaled(kSizeAfterName, dpi), layout::Scaled(kHeaderTop, dpi),
          w - layout::Scaled(kRightMargin, dpi), layout::Scaled(kHeaderBottom, dpi)};
}

bool Contains(const layout::Rect& r, int x, int y) { return x >= r.left && x < r.right && y >= r.top && y < r.bottom; }

}  // namespace rosk::datapanel
