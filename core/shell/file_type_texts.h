// The four value fields of the file-type dialog for a dropped file.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace rosk {

// Size and last-write time of a file, the time in UTC as the file system
// keeps it.
struct FileFacts {
  std::uint64_t Size = 0;
  int Year = 0, Month = 0, Day = 0, Hour = 0, Minute = 0, Second = 0;
};

struct FileTypeFields {
  std::string Name;       // the file name without its folder
  std::string Size;       // "%llu Byte", empty when the file data are unknown
  std::string Extension;  // from the last period of the name on, or "(none)"
  std::string Time;       // "%d年%d月%d日 %d時%d分%d秒", empty when unknown
};

FileTypeFields MakeFileTypeFields(std::string_view path, const std::optional<FileFacts>& facts);

}  // namespace rosk
