// The sixteen export columns that the CSV and HTML writers share: ids, keys,
// labels, the values written for an item, and the order rule.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "engine/cbl_records.h"
#include "engine/parser_cbl.h"

namespace rosk {

inline constexpr int kExportColumns = 16;

enum ExportColumnId : int {
  kColPhyLine = 0,
  kColLogLine,
  kColLevel,
  kColDescriptor,
  kColTypeDef,
  kColTypeSize,
  kColTypePos,
  kColStructLevel,
  kColOccurs,
  kColOccursIndexed,
  kColRedefines,
  kColRedefinesStruct,
  kColCompress,
  kColValue,
  kColValueEx,
  kColComment,
};

struct ExportColumn {
  int id;
  const char* key;        // key of the Export settings section
  const char* header;     // header row of the CSV and HTML files
  const char* pageLabel;  // list entry of the settings page
  int htmlWidth;          // pixels
};

std::span<const ExportColumn> ExportColumnTable();

// Positions per column id (-1 excluded) -> the ids in output order: the
// columns at positions 0, 1, 2, ... up to the first position no column has;
// the lower id wins a shared position. Empty when no column has position 0.
std::vector<int> ColumnSequence(const std::int32_t (&order)[kExportColumns]);

// The columns the order includes (a position of 0 or more) that the sequence
// leaves out: after a position no column has, or sharing a position. Empty
// when every included column is written.
std::vector<int> ColumnsLeftOut(const std::int32_t (&order)[kExportColumns]);

// The value of a column for an item, as the CSV file has it ("<struct>" for
// the type of a group item).
std::string ColumnValue(int id, const CBLITEM& item, const ItemList& items);

}  // namespace rosk
