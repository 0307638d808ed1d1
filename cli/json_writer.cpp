/*
 * Streams JSON straight to the output, keeping only two flags between calls. Each value or opening
 * bracket passes through Separate, which decides whether a comma is due. Nothing checks nesting,
 * so callers must pair brackets and give every key its value.
 */
#include "json_writer.h"

#include <charconv>
#include <cmath>

#include "cli.h"

namespace rosk::cli {

void JsonWriter::Separate() {
  // The value right after a key takes no comma: Key("a") then Number(1) gives "a":1, and the flag
  // is spent.
  if (afterKey_) {
    afterKey_ = false;
    return;
  }
  if (!first_) out_ << ',';
  first_ = false;
}

JsonWriter& JsonWriter::Open(char c) {
  Separate();
  out_ << c;
  first_ = true;
  return *this;
}

JsonWriter& JsonWriter::Close(char c) {
  out_ << c;
  // The enclosing container now holds at least this one, so no stack of flags is needed.
  first_ = false;
  return *this;
}

JsonWriter& JsonWriter::Key(std::string_view key) {
  String(key);
  out_ << ':';
  afterKey_ = true;
  return *this;
}

JsonWriter& JsonWriter::String(std::string_view utf8) {
  Separate();
  out_ << '"';
  for (unsigned char c : utf8) {
    switch (c) {
      case '"': out_ << "\\\""; break;
      case '\\': out_ << "\\\\"; break;
      case '\n': out_ << "\\n"; break;
      case '\r': out_ << "\\r"; break;
      case '\t': out_ << "\\t"; break;
      default:
        if (c < 0x20) {
          static const char hex[] = "0123456789abcdef";
          out_ << "\\u00" << hex[c >> 4] << hex[c & 15];
        } else {
          // Bytes from 0x80 up pass unchanged, so the input must already be UTF-8.
          out_ << static_cast<char>(c);
        }
    }
  }
  out_ << '"';
  return *this;
}

JsonWriter& JsonWriter::Number(std::int64_t value) {
  Separate();
  out_ << value;
  return *this;
}

JsonWriter& JsonWriter::Number(std::uint64_t value) {
  Separate();
  out_ << value;
  return *this;
}

JsonWriter& JsonWriter::Double(double value) {
  Separate();
  // JSON has no spelling for NaN or infinity.
  if (!std::isfinite(value)) {
    out_ << "null";
    return *this;
  }
  char buffer[64];
  auto r = std::to_chars(buffer, buffer + sizeof buffer, value);
  out_.write(buffer, r.ptr - buffer);
  return *this;
}

JsonWriter& JsonWriter::Bool(bool value) {
  Separate();
  out_ << (value ? "true" : "false");
  return *this;
}

JsonWriter& JsonWriter::Text(std::string_view key, std::string_view cp932) {
  Key(key);
  return String(Utf8(cp932));
}

}  // namespace rosk::cli
