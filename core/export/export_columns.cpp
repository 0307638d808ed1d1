/*
 * A fixed table describes the columns, and their ids tie it to the user's order and to the value
 * switch. ColumnSequence turns positions per id into ids in output order, ColumnsLeftOut reports
 * what that rule drops, and ColumnValue then gives the text of one cell for one item. The
 * functions keep no state, and quoting a value for the file format is left to the writer.
 */
#include "export/export_columns.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string_view>

namespace rosk {

namespace {

// Callers index this table by column id, so each row must stand at the place of its id in
// ExportColumnId. The header and the page label may differ, as they do for Value.
constexpr ExportColumn kColumns[kExportColumns] = {
    {kColPhyLine, "PhyLine", "物理行", "物理行", 70},
    {kColLogLine, "LogLine", "論理行", "論理行", 70},
    {kColLevel, "Level", "レベル番号", "レベル番号", 70},
    {kColDescriptor, "Descriptor", "識別子", "識別子", 300},
    {kColTypeDef, "TypeDef", "変数サイズ定義", "変数サイズ定義", 90},
    {kColTypeSize, "TypeSize", "変数のバッファサイズ", "変数のバッファサイズ", 130},
    {kColTypePos, "TypePos", "変数のバッファ位置", "変数のバッファ位置", 130},
    {kColStructLevel, "StructLevel", "構造体項目識別用ＩＤ", "構造体項目識別用ＩＤ", 90},
    {kColOccurs, "Occurs", "繰り返し項目", "繰り返し項目", 90},
    {kColOccursIndexed, "OccursIndexed", "繰り返し項目の指数定義", "繰り返し項目の指数定義", 120},
    {kColRedefines, "Redefines", "再定義項目", "再定義項目", 120},
    {kColRedefinesStruct, "RedefinesStruct", "再定義項目構造体名", "再定義項目構造体名", 120},
    {kColCompress, "Compress", "32bit変数定義", "32bit変数定義", 120},
    {kColValue, "Value", "データ", "初期値", 120},
    {kColValueEx, "ValueEx", "データ拡張", "データ拡張", 120},
    {kColComment, "Comment", "コメント", "コメント", 160},
};

std::string Text(StoredText field) { return field.c_str(); }

std::string Decimal(long long value) { return std::to_string(value); }

}  // namespace

std::span<const ExportColumn> ExportColumnTable() { return kColumns; }

// With id 3 at position 0, id 0 at 1, id 2 at 3 and the rest at -1, the result is 3, 0: no column
// has position 2, so the search ends there.
std::vector<int> ColumnSequence(const std::int32_t (&order)[kExportColumns]) {
  std::vector<int> sequence;
  for (int position = 0; position < kExportColumns; ++position) {
    int found = -1;
    for (int id = 0; id < kExportColumns && found < 0; ++id)
      if (order[id] == position) found = id;
    if (found < 0) break;
    sequence.push_back(found);
  }
  return sequence;
}

// In the example above this gives id 2. The result is in id order, not by position.
std::vector<int> ColumnsLeftOut(const std::int32_t (&order)[kExportColumns]) {
  const std::vector<int> sequence = ColumnSequence(order);
  std::vector<int> left;
  for (int id = 0; id < kExportColumns; ++id)
    if (order[id] >= 0 && std::find(sequence.begin(), sequence.end(), id) == sequence.end()) left.push_back(id);
  return left;
}

std::string ColumnValue(int id, const CBLITEM& item, const ItemList& items) {
  char buffer[32];
  switch (id) {
    case kColPhyLine:
      // Stored line numbers count from 0, so 0 is written as 1; the unsigned sum turns a stored -1
      // into 0.
      return Decimal(static_cast<std::uint32_t>(item.PhyLine + 1u));
    case kColLogLine:
      return Decimal(static_cast<std::uint32_t>(item.LogLine + 1u));
    case kColLevel:
      std::snprintf(buffer, sizeof buffer, "%02u", static_cast<unsigned>(item.Level));
      return buffer;
    case kColDescriptor:
      return Text(item.Descriptor);
    case kColTypeDef:
      return item.IsGroup != 0 ? "<struct>" : Text(item.TypeDef);
    case kColTypeSize:
      // Parentheses mark the size of a group: "(120Byte)" against "120Byte" for an elementary
      // item.
      if (item.IsGroup != 0) return "(" + Decimal(item.TypeSize) + "Byte)";
      return Decimal(item.TypeSize) + "Byte";
    case kColTypePos:
      return Decimal(item.TypePos) + "Byte";
    case kColStructLevel:
      return Decimal(item.StructLevel);
    case kColOccurs:
      // The stored occurrence counts from 0, so 2 is written as 3. It is widened before the
      // addition, which therefore cannot overflow 32 bits. Outside a repeating group the cell is
      // empty.
      return item.OccursGroup != 0 ? Decimal(static_cast<long long>(item.OccursIndex) + 1) : std::string();
    case kColOccursIndexed:
      return item.OccursGroup != 0 ? Text(item.OccursIndexed) : std::string();
    case kColRedefines:
      return item.HasRedefines != 0 ? Text(item.Redefines) : std::string();
    case kColRedefinesStruct:
      // The index is tested for a negative value before the cast, which would make it huge. A
      // redefinition whose target is not in the list leaves the cell empty.
      if (item.HasRedefines == 0 || item.RedefinedIndex < 0 ||
          static_cast<std::size_t>(item.RedefinedIndex) >= items.size())
        return {};
      return Text(items[static_cast<std::size_t>(item.RedefinedIndex)].Descriptor);
    case kColCompress:
      return Text(item.Compress);
    case kColValue:
      return Text(item.Value);
    case kColValueEx:
      return Text(item.ValueEx);
    case kColComment:
      return Text(item.Comment);
    // An unknown id gives an empty cell, so the columns after it keep their places.
    default:
      return {};
  }
}

}  // namespace rosk
