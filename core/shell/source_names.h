// What a file name says about the kind of source it holds.
#pragma once

#include <string_view>

#include "text/cp932.h"

namespace rosk {

// The text after the last period of a CP932 path ("" when there is none); a
// period inside a double-byte character does not count.
std::string_view FileExtension(std::string_view path);

// The file is a FORM definition: its extension is the FORM extension (an
// empty FORM extension marks no file).
inline bool IsFormFile(std::string_view path, std::string_view formExtension) {
  return !formExtension.empty() && cp932::EqualNoCase(FileExtension(path), formExtension);
}

}  // namespace rosk
