#include "value_output.h"

#include <cstring>

#include "platform/platform.h"

namespace rosk::cli {

namespace {

bool IsAscii(std::string_view s) {
  for (char c : s)
    if (static_cast<unsigned char>(c) >= 0x80) return false;
  return true;
}

// Renders into `text` and leaves its UTF-8 form in `utf8`.
void RenderedUtf8(const char* text, std::string& utf8) {
  std::string_view cp932(text);
  if (IsAscii(cp932)) {
    utf8.assign(cp932);
  } else {
    platform::Cp932ToUtf8(cp932, utf8);
  }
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
  if (utf8.find_first_of(",\"\r\n") == std::string_view::npos) {
    out.append(utf8);
    return;
  }
  out.push_back('"');
  for (char c : utf8) {
    if (c == '"') out.push_back('"');
    out.push_back(c);
  }
  out.push_back('"');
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
    RenderedUtf8(text_, utf8_);
    AppendCsvField(utf8_, out);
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
    RenderedUtf8(f.item->Descriptor, utf8_);
    AppendJsonString(utf8_, out);
    out.append(",\"value\":");
    RenderedUtf8(text_, utf8_);
    AppendJsonString(utf8_, out);
    out.append(ok ? ",\"ok\":1}" : ",\"ok\":0}");
  }
  out.append("]}\n");
}

}  // namespace rosk::cli
