// Field values of records written as text: CSV (RFC 4180), JSON, and the
// pieces the data commands share. Values are CP932 inside, UTF-8 out.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/cbl_records.h"
#include "layout/field_value.h"
#include "layout/value_notes.h"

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
// What a value's host text met, as JSON members after the value's others:
// ", \"textFlags\": [...], \"substitutes\": n, \"hostCodes\": [...]" (without
// blanks unless `spaced`); nothing when it met nothing.
void AppendValueNotes(const ValueNotes& notes, std::string& out, bool spaced);
// A record's RecordFlag bits as a JSON array of names.
void AppendRecordFlags(std::uint8_t flags, std::string& out);

// Output collected in one block and handed on in large writes. Writers ask
// for room, write there and commit what they wrote.
class OutBuffer {
 public:
  char* Room(std::size_t n) {
    if (capacity_ - size_ < n) Grow(n);
    return data_.get() + size_;
  }
  void Commit(const char* end) { size_ = static_cast<std::size_t>(end - data_.get()); }
  void Append(std::string_view s) {
    std::memcpy(Room(s.size()), s.data(), s.size());
    size_ += s.size();
  }
  std::string_view View() const { return {data_.get(), size_}; }
  std::size_t Size() const { return size_; }
  void Clear() { size_ = 0; }

 private:
  void Grow(std::size_t n);

  std::unique_ptr<char[]> data_;
  std::size_t size_ = 0;
  std::size_t capacity_ = 0;
};

// Writes records of one layout. Values are rendered into one fixed buffer;
// `out` is emptied by the caller, so a long run allocates nothing.
class RecordWriter {
 public:
  RecordWriter(const std::vector<LayoutField>& fields, const ValueSettings& settings);

  // The header names, one per field (CP932); without them the items' names.
  void SetColumnNames(std::vector<std::string> names) { names_ = std::move(names); }
  // The names of the fields, one CSV line.
  void CsvHeader(OutBuffer& out) const;
  // One CSV line of values.
  void CsvRecord(const unsigned char* record, std::uint32_t length, OutBuffer& out);
  // {"record":n,"items":[{"index":i,"Descriptor":"…","value":"…","ok":1},…]} and a newline.
  void JsonLine(std::uint64_t recordNo, const unsigned char* record, std::uint32_t length, OutBuffer& out);

  // The value of one field and the rendering's result.
  int Render(const CBLITEM& item, const unsigned char* record, std::uint32_t length) {
    const int ok = RenderFieldValue(&item, record, length, text_, settings_, &notes_);
    if (notes_.TextFlags != 0) totals_.Add(notes_);
    return ok;
  }
  const char* Text() const { return text_; }
  const ValueNotes& Notes() const { return notes_; }
  // What every value rendered so far met.
  const ValueNoteTotals& Totals() const { return totals_; }
  // Adds what another writer's values met (one that wrote part of the records).
  void AddTotals(const ValueNoteTotals& other) { totals_.Merge(other); }

 private:
  // The value of field i, by its plan; its length, and whether it needs no look.
  int RenderAt(std::size_t i, const unsigned char* record, std::uint32_t length, std::size_t& n, bool& plain) {
    const int ok = RenderPlannedValue(plans_[i], record, length, text_, settings_, &notes_, n, plain);
    if (notes_.TextFlags != 0) totals_.Add(notes_);
    return ok;
  }

  const std::vector<LayoutField>& fields_;
  ValueSettings settings_;
  std::vector<ValuePlan> plans_;
  std::vector<std::string> names_;
  ValueNotes notes_;
  ValueNoteTotals totals_;
  std::string utf8_;
  std::string line_;
  std::vector<std::string> jsonPrefixes_;  // per field, made on the first JSON line
  char text_[kValueTextSize] = {};
};

}  // namespace rosk::cli
