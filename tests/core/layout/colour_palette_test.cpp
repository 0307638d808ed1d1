#include <gtest/gtest.h>

#include "layout/colour_palette.h"

namespace rosk::layout {
namespace {

TEST(ColourPalette, FindsNamedColoursAndFallsBackToCustom) {
  EXPECT_EQ(PaletteIndexOf(Rgb(80, 0, 0)), 4);
  EXPECT_STREQ(PaletteName(4), "茶色");
  EXPECT_EQ(PaletteIndexOf(Rgb(1, 2, 3)), -1);
  EXPECT_STREQ(PaletteName(16), "カスタム");
  EXPECT_EQ(PaletteIndexOf(0x00ffff00), 15);  // RGB(0, 255, 255): red is the lowest byte
}

}  // namespace
}  // namespace rosk::layout
