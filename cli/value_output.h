// Field values of records written as JSON, and the pieces the data commands
// share. Values are rendered straight into the text the command writes
// (UTF-8, or CP932 where asked); CSV is core's (export/record_csv.h), which
// the program's data export writes too.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/cbl_records.h"
#include "export/out_buffer.h"
#include "export/record_csv.h"
#include "export/record_stream.h"
#include "util/text_buffer.h"
#include "values/field_value.h"
#include "values/value_notes.h"

namespace rosk::cli {

// Appends CP932 text converted to UTF-8.
void AppendUtf8(std::string_view cp932, std::string& out);
// A JSON string literal, quotes included.
void AppendJsonString(std::string_view utf8, std::string& out);
// What a value's host text met, as JSON members after the value's others:
// ", \"textFlags\": [...], \"substitutes\": n, \"hostCodes\": [...]" (without
// blanks unless `spaced`); nothing when it met nothing.
void AppendValueNotes(const ValueNotes& notes, std::string& out, bool spaced);
// A record's RecordFlag bits as a JSON array of names.
void AppendRecordFlags(std::uint8_t flags, std::string& out);

// Writes records of one layout as JSON, so in UTF-8 whatever the settings say.
// Values are rendered into one reused buffer; `out` is emptied by the
// caller, so a long run allocates nothing once the buffers have grown.
class RecordWriter : public IRecordRows {
 public:
  RecordWriter(const std::vector<LayoutField>& fields, const ValueSettings& settings);

  // {"record":n,"items":[{"index":i,"Descriptor":"…","value":"…","ok":1},…]} and a newline.
  void JsonLine(std::uint64_t recordNo, const unsigned char* record, std::uint32_t length, OutBuffer& out);
  void Row(std::uint64_t number, const unsigned char* record, std::uint32_t length, OutBuffer& out) override {
    JsonLine(number, record, length, out);
  }

  // The value of one field and the rendering's result.
  int Render(const CBLITEM& item, const unsigned char* record, std::uint32_t length) {
    const int ok = RenderFieldValue(&item, record, length, text_, settings_, &notes_);
    if (notes_.TextFlags != 0) totals_.Add(notes_);
    return ok;
  }
  std::string_view Text() const { return text_.View(); }
  const ValueNotes& Notes() const { return notes_; }
  // What every value rendered so far met.
  const ValueNoteTotals& Totals() const { return totals_; }

 private:
  const std::vector<LayoutField>& fields_;
  ValueSettings settings_;
  std::vector<ValuePlan> plans_;  // per field
  ValueNotes notes_;
  ValueNoteTotals totals_;
  std::string utf8_;
  std::string line_;
  std::vector<std::string> jsonPrefixes_;  // per field, made on the first JSON line
  TextBuffer text_;
};

}  // namespace rosk::cli
