/*
 * Converts the choices for reading a data file to and from names, to and from the one-line text
 * kept in the settings, and into a trace line. SetEncoding replaces the sign, byte order and float
 * format with those of the character set, so a choice that differs has to be set after it, as
 * ParseDataFileFormat does. The sign and float lookups ignore letter case and give nullopt for an
 * unknown name.
 */
#include "datafile/data_file_format.h"

#include <charconv>
#include <cstdio>

#include "text/cp932.h"

namespace rosk {

namespace {

// kByteOrderBig: every binary item most significant byte first, as a host writes them.
constexpr int kHostByteOrder = 2;

// An order of -1 would come out as big-endian, so the caller resolves it with ByteOrderOr first.
const char* ByteOrderText(int order) {
  switch (order) {
    case 0:
      return "リトルエンディアン";
    case 1:
      return "COMP-5 はリトル、BINARY はビッグエンディアン";
    default:
      return "ビッグエンディアン";
  }
}

}  // namespace

const char* EncodingName(const DataFileFormat& format) {
  return format.Encoding != nullptr ? format.Encoding->name : host::kCp932Name;
}

bool SetEncoding(DataFileFormat& format, std::string_view name) {
  // CP932 is tested before the lookup because it is represented by a null Encoding, not by a page.
  if (cp932::EqualNoCase(name, host::kCp932Name)) {
    format.Encoding = nullptr;
    format.Sign = host::SignConvention::kAscii;
    format.ByteOrder = -1;
    format.Float = host::FloatFormat::kIeee;
    return true;
  }
  const host::HostCodePage* page = host::FindHostCodePage(name);
  if (page == nullptr) return false;
  format.Encoding = page;
  format.Sign = page->sign;
  // Data of open systems keeps the program's defaults for its numbers.
  format.ByteOrder = page->FromHost() ? kHostByteOrder : -1;
  format.Float = page->FromHost() ? host::FloatFormat::kHex : host::FloatFormat::kIeee;
  return true;
}

std::optional<host::SignConvention> FindSignConvention(std::string_view name) {
  if (cp932::EqualNoCase(name, "ascii")) return host::SignConvention::kAscii;
  if (cp932::EqualNoCase(name, "ebcdic")) return host::SignConvention::kEbcdic;
  return std::nullopt;
}

const char* SignConventionName(host::SignConvention sign) {
  return sign == host::SignConvention::kEbcdic ? "ebcdic" : "ascii";
}

std::optional<host::FloatFormat> FindFloatFormat(std::string_view name) {
  if (cp932::EqualNoCase(name, "ieee")) return host::FloatFormat::kIeee;
  if (cp932::EqualNoCase(name, "hex")) return host::FloatFormat::kHex;
  return std::nullopt;
}

const char* FloatFormatName(host::FloatFormat format) { return format == host::FloatFormat::kHex ? "hex" : "ieee"; }

std::string FormatText(const DataFileFormat& format) {
  // The order of the parts is the one ParseDataFileFormat indexes by. A byte order of -1 is
  // written as it is, so a format read back still follows the setting.
  std::string text = EncodingName(format);
  text += '|';
  text += RecordFormatName(format.Records);
  text += '|';
  text += SignConventionName(format.Sign);
  text += '|';
  text += std::to_string(format.ByteOrder);
  text += '|';
  text += FloatFormatName(format.Float);
  return text;
}

bool ParseDataFileFormat(std::string_view text, DataFileFormat& format) {
  std::string_view parts[5];
  std::size_t n = 0;
  for (;;) {
    const std::size_t bar = text.find('|');
    // Checked before storing, so a sixth part is refused instead of written past the array. Empty
    // text yields one empty part and fails the count below.
    if (n == 5) return false;
    parts[n++] = text.substr(0, bar);
    if (bar == std::string_view::npos) break;
    text.remove_prefix(bar + 1);
  }
  if (n != 4 && n != 5) return false;
  // Everything is gathered in a local, so `format` keeps its old value when any part is refused.
  DataFileFormat f;
  const std::optional<RecordFormat> records = FindRecordFormat(parts[1]);
  const std::optional<host::SignConvention> sign = FindSignConvention(parts[2]);
  int order = 0;
  // from_chars stops at the first character that is no digit, so `end` is compared as well: "2x"
  // parses as 2 but is refused.
  const auto [end, error] = std::from_chars(parts[3].data(), parts[3].data() + parts[3].size(), order);
  if (!SetEncoding(f, parts[0]) || !records || !sign || error != std::errc() ||
      end != parts[3].data() + parts[3].size() || order < -1 || order > 2)
    return false;
  // With four parts, f.Float remains what SetEncoding chose for the character set.
  if (n == 5) {
    const std::optional<host::FloatFormat> floats = FindFloatFormat(parts[4]);
    if (!floats) return false;
    f.Float = *floats;
  }
  // These come after SetEncoding, which would otherwise overwrite the remembered sign and byte
  // order.
  f.Records = *records;
  f.Sign = *sign;
  f.ByteOrder = order;
  format = f;
  return true;
}

std::string DescribeDataFileFormat(const DataFileFormat& format, int settingByteOrder) {
  char line[320];
  std::snprintf(line, sizeof line,
                "データファイルの形式: 文字コード %s / レコード形式 %s / 符号 %s / バイナリ %s / 浮動小数点 %s",
                EncodingName(format), RecordFormatName(format.Records),
                format.Sign == host::SignConvention::kEbcdic ? "EBCDIC" : "ASCII",
                ByteOrderText(format.ByteOrderOr(settingByteOrder)),
                format.Float == host::FloatFormat::kHex ? "IBM 16進" : "IEEE");
  return line;
}

}  // namespace rosk
