#include "value_output.h"

#include <array>
#include <cstdio>
#include <cstring>

#include "datafile/record_format.h"
#include "platform/platform.h"

namespace rosk::cli {

namespace {

bool IsAscii(std::string_view s) {
  for (char c : s)
    if (static_cast<unsigned char>(c) >= 0x80) return false;
  return true;
}

// What one pass over a value finds: bytes that CSV must quote, bytes that
// need converting. Trail bytes of CP932 start at 0x40, so every byte CSV
// cares about is the ASCII character it looks like.
enum : unsigned char { kPlain = 0, kQuote = 1, kHigh = 2 };

constexpr auto kByteClass = [] {
  std::array<unsigned char, 256> t{};
  t[','] = t['"'] = t['\r'] = t['\n'] = kQuote;
  for (int c = 0x80; c < 0x100; ++c) t[static_cast<std::size_t>(c)] = kHigh;
  return t;
}();

char* PutQuoted(std::string_view utf8, char* p) {
  *p++ = '"';
  for (char c : utf8) {
    if (c == '"') *p++ = '"';
    *p++ = c;
  }
  *p++ = '"';
  return p;
}

// The most one value can take in CSV: every CP932 byte three UTF-8 bytes,
// every one of them a doubled quote, the quotes around and the comma.
constexpr std::size_t kUtf8ValueMax = 3 * (kValueTextSize - 1);
constexpr std::size_t kCsvValueMax = 2 * kUtf8ValueMax + 3;

// Leaves the UTF-8 form of a rendered CP932 text in `utf8`.
std::string_view RenderedUtf8(const char* text, std::string& utf8) {
  std::string_view cp932(text);
  if (IsAscii(cp932)) return cp932;
  platform::Cp932ToUtf8(cp932, utf8);
  return utf8;
}

}  // namespace

void AppendUtf8(std::string_view cp932, std::string& out) {
  if (IsAscii(cp932)) {
    out.append(cp932);
    return;
  }
  thread_local std::string scratch;
  platform::Cp932ToUtf8(cp932, scratch);
  out.append(scratch);
}

void AppendCsvField(std::string_view utf8, std::string& out) {
  unsigned seen = 0;
  for (char c : utf8) seen |= kByteClass[static_cast<unsigned char>(c)];
  if (seen & kQuote) {
    std::string quoted(2 * utf8.size() + 2, '\0');
    quoted.resize(static_cast<std::size_t>(PutQuoted(utf8, quoted.data()) - quoted.data()));
    out.append(quoted);
  } else {
    out.append(utf8);
  }
}

void AppendJsonString(std::string_view utf8, std::string& out) {
  static constexpr char kHex[] = "0123456789abcdef";
  out.push_back('"');
  for (char c : utf8) {
    const auto u = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      out.push_back('\\');
      out.push_back(c);
    } else if (c == '\n') {
      out.append("\\n");
    } else if (c == '\r') {
      out.append("\\r");
    } else if (c == '\t') {
      out.append("\\t");
    } else if (u < 0x20) {
      out.append("\\u00");
      out.push_back(kHex[u >> 4]);
      out.push_back(kHex[u & 0x0F]);
    } else {
      out.push_back(c);
    }
  }
  out.push_back('"');
}

void AppendValueNotes(const ValueNotes& notes, std::string& out, bool spaced) {
  if (notes.TextFlags == 0) return;
  const char* comma = spaced ? ", " : ",";
  out.append(comma);
  out.append(spaced ? "\"textFlags\": [" : "\"textFlags\":[");
  bool first = true;
  for (int bit = 0; bit < kTextFlagCount; ++bit) {
    if (!(notes.TextFlags & (1u << bit))) continue;
    if (!first) out.append(comma);
    AppendJsonString(TextFlagName(bit), out);
    first = false;
  }
  out.append("]");
  out.append(comma);
  out.append(spaced ? "\"substitutes\": " : "\"substitutes\":");
  out.append(std::to_string(notes.Substitutes));
  out.append(comma);
  out.append(spaced ? "\"hostCodes\": [" : "\"hostCodes\":[");
  for (std::uint8_t i = 0; i < notes.CodeCount; ++i) {
    char code[8];
    std::snprintf(code, sizeof code, notes.Codes[i] > 0xFF ? "%04X" : "%02X", notes.Codes[i]);
    if (i != 0) out.append(comma);
    AppendJsonString(code, out);
  }
  out.push_back(']');
}

void AppendRecordFlags(std::uint8_t flags, std::string& out) {
  static constexpr const char* kNames[kRecordFlagCount] = {"short", "long", "cut", "badBlock", "segment"};
  out.push_back('[');
  bool first = true;
  for (int bit = 0; bit < kRecordFlagCount; ++bit) {
    if (!(flags & (1u << bit))) continue;
    if (!first) out.append(", ");
    AppendJsonString(kNames[bit], out);
    first = false;
  }
  out.push_back(']');
}

void OutBuffer::Grow(std::size_t n) {
  std::size_t capacity = capacity_ == 0 ? std::size_t{1} << 16 : 2 * capacity_;
  while (capacity - size_ < n) capacity *= 2;
  auto data = std::make_unique<char[]>(capacity);
  if (size_ != 0) std::memcpy(data.get(), data_.get(), size_);
  data_ = std::move(data);
  capacity_ = capacity;
}

RecordWriter::RecordWriter(const std::vector<LayoutField>& fields, const ValueSettings& settings)
    : fields_(fields), settings_(settings) {
  plans_.reserve(fields.size());
  for (const LayoutField& f : fields) plans_.push_back(PlanValue(*f.item, settings_));
}

void RecordWriter::CsvHeader(OutBuffer& out) const {
  std::string line;
  for (std::size_t i = 0; i < fields_.size(); ++i) {
    if (i != 0) line.push_back(',');
    std::string name;
    AppendUtf8(i < names_.size() ? std::string_view(names_[i]) : std::string_view(fields_[i].item->Descriptor), name);
    AppendCsvField(name, line);
  }
  line.append("\r\n");
  out.Append(line);
}

void RecordWriter::CsvRecord(const unsigned char* record, std::uint32_t length, OutBuffer& out) {
  char* p = out.Room(2);
  for (std::size_t i = 0; i < fields_.size(); ++i) {
    // Room for the worst a value can take (and the line end), asked per
    // value: a layout of a million items needs no more than one of them.
    out.Commit(p);
    p = out.Room(kCsvValueMax + 2);
    if (i != 0) *p++ = ',';
    std::size_t n;
    bool plain;
    RenderAt(i, record, length, n, plain);
    if (plain) {
      // Numbers need no quotes and no conversion.
      std::memcpy(p, text_, n);
      p += n;
      continue;
    }
    unsigned seen = 0;
    for (std::size_t k = 0; k < n; ++k) seen |= kByteClass[static_cast<unsigned char>(text_[k])];
    std::string_view value(text_, n);
    if (seen & kHigh) {
      platform::Cp932ToUtf8(value, utf8_);
      value = std::string_view(utf8_).substr(0, kUtf8ValueMax);
    }
    if (seen & kQuote) {
      p = PutQuoted(value, p);
    } else {
      std::memcpy(p, value.data(), value.size());
      p += value.size();
    }
  }
  *p++ = '\r';
  *p++ = '\n';
  out.Commit(p);
}

void RecordWriter::JsonLine(std::uint64_t recordNo, const unsigned char* record, std::uint32_t length,
                            OutBuffer& out) {
  line_.assign("{\"record\":");
  line_.append(std::to_string(recordNo));
  line_.append(",\"items\":[");
  if (jsonPrefixes_.size() != fields_.size()) {
    // What comes before each value never changes: made once.
    jsonPrefixes_.clear();
    for (std::size_t i = 0; i < fields_.size(); ++i) {
      std::string prefix = i == 0 ? "{\"index\":" : ",{\"index\":";
      prefix += std::to_string(fields_[i].index) + ",\"Descriptor\":";
      AppendJsonString(RenderedUtf8(fields_[i].item->Descriptor, utf8_), prefix);
      prefix += ",\"value\":";
      jsonPrefixes_.push_back(std::move(prefix));
    }
  }
  for (std::size_t i = 0; i < fields_.size(); ++i) {
    std::size_t n;
    bool plain;
    const int ok = RenderAt(i, record, length, n, plain);
    line_.append(jsonPrefixes_[i]);
    AppendJsonString(RenderedUtf8(text_, utf8_), line_);
    line_.append(ok ? ",\"ok\":1" : ",\"ok\":0");
    AppendValueNotes(notes_, line_, false);
    line_.push_back('}');
  }
  line_.append("]}\n");
  out.Append(line_);
}

}  // namespace rosk::cli
