/*
 * Builds the dialog's texts from a path and from file facts the caller has already gathered. Name
 * and extension come from the path alone, so they are filled even when the facts are absent.
 */
#include "shell/file_type_texts.h"

#include <cstdio>

#include "settings/paths.h"
#include "text/cp932.h"

namespace rosk {

FileTypeFields MakeFileTypeFields(std::string_view path, const std::optional<FileFacts>& facts) {
  FileTypeFields fields;
  const std::string_view name = paths::NamePart(path);
  fields.Name = name;
  // The name's own period: one in a folder name is no extension.
  const std::size_t dot = cp932::LastAsciiAt(name, '.');
  // The period stays in the text: "a.tar.gz" gives ".gz", and a name ending in a period gives "."
  // and not "(none)".
  fields.Extension = dot == std::string_view::npos ? "(none)" : std::string(name.substr(dot));
  if (facts) {
    char text[128];
    std::snprintf(text, sizeof text, "%llu Byte", static_cast<unsigned long long>(facts->Size));
    fields.Size = text;
    std::snprintf(text, sizeof text, "%d年%d月%d日 %d時%d分%d秒", facts->Year, facts->Month, facts->Day, facts->Hour,
                  facts->Minute, facts->Second);
    fields.Time = text;
  }
  return fields;
}

}  // namespace rosk
