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

}  // namespace rosk
