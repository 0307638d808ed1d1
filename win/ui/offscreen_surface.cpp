/*
 * Keeps one memory DC with a bitmap selected into it and replaces the pair when a request exceeds
 * it in either direction.
 */
#include "ui/offscreen_surface.h"

namespace rosk::win {

HDC COffscreenSurface::Acquire(HDC like, int width, int height) {
  if (width <= 0 || height <= 0) return nullptr;
  if (dc_ != nullptr && width <= width_ && height <= height_) return dc_;
  Release();
  HDC dc = CreateCompatibleDC(like);
  if (dc == nullptr) return nullptr;
  HBITMAP bitmap = CreateCompatibleBitmap(like, width, height);
  if (bitmap == nullptr) {
    DeleteDC(dc);
    return nullptr;
  }
  dc_ = dc;
  bitmap_ = bitmap;
  oldBitmap_ = SelectObject(dc_, bitmap_);
  width_ = width;
  height_ = height;
  return dc_;
}

void COffscreenSurface::Release() {
  if (dc_ != nullptr) {
    // GDI won't delete a bitmap that is still selected into a DC, so the DC gets its first one
    // back.
    SelectObject(dc_, oldBitmap_);
    DeleteDC(dc_);
  }
  if (bitmap_ != nullptr) DeleteObject(bitmap_);
  dc_ = nullptr;
  bitmap_ = nullptr;
  oldBitmap_ = nullptr;
  width_ = height_ = 0;
}

}  // namespace rosk::win
