/*
 * Decodes a PNG resource with GDI+ into a DIB section, and can cut that bitmap into an image list.
 * The resource bytes go into a global block behind a stream, GDI+ decodes the stream, and the
 * pixels are copied row by row into the section. A failure to find or decode the resource comes
 * out as null.
 */
#include "ui/png_bitmap.h"

#include <objidl.h>
#include <gdiplus.h>

#include <cstring>

namespace rosk::win {

namespace {

using namespace Gdiplus::DllExports;

IStream* StreamOfResource(HMODULE module, int resource) {
  HRSRC info = FindResourceW(module, MAKEINTRESOURCEW(resource), L"PNG");
  if (info == nullptr) return nullptr;
  const DWORD size = SizeofResource(module, info);
  HGLOBAL loaded = LoadResource(module, info);
  const void* bytes = loaded != nullptr ? LockResource(loaded) : nullptr;
  if (bytes == nullptr || size == 0) return nullptr;
  // The stream needs a movable global block, which resource memory is not, hence the copy.
  HGLOBAL copy = GlobalAlloc(GMEM_MOVEABLE, size);
  if (copy == nullptr) return nullptr;
  void* target = GlobalLock(copy);
  if (target == nullptr) {
    GlobalFree(copy);
    return nullptr;
  }
  std::memcpy(target, bytes, size);
  GlobalUnlock(copy);
  IStream* stream = nullptr;
  if (CreateStreamOnHGlobal(copy, TRUE, &stream) != S_OK) {  // the stream frees the block
    // A failed call has not taken the block over, so it is still ours to free.
    GlobalFree(copy);
    return nullptr;
  }
  return stream;
}

HBITMAP CopyPixels(Gdiplus::GpBitmap* decoded) {
  UINT width = 0;
  UINT height = 0;
  if (GdipGetImageWidth(decoded, &width) != Gdiplus::Ok || GdipGetImageHeight(decoded, &height) != Gdiplus::Ok ||
      width == 0 || height == 0)
    return nullptr;
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = static_cast<LONG>(width);
  info.bmiHeader.biHeight = -static_cast<LONG>(height);  // top-down
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* pixels = nullptr;
  HBITMAP section = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &pixels, nullptr, 0);
  if (section == nullptr) return nullptr;

  Gdiplus::Rect all(0, 0, static_cast<INT>(width), static_cast<INT>(height));
  Gdiplus::BitmapData data{};
  // GDI+ converts to premultiplied 32-bit pixels here, whatever format the PNG has.
  if (GdipBitmapLockBits(decoded, &all, Gdiplus::ImageLockModeRead, PixelFormat32bppPARGB, &data) != Gdiplus::Ok) {
    DeleteObject(section);
    return nullptr;
  }
  // Rows of the section have no padding at 4 bytes a pixel: 10 pixels take 40 bytes. The source
  // steps by Stride, which may differ.
  const std::size_t rowBytes = std::size_t{width} * 4;
  for (UINT y = 0; y < height; ++y) {
    const auto* from = static_cast<const unsigned char*>(data.Scan0) + static_cast<std::ptrdiff_t>(y) * data.Stride;
    std::memcpy(static_cast<unsigned char*>(pixels) + y * rowBytes, from, rowBytes);
  }
  GdipBitmapUnlockBits(decoded, &data);
  return section;
}

}  // namespace

HBITMAP LoadPngBitmap(HMODULE module, int resource) {
  IStream* stream = StreamOfResource(module, resource);
  if (stream == nullptr) return nullptr;
  Gdiplus::GpBitmap* decoded = nullptr;
  HBITMAP result = nullptr;
  if (GdipCreateBitmapFromStream(stream, &decoded) == Gdiplus::Ok && decoded != nullptr) {
    result = CopyPixels(decoded);
    GdipDisposeImage(decoded);
  }
  // Released after the image, since GDI+ may read from the stream as long as the image lives.
  stream->Release();
  return result;
}

HIMAGELIST LoadPngImageList(HMODULE module, int resource, int cellWidth) {
  if (cellWidth <= 0) return nullptr;
  HBITMAP strip = LoadPngBitmap(module, resource);
  if (strip == nullptr) return nullptr;
  BITMAP info{};
  GetObjectW(strip, sizeof info, &info);
  // A strip of 70 pixels with cells of 16 gives 4 images.
  const int count = info.bmWidth / cellWidth;
  HIMAGELIST list = count > 0 ? ImageList_Create(cellWidth, info.bmHeight, ILC_COLOR32, count, 0) : nullptr;
  if (list != nullptr) ImageList_Add(list, strip, nullptr);  // whole cells only
  // The image list holds its own copy of the pixels.
  DeleteObject(strip);
  return list;
}

}  // namespace rosk::win
