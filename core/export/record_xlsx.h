// Records of a data file as an Excel workbook: one column per elementary
// item under the names the CSV header has, one row per record, a new sheet
// every 1,048,575 records. Text stays text: alphanumeric items, unsigned
// whole numbers (keys, codes, dates: their leading zeros kept) and numbers of
// more than 15 digits are text cells; signed and decimal numbers are number
// cells shown with the picture's decimals. A value that cannot be read from
// the record has a red fill, one whose characters did not all convert (or
// that is longer than a cell holds, kept as far as it fits) a yellow one. Rows are streamed through deflate: memory stays small
// whatever the number of records.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "export/record_csv.h"
#include "export/record_stream.h"
#include "values/field_value.h"

namespace rosk {

// How an item's values go into cells, decided once from the item.
enum class XlsxCellKind : std::uint8_t {
  kText,
  kNumber,  // a decimal number of at most 15 digits
  kFloat,   // a floating-point item: a number cell of the value as rendered
};
struct XlsxCellPlan {
  XlsxCellKind kind = XlsxCellKind::kText;
  int decimals = 0;  // kNumber: shown with so many
};
XlsxCellPlan PlanXlsxCell(const CBLITEM& item);

struct DataXlsxRequest {
  std::uint64_t from = 1;  // records from .. to, 1-based, inclusive
  std::uint64_t to = UINT64_MAX;
  int jobs = 1;  // threads that render values: 1 or 2
  ValueSettings values;
  std::vector<std::string> names;  // per field, CP932; empty: the items' names
  std::string sheetName;           // CP932; the sheets after it are numbered
  // Limits of one sheet: rows under the heading, and bytes of its XML, which
  // must stay below the 4 GiB of a zip entry. Smaller in tests.
  std::uint64_t rowsPerSheet = 1048575;
  std::uint64_t bytesPerSheet = 0xF0000000u;
};

// Whether the fields fit in the columns of a sheet.
bool FitsXlsxColumns(std::span<const LayoutField> fields);
inline constexpr const char* kMsgTooManyColumns = "Excelのシートは16,384列までです";

// The workbook, streamed into `output`; `totals`, when given, gets what the
// values met. A layout wider than a sheet writes nothing (kWriteFailed).
StreamOutcome WriteDataXlsx(CDataFile& file, std::span<const LayoutField> fields, const DataXlsxRequest& request,
                            IExportOutput& output, IStreamProgress* progress = nullptr,
                            ValueNoteTotals* totals = nullptr);

}  // namespace rosk
