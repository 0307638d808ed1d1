// One memory surface reused for every row a list draws: made when a row first
// needs it, grown when a row is larger, kept until the list goes away.
#pragma once

#include <windows.h>

namespace rosk::win {

class COffscreenSurface {
 public:
  COffscreenSurface() = default;
  ~COffscreenSurface() { Release(); }
  COffscreenSurface(const COffscreenSurface&) = delete;
  COffscreenSurface& operator=(const COffscreenSurface&) = delete;

  // A memory DC of at least width x height compatible with `like`, or null
  // when GDI refuses one (the caller then draws straight to the screen).
  HDC Acquire(HDC like, int width, int height);
  void Release();

 private:
  HDC dc_ = nullptr;
  HBITMAP bitmap_ = nullptr;
  HGDIOBJ oldBitmap_ = nullptr;
  int width_ = 0;
  int height_ = 0;
};

}  // namespace rosk::win
