// The sixteen named colours of the colour pickers, and the custom entry.
#pragma once

#include <cstdint>

namespace rosk::layout {

struct NamedColour {
  std::uint32_t colour;  // 0x00BBGGRR
  const char* name;
};

constexpr std::uint32_t Rgb(int r, int g, int b) {
  return static_cast<std::uint32_t>(r) | static_cast<std::uint32_t>(g) << 8 | static_cast<std::uint32_t>(b) << 16;
}

inline constexpr int kPaletteSize = 16;
inline constexpr NamedColour kPalette[kPaletteSize] = {
    {Rgb(0, 0, 0), "黒色"},       {Rgb(80, 80, 80), "灰色"},   {Rgb(192, 192, 192), "銀色"},
    {Rgb(255, 255, 255), "白色"}, {Rgb(80, 0, 0), "茶色"},     {Rgb(255, 0, 0), "赤色"},
    {Rgb(80, 0, 80), "紫色"},     {Rgb(255, 0, 255), "フクシア"}, {Rgb(0, 80, 0), "緑色"},
    {Rgb(0, 255, 0), "ライム"},   {Rgb(80, 80, 0), "オリーブ"}, {Rgb(255, 255, 0), "黄色"},
    {Rgb(0, 0, 80), "ネイビー"},  {Rgb(0, 0, 255), "青色"},     {Rgb(0, 80, 80), "コガモ"},
    {Rgb(0, 255, 255), "水色"},
};
inline constexpr const char* kCustomColourName = "カスタム";

// The palette index of a colour, or -1 when it is not one of the sixteen.
constexpr int PaletteIndexOf(std::uint32_t colour) {
  for (int i = 0; i < kPaletteSize; ++i)
    if (kPalette[i].colour == colour) return i;
  return -1;
}

// The name shown for picker item `index` (the custom entry past the palette).
constexpr const char* PaletteName(int index) {
  return index >= 0 && index < kPaletteSize ? kPalette[index].name : kCustomColourName;
}

}  // namespace rosk::layout
