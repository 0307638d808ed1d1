// The texts of one row of the output pane's source and search pages.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/cbl_records.h"

namespace rosk {

// Size and last-write time of a file, the time already in local time.
struct FileStamp {
  std::uint64_t Size = 0;
  bool HasTime = false;
  int Year = 0, Month = 0, Day = 0, Hour = 0, Minute = 0;
};

struct SourceRow {
  std::string Number;  // "%02d" of OrderNo + 1
  std::string Name;    // the path of a file source, else its label
  std::string Size;    // "%d Byte", or "-"
  std::string Time;    // "YYYY/MM/DD hh:mm", or "-"
  int Image = 0;       // the SourceKind
  int OrderNo = 0;
};

// `file` is the stamp of the source's file (of the generated COBOL file for a
// FORM source), all zero when the file is gone; typed code has no file.
SourceRow MakeSourceRow(const CBLSRC& source, const FileStamp& file);

struct SearchRow {
  std::string PhyLine;  // "%4d 行目"
  std::string LogLine;
  std::string Level;    // "%02d"
  std::string Name;     // with the subscripts of an occurrence after the first
  std::string Offset;   // "%d Byte", as the layout list shows it
};

// `name`: the item's name as the layout list shows it (with subscripts);
// empty for the bare name.
SearchRow MakeSearchRow(const CBLITEM& item, std::string_view name = {});
inline constexpr int kSearchRowColumns = 5;

}  // namespace rosk
