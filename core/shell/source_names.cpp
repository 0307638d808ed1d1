/*
 * Takes the extension after a CP932 path's last period: "a.b.cob" gives "cob".
 */
#include "shell/source_names.h"

#include "text/cp932.h"

namespace rosk {

std::string_view FileExtension(std::string_view path) {
  const std::size_t dot = cp932::LastAsciiAt(path, '.');
  return dot == std::string_view::npos ? std::string_view{} : path.substr(dot + 1);
}

}  // namespace rosk
