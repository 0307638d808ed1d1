/*
 * Finds separators by walking a path from its start, because a CP932 trail byte can be told from a
 * backslash only by the bytes before it. The other functions cut or join at the positions found
 * this way.
 */
#include "settings/paths.h"

#include "platform/platform.h"
#include "text/cp932.h"

namespace rosk::paths {

namespace {
// Windows takes both; elsewhere a backslash is an ordinary file name byte.
bool IsSeparatorByte(char c) { return c == platform::kPathSeparator || c == '/'; }
}  // namespace

std::size_t LastSeparator(std::string_view path) {
  std::size_t found = std::string_view::npos;
  for (std::size_t i = 0; i < path.size(); ++i) {
    if (cp932::IsLeadByte(static_cast<unsigned char>(path[i])) && i + 1 < path.size()) {
      ++i;
      continue;
    }
    if (IsSeparatorByte(path[i])) found = i;
  }
  return found;
}

bool IsSeparatorAt(std::string_view path, std::size_t i) {
  for (std::size_t j = 0; j < path.size(); ++j) {
    bool lead = cp932::IsLeadByte(static_cast<unsigned char>(path[j])) && j + 1 < path.size();
    if (j == i) return !lead && IsSeparatorByte(path[j]);
    if (lead) {
      // i is the trail byte of this pair, so whatever its value it is no separator.
      if (j + 1 == i) return false;
      ++j;
    }
  }
  return false;
}

bool EndsWithSeparator(std::string_view path) { return !path.empty() && IsSeparatorAt(path, path.size() - 1); }

std::string Join(std::string_view folder, std::string_view name) {
  std::string out(folder);
  // An empty folder gets no separator, so the name stays relative.
  if (!folder.empty() && !EndsWithSeparator(folder)) out += platform::kPathSeparator;
  out += name;
  return out;
}

std::string_view FolderPart(std::string_view path) {
  std::size_t cut = LastSeparator(path);
  // The separator stays with the folder: "a/b" splits into "a/" here and "b" in NamePart.
  return cut == std::string_view::npos ? std::string_view() : path.substr(0, cut + 1);
}

std::string_view NamePart(std::string_view path) {
  std::size_t cut = LastSeparator(path);
  return cut == std::string_view::npos ? path : path.substr(cut + 1);
}

}  // namespace rosk::paths
