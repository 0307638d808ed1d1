/*
 * Turns record values, and what their rendering met, into JSON text. RecordWriter plans every
 * field once when constructed; for each record it then renders the values one by one into a shared
 * text buffer, escapes them into one line and passes the whole line to the caller's buffer. The
 * free functions append to a string the caller owns and do not empty it first. AppendJsonString
 * takes text that is UTF-8 already, because it escapes but does not convert.
 */
#include "value_output.h"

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

// Leaves the UTF-8 form of a rendered CP932 text in `utf8`.
std::string_view RenderedUtf8(const char* text, std::string& utf8) {
  // The view returned points into `text` or into `utf8`, so it must be used before either of them
  // changes.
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
  // One string per thread keeps its storage from call to call, and threads do not disturb each
  // other.
  thread_local std::string scratch;
  platform::Cp932ToUtf8(cp932, scratch);
  out.append(scratch);
}

void AppendJsonString(std::string_view utf8, std::string& out) {
  static constexpr char kHex[] = "0123456789abcdef";
  out.push_back('"');
  for (char c : utf8) {
    // Unsigned, because a UTF-8 byte of 0x80 or more may be negative as a char and would then pass
    // for a control character below 0x20.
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
  // TextFlags decides for all the members: while it is 0, neither substitutes, host codes nor
  // controls are written.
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
    if (i != 0) out.append(comma);
    AppendJsonString(CodeText(notes.Codes[i]), out);
  }
  out.push_back(']');
  // Unlike the members before it, this one is left out when its count is zero.
  if (notes.Controls != 0) {
    out.append(comma);
    out.append(spaced ? "\"controls\": " : "\"controls\":");
    out.append(std::to_string(notes.Controls));
  }
}

void AppendRecordFlags(std::uint8_t flags, std::string& out) {
  // The names stand in bit order: flags 5 has bits 0 and 2 set and gives ["short", "cut"], while 0
  // gives [].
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

RecordWriter::RecordWriter(const std::vector<LayoutField>& fields, const ValueSettings& settings)
    : fields_(fields), settings_(settings) {
  settings_.Output = host::OutputText::kUtf8;  // JSON is UTF-8
  plans_.reserve(fields.size());
  // Plans are made after the output text is settled, since they are made from settings_. plans_[i]
  // belongs to fields_[i], and fields_ is a reference, so the caller's list must outlive the
  // writer and stay as it is.
  for (const LayoutField& f : fields) plans_.push_back(PlanValue(*f.item, settings_));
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
    bool plain = false;
    const int ok = RenderPlannedValue(plans_[i], record, length, text_, settings_, &notes_, plain);
    // notes_ is reused for the next field, so what this value met is added to the totals now.
    if (notes_.TextFlags != 0) totals_.Add(notes_);
    line_.append(jsonPrefixes_[i]);
    AppendJsonString(text_.View(), line_);
    // A value whose rendering failed is still written with whatever text it left; ok tells the two
    // apart.
    line_.append(ok ? ",\"ok\":1" : ",\"ok\":0");
    AppendValueNotes(notes_, line_, false);
    line_.push_back('}');
  }
  line_.append("]}\n");
  out.Append(line_);
}

}  // namespace rosk::cli
