#include "value_output.h"

#include <array>
#include <cstring>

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

void AppendQuoted(std::string_view utf8, std::string& out) {
  out.push_back('"');
  for (char c : utf8) {
    if (c == '"') out.push_back('"');
    out.push_back(c);
  }
  out.push_back('"');
}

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
  if (seen & kQuote)
    AppendQuoted(utf8, out);
  else
    out.append(utf8);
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

void RecordWriter::CsvHeader(std::string& out) const {
  for (std::size_t i = 0; i < fields_.size(); ++i) {
    if (i != 0) out.push_back(',');
    std::string name;
    AppendUtf8(fields_[i].item->Descriptor, name);
    AppendCsvField(name, out);
  }
  out.append("\r\n");
}

void RecordWriter::CsvRecord(const unsigned char* record, std::uint32_t length, std::string& out) {
  for (std::size_t i = 0; i < fields_.size(); ++i) {
    if (i != 0) out.push_back(',');
    Render(*fields_[i].item, record, length);
    // One pass finds the length and what the text needs; most need nothing.
    unsigned seen = 0;
    std::size_t n = 0;
    for (; text_[n] != '\0'; ++n) seen |= kByteClass[static_cast<unsigned char>(text_[n])];
    std::string_view value(text_, n);
    if (seen & kHigh) {
      platform::Cp932ToUtf8(value, utf8_);
      value = utf8_;
    }
    if (seen & kQuote)
      AppendQuoted(value, out);
    else
      out.append(value);
  }
  out.append("\r\n");
}

void RecordWriter::JsonLine(std::uint64_t recordNo, const unsigned char* record, std::uint32_t length,
                            std::string& out) {
  out.append("{\"record\":");
  out.append(std::to_string(recordNo));
  out.append(",\"items\":[");
  for (std::size_t i = 0; i < fields_.size(); ++i) {
    const LayoutField& f = fields_[i];
    if (i != 0) out.push_back(',');
    const int ok = Render(*f.item, record, length);
    out.append("{\"index\":");
    out.append(std::to_string(f.index));
    out.append(",\"Descriptor\":");
    AppendJsonString(RenderedUtf8(f.item->Descriptor, utf8_), out);
    out.append(",\"value\":");
    AppendJsonString(RenderedUtf8(text_, utf8_), out);
    out.append(ok ? ",\"ok\":1}" : ",\"ok\":0}");
  }
  out.append("]}\n");
}

}  // namespace rosk::cli
