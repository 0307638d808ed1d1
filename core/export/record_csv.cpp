#include "export/record_csv.h"

#include <array>
#include <cstring>

#include "engine/levels.h"
#include "platform/platform.h"

namespace rosk {

namespace {

// What one pass over a text finds: bytes that CSV must quote, bytes that
// UTF-8 output must convert. Trail bytes of CP932 start at 0x40 (and UTF-8
// has none below 0x80), so every byte CSV cares about is the ASCII character
// it looks like.
enum : unsigned char { kPlain = 0, kQuote = 1, kHigh = 2 };

constexpr auto kByteClass = [] {
  std::array<unsigned char, 256> t{};
  t[','] = t['"'] = t['\r'] = t['\n'] = kQuote;
  for (int c = 0x80; c < 0x100; ++c) t[static_cast<std::size_t>(c)] = kHigh;
  return t;
}();

char* PutQuoted(std::string_view text, char* p) {
  *p++ = '"';
  for (char c : text) {
    if (c == '"') *p++ = '"';
    *p++ = c;
  }
  *p++ = '"';
  return p;
}

unsigned ClassOf(std::string_view text) {
  unsigned seen = 0;
  for (char c : text) seen |= kByteClass[static_cast<unsigned char>(c)];
  return seen;
}

}  // namespace

std::vector<LayoutField> ElementaryFields(const ItemList& items) {
  std::vector<LayoutField> fields;
  // Condition names, renames and constants hold no bytes of the record.
  for (std::size_t i = 0; i < items.size(); ++i)
    if (!items[i].IsGroup && !HoldsNoStorage(items[i].Level)) fields.push_back({static_cast<int>(i), &items[i]});
  return fields;
}

void AppendCsvField(std::string_view text, std::string& out) {
  if (ClassOf(text) & kQuote) {
    std::string quoted(2 * text.size() + 2, '\0');
    quoted.resize(static_cast<std::size_t>(PutQuoted(text, quoted.data()) - quoted.data()));
    out.append(quoted);
  } else {
    out.append(text);
  }
}

CsvRecordWriter::CsvRecordWriter(std::span<const LayoutField> fields, const ValueSettings& settings, CsvText text)
    : fields_(fields), settings_(settings), text_(text) {
  settings_.Output = text == CsvText::kUtf8 ? host::OutputText::kUtf8 : host::OutputText::kCp932;
  plans_.reserve(fields.size());
  for (const LayoutField& f : fields) plans_.push_back(PlanValue(*f.item, settings_));
}

void CsvRecordWriter::Header(OutBuffer& out) const {
  std::string line;
  std::string utf8;
  for (std::size_t i = 0; i < fields_.size(); ++i) {
    if (i != 0) line.push_back(',');
    const char* name = fields_[i].item->Descriptor;
    std::string_view text = i < names_.size() ? std::string_view(names_[i])
                                              : std::string_view(name, strnlen(name, sizeof fields_[i].item->Descriptor));
    if (text_ == CsvText::kUtf8 && (ClassOf(text) & kHigh)) {
      platform::Cp932ToUtf8(text, utf8);
      text = utf8;
    }
    AppendCsvField(text, line);
  }
  line.append("\r\n");
  out.Append(line);
}

void CsvRecordWriter::Record(const unsigned char* record, std::uint32_t length, OutBuffer& out) {
  char* p = out.Room(2);
  for (std::size_t i = 0; i < fields_.size(); ++i) {
    bool plain = false;
    RenderPlannedValue(plans_[i], record, length, value_, settings_, &notes_, plain);
    if (notes_.TextFlags != 0) totals_.Add(notes_);
    const std::size_t n = value_.Size();
    // Room for the worst the value can take (every byte a doubled quote, the
    // quotes around, the comma) and the line end, asked per value.
    out.Commit(p);
    p = out.Room(2 * n + 5);
    if (i != 0) *p++ = ',';
    if (plain) {
      // Numbers need no quotes and no conversion.
      std::memcpy(p, value_.Data(), n);
      p += n;
      continue;
    }
    const std::string_view value = value_.View();
    if (ClassOf(value) & kQuote) {
      p = PutQuoted(value, p);
    } else {
      std::memcpy(p, value.data(), n);
      p += n;
    }
  }
  *p++ = '\r';
  *p++ = '\n';
  out.Commit(p);
}

StreamOutcome WriteDataCsv(CDataFile& file, std::span<const LayoutField> fields, const DataCsvRequest& request,
                           IExportOutput& output, IStreamProgress* progress, ValueNoteTotals* totals) {
  CsvRecordWriter writer(fields, request.values, request.text);
  writer.SetColumnNames(request.names);
  OutBuffer out;
  // Only the first slice carries the header: the slices join to the whole.
  if (request.header && request.shard == 0) writer.Header(out);
  CsvRecordWriter second(fields, request.values, request.text);
  const StreamRange range = ShardOf(file, request.from, request.to, request.shard, request.shards);
  const StreamOutcome outcome =
      StreamRecords(file, range, writer, request.jobs > 1 ? &second : nullptr, out, output, progress);
  if (totals != nullptr) {
    *totals = writer.Totals();
    totals->Merge(second.Totals());
  }
  return outcome;
}

}  // namespace rosk
