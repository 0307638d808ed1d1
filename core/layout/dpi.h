// Sizes at a display's scale. Every size the program gives in pixels is a
// pixel at 96 dpi (100 %); a window shows it scaled to its monitor's dpi.
#pragma once

namespace rosk::layout {

inline constexpr int kBaseDpi = 96;

// A 96-dpi length at `dpi`, rounded to the nearest pixel (halves away from 0).
constexpr int Scaled(int px96, int dpi) {
  const long long n = static_cast<long long>(px96) * dpi;
  return static_cast<int>(n >= 0 ? (n + kBaseDpi / 2) / kBaseDpi : -((-n + kBaseDpi / 2) / kBaseDpi));
}

// The drawn size of the artwork (100, 150 or 200 per cent) a dpi shows: the
// smallest drawing at least as large as the scale asks, up to 200.
constexpr int ArtworkPercent(int dpi) {
  if (dpi <= kBaseDpi) return 100;
  if (dpi <= kBaseDpi * 3 / 2) return 150;
  return 200;
}

// A point size as a font height in pixels at `dpi` (negative: the
// character height, as CreateFont takes it).
constexpr int FontHeight(int points, int dpi) { return -((points * dpi + 36) / 72); }

}  // namespace rosk::layout
