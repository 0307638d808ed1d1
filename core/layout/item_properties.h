// The texts of the item property page: where the item's source lies, its
// type description, sizes, and the details list of the clauses that apply.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/cbl_records.h"
#include "layout/layout_model.h"

namespace rosk {

// File name and folder of the item's source, as the page shows them.
struct SourceLocation {
  std::string file;
  std::string folder;
};
SourceLocation SourceLocationOf(const CBLSRC& source);

// "%d ﾊﾞｲﾄ" up to 1024 bytes, else "%d.%d KB (%d ﾊﾞｲﾄ)" with the whole
// kilobytes, the tenths of a kilobyte (rounded down) and the bytes.
std::string SourceSizeText(std::uint64_t bytes);

// "構造体(集団項目)" for a group; else the picture, a comma and a blank,
// and the texts of the type flags run together.
std::string TypeDescription(const CBLITEM& item);

std::string LevelText(const CBLITEM& item);           // "%02d"
std::string ByteCountText(std::int64_t bytes);        // "%d ﾊﾞｲﾄ"

// One row of the details list: its label, its content and its text colour.
struct DetailRow {
  const char* label;
  std::string content;
  std::uint32_t colour;
};
std::vector<DetailRow> DetailRows(const CBLITEM& item, const LayoutColours& colours);

}  // namespace rosk
