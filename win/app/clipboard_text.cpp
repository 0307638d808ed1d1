#include "app/clipboard_text.h"

#include <cstring>

#include "app/user_prompt.h"
#include "ui/wide.h"
#include "util/heap.h"

namespace rosk::win {

namespace {

// A movable, shareable global block holding the bytes; null when there is no
// memory (or the allocation seam says so).
HGLOBAL BlockOf(const void* bytes, std::size_t size) {
  if (!heap::CanAllocate()) return nullptr;
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_SHARE | GMEM_ZEROINIT, size);
  if (block == nullptr) return nullptr;
  if (void* at = GlobalLock(block)) {
    std::memcpy(at, bytes, size);
    GlobalUnlock(block);
    return block;
  }
  GlobalFree(block);
  return nullptr;
}

}  // namespace

bool PutClipboardText(HWND owner, const std::string& cp932) {
  if (!OpenClipboard(owner)) {
    ShowSystemError(owner, "クリップボードがオープンできません");
    return false;
  }
  const std::wstring wide = Wide(cp932);
  HGLOBAL text = BlockOf(cp932.c_str(), cp932.size() + 1);
  HGLOBAL unicode = text != nullptr ? BlockOf(wide.c_str(), (wide.size() + 1) * sizeof(wchar_t)) : nullptr;
  if (text == nullptr || unicode == nullptr) {
    if (text != nullptr) GlobalFree(text);
    CloseClipboard();
    ShowSystemError(owner, "メモリの確保に失敗しました");
    return false;
  }
  EmptyClipboard();
  // The clipboard owns a block it took; one it refused is still ours.
  if (SetClipboardData(CF_TEXT, text) == nullptr) GlobalFree(text);
  if (SetClipboardData(CF_UNICODETEXT, unicode) == nullptr) GlobalFree(unicode);
  CloseClipboard();
  return true;
}

}  // namespace rosk::win
