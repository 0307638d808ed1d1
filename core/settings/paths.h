// Path text helpers that know CP932: the byte of a backslash can also be the
// second byte of a double-byte character, which is no separator.
#pragma once

#include <string>
#include <string_view>

namespace rosk::paths {

// Separators are '/' and the platform's own ('\\' on Windows).
// Whether the byte at i is a separator character (not a trail byte).
bool IsSeparatorAt(std::string_view path, std::size_t i);
// Position of the last separator, or npos.
std::size_t LastSeparator(std::string_view path);
bool EndsWithSeparator(std::string_view path);
// folder + name, with one separator between them when folder lacks one.
std::string Join(std::string_view folder, std::string_view name);
// Everything up to and including the last separator ("" when none).
std::string_view FolderPart(std::string_view path);
// Everything after the last separator.
std::string_view NamePart(std::string_view path);

}  // namespace rosk::paths
