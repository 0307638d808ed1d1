/*
 * Formats a source record or a search hit into the strings of one row, without changing either.
 * Order and line numbers count from zero in the records and are shown from one, while the byte
 * offset is shown as it stands.
 */
#include "shell/output_rows.h"

#include <cstdio>

namespace rosk {

SourceRow MakeSourceRow(const CBLSRC& source, const FileStamp& file) {
  SourceRow row;
  char text[64];
  row.OrderNo = source.OrderNo;
  row.Image = static_cast<int>(source.SourceKind);
  std::snprintf(text, sizeof text, "%02d", source.OrderNo + 1);
  row.Number = text;
  row.Name = source.SourceKind == kSourceFile ? source.Path : source.Label;
  const bool typed = source.SourceKind == kSourceEdited;
  // Typed code takes its size from the record, and a stamp passed with it is ignored, here and for
  // the time below.
  const std::uint64_t size = typed ? source.Size : file.Size;
  row.Size = "-";
  // An empty file and a missing one both have size 0 and keep the dash.
  if (size != 0) {
    std::snprintf(text, sizeof text, "%llu Byte", static_cast<unsigned long long>(size));
    row.Size = text;
  }
  row.Time = "-";
  if (!typed && file.HasTime) {
    std::snprintf(text, sizeof text, "%04d/%02d/%02d %02d:%02d", file.Year, file.Month, file.Day, file.Hour,
                  file.Minute);
    row.Time = text;
  }
  return row;
}

SearchRow MakeSearchRow(const CBLITEM& item, std::string_view name) {
  SearchRow row;
  char text[64];
  // Width 4 lines the numbers up on the right: PhyLine 11 gives "  12 行目".
  std::snprintf(text, sizeof text, "%4u 行目", item.PhyLine + 1);
  row.PhyLine = text;
  std::snprintf(text, sizeof text, "%4u 行目", item.LogLine + 1);
  row.LogLine = text;
  std::snprintf(text, sizeof text, "%02u", item.Level);
  row.Level = text;
  row.Name = name.empty() ? std::string(item.Descriptor.c_str()) : std::string(name);
  // A million occurrences of one entry share name and lines: the offset
  // tells them apart.
  std::snprintf(text, sizeof text, "%d Byte", item.TypePos);
  row.Offset = text;
  return row;
}

}  // namespace rosk
