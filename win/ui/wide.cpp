/*
 * Each conversion asks the Windows API for the length first and then fills a string of that size;
 * lengths are passed explicitly, so no terminating null is counted.
 */
#include "ui/wide.h"

#include <windows.h>

namespace rosk::win {

namespace {
constexpr UINT kCp932 = 932;
}

std::wstring Wide(std::string_view cp932) {
  // The API treats an input length of 0 as an error, so empty text is answered here.
  if (cp932.empty()) return {};
  const int in = static_cast<int>(cp932.size());
  int n = MultiByteToWideChar(kCp932, 0, cp932.data(), in, nullptr, 0);
  std::wstring out(static_cast<std::size_t>(n > 0 ? n : 0), L'\0');
  if (n > 0) MultiByteToWideChar(kCp932, 0, cp932.data(), in, out.data(), n);
  return out;
}

std::string Narrow(std::wstring_view utf16) {
  if (utf16.empty()) return {};
  const int in = static_cast<int>(utf16.size());
  int n = WideCharToMultiByte(kCp932, 0, utf16.data(), in, nullptr, 0, nullptr, nullptr);
  std::string out(static_cast<std::size_t>(n > 0 ? n : 0), '\0');
  if (n > 0) WideCharToMultiByte(kCp932, 0, utf16.data(), in, out.data(), n, nullptr, nullptr);
  return out;
}

// The output is cleared first, so a failure found while measuring leaves it empty. Without the
// no-best-fit flag a look-alike would be substituted and `lossy` would stay FALSE.
bool NarrowExact(std::wstring_view utf16, std::string& cp932) {
  cp932.clear();
  if (utf16.empty()) return true;
  const int in = static_cast<int>(utf16.size());
  BOOL lossy = FALSE;
  const int n = WideCharToMultiByte(kCp932, WC_NO_BEST_FIT_CHARS, utf16.data(), in, nullptr, 0, nullptr, &lossy);
  if (n <= 0 || lossy) return false;
  cp932.assign(static_cast<std::size_t>(n), '\0');
  WideCharToMultiByte(kCp932, WC_NO_BEST_FIT_CHARS, utf16.data(), in, cp932.data(), n, nullptr, &lossy);
  return !lossy;
}

}  // namespace rosk::win
