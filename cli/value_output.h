// Field values of records written as text: CSV (RFC 4180), JSON, and the
// pieces the data commands share. Values are CP932 inside, UTF-8 out.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/cbl_records.h"
#include "layout/field_value.h"

namespace rosk::cli {

// One item of the layout with its position in the item list.
struct LayoutField {
  int index;
  const CBLITEM* item;
};

// Appends CP932 text converted to UTF-8.
void AppendUtf8(std::string_view cp932, std::string& out);
// Quoted only when it holds a comma, a quote, CR or LF; quotes doubled.
void AppendCsvField(std::string_view utf8, std::string& out);
// A JSON string literal, quotes included.
void AppendJsonString(std::string_view utf8, std::string& out);

// Writes records of one layout. Values are rendered into one fixed buffer;
// `out` grows and is emptied by the caller, so a long run allocates nothing.
class RecordWriter {
 public:
  RecordWriter(const std::vector<LayoutField>& fields, const ValueSettings& settings)
      : fields_(fields), settings_(settings) {}

  // The names of the fields, one CSV line.
  void CsvHeader(std::string& out) const;
  // One CSV line of values.
  void CsvRecord(const unsigned char* record, std::uint32_t length, std::string& out);
  // {"record":n,"items":[{"index":i,"Descriptor":"…","value":"…","ok":1},…]} and a newline.
  void JsonLine(std::uint64_t recordNo, const unsigned char* record, std::uint32_t length, std::string& out);

  // The value of one field and the rendering's result.
  int Render(const CBLITEM& item, const unsigned char* record, std::uint32_t length) {
    return RenderFieldValue(&item, record, length, text_, settings_);
  }
  const char* Text() const { return text_; }

 private:
  const std::vector<LayoutField>& fields_;
  ValueSettings settings_;
  std::string utf8_;
  char text_[kValueTextSize] = {};
};

}  // namespace rosk::cli
