// Records of a data file as CSV: one column per elementary item, a header of
// their names, one line of values per record. RFC 4180: a field holding a
// comma, a double quote, CR or LF is quoted with its quotes doubled; lines
// end with CR LF. Values are written as the field holds them, control
// characters included: in CP932 (what CP932 lacks as the substitute,
// counted) or in UTF-8 (every character as it is). The program's data export
// writes either; `rosk dump --csv` writes UTF-8 unless told otherwise.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/cbl_records.h"
#include "engine/parser_cbl.h"
#include "export/out_buffer.h"
#include "export/record_stream.h"
#include "util/text_buffer.h"
#include "values/field_value.h"
#include "values/value_notes.h"

namespace rosk {

// One item of the layout with its position in the item list.
struct LayoutField {
  int index;
  const CBLITEM* item;
};

// The items that hold a value (no groups), in list order: the columns.
std::vector<LayoutField> ElementaryFields(const ItemList& items);

enum class CsvText { kCp932, kUtf8 };

// Quoted only when it holds a comma, a quote, CR or LF; quotes doubled.
void AppendCsvField(std::string_view text, std::string& out);

// Writes lines of one layout. Values are rendered into one reused buffer and
// `out` is emptied by the caller, so a long run allocates nothing once the
// buffers have grown to the longest value. The settings' text is the one
// `text` names.
class CsvRecordWriter : public IRecordRows {
 public:
  CsvRecordWriter(std::span<const LayoutField> fields, const ValueSettings& settings, CsvText text);

  // The header names, one per field (CP932); without them the items' names.
  void SetColumnNames(std::vector<std::string> names) { names_ = std::move(names); }
  // The names of the fields, one line.
  void Header(OutBuffer& out) const;
  // One line of values.
  void Record(const unsigned char* record, std::uint32_t length, OutBuffer& out);
  void Row(std::uint64_t, const unsigned char* record, std::uint32_t length, OutBuffer& out) override {
    Record(record, length, out);
  }
  // What every value written so far met (host text).
  const ValueNoteTotals& Totals() const { return totals_; }

 private:
  std::span<const LayoutField> fields_;
  ValueSettings settings_;
  std::vector<ValuePlan> plans_;  // per field
  CsvText text_;
  std::vector<std::string> names_;
  ValueNotes notes_;
  ValueNoteTotals totals_;
  TextBuffer value_;
};

// What a data CSV holds: records from .. to (1-based, inclusive), or slice
// `shard` of `shards` of them, with or without the header, under which names;
// rendered on one thread or two (the same bytes either way).
struct DataCsvRequest {
  std::uint64_t from = 1;
  std::uint64_t to = UINT64_MAX;
  std::uint64_t shard = 0;
  std::uint64_t shards = 1;
  int jobs = 1;
  bool header = true;
  CsvText text = CsvText::kCp932;
  ValueSettings values;
  std::vector<std::string> names;  // per field; empty: the items' names
};

// The header and the records, streamed into `output`; `totals`, when given,
// gets what the values met.
StreamOutcome WriteDataCsv(CDataFile& file, std::span<const LayoutField> fields, const DataCsvRequest& request,
                           IExportOutput& output, IStreamProgress* progress = nullptr,
                           ValueNoteTotals* totals = nullptr);

}  // namespace rosk
