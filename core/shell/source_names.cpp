#include "shell/source_names.h"

#include "text/cp932.h"

namespace rosk {

std::string_view FileExtension(std::string_view path) {
  std::size_t dot = std::string_view::npos;
  for (std::size_t i = 0; i < path.size(); ++i) {
    unsigned char c = static_cast<unsigned char>(path[i]);
    if (cp932::IsLeadByte(c)) {
      ++i;  // its second byte is never a separator
      continue;
    }
    if (c == '.') dot = i;
  }
  return dot == std::string_view::npos ? std::string_view{} : path.substr(dot + 1);
}

bool SameExtension(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (cp932::IsLeadByte(static_cast<unsigned char>(a[i])) && i + 1 < a.size()) {
      if (a[i] != b[i] || a[i + 1] != b[i + 1]) return false;
      ++i;
      continue;
    }
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

}  // namespace rosk
