// A small streaming JSON writer: enough for the command line's objects.
#pragma once

#include <cstdint>
#include <ostream>
#include <string_view>

namespace rosk::cli {

class JsonWriter {
 public:
  explicit JsonWriter(std::ostream& out) : out_(out) {}

  JsonWriter& BeginObject() { return Open('{'); }
  JsonWriter& EndObject() { return Close('}'); }
  JsonWriter& BeginArray() { return Open('['); }
  JsonWriter& EndArray() { return Close(']'); }
  JsonWriter& Key(std::string_view key);
  JsonWriter& String(std::string_view utf8);
  JsonWriter& Number(std::int64_t value);
  JsonWriter& Number(std::uint64_t value);
  JsonWriter& Number(int value) { return Number(static_cast<std::int64_t>(value)); }
  JsonWriter& Number(unsigned value) { return Number(static_cast<std::uint64_t>(value)); }
  JsonWriter& Double(double value);
  JsonWriter& Bool(bool value);

  // Writes `key` and a UTF-8 string value made from CP932 text.
  JsonWriter& Text(std::string_view key, std::string_view cp932);

 private:
  JsonWriter& Open(char c);
  JsonWriter& Close(char c);
  void Separate();

  std::ostream& out_;
  bool first_ = true;
  bool afterKey_ = false;
};

}  // namespace rosk::cli
