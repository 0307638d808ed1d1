// How one data file's bytes are read: its character set, record format, zoned
// sign convention, binary byte order and float format. CP932, fixed records,
// ASCII signs, the BinaryByteOrder setting and IEEE floats are the defaults; a
// host character set brings EBCDIC signs (or its own), big-endian binary and
// IBM hexadecimal floats with it unless told otherwise.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "datafile/record_format.h"
#include "text/host_code_page.h"

namespace rosk {

struct DataFileFormat {
  const host::HostCodePage* Encoding = nullptr;  // nullptr: CP932, the program's own text
  RecordFormat Records = RecordFormat::kFixed;
  host::SignConvention Sign = host::SignConvention::kAscii;
  int ByteOrder = -1;  // a BinaryByteOrder value; -1: the setting's
  host::FloatFormat Float = host::FloatFormat::kIeee;

  bool operator==(const DataFileFormat&) const = default;
  // CP932 text, fixed records, ASCII signs, IEEE floats: what every file was
  // read as before these choices existed (the byte order was a setting already).
  bool IsPlain() const {
    return Encoding == nullptr && Records == RecordFormat::kFixed && Sign == host::SignConvention::kAscii &&
           Float == host::FloatFormat::kIeee;
  }
  bool IsVariable() const { return Records != RecordFormat::kFixed; }
  // The byte order to read binary items with, given the setting's.
  int ByteOrderOr(int setting) const { return ByteOrder >= 0 ? ByteOrder : setting; }
  // The blank a short line is padded with.
  unsigned char Blank() const { return Encoding != nullptr ? Encoding->space : ' '; }
};

// The character set's name: "cp932" or a host code page's.
const char* EncodingName(const DataFileFormat& format);
// Sets the character set by name (cp932 or a host code page, any letter
// case) with the sign convention, byte order and float format that go with
// it. False for an unknown name, with the format unchanged.
bool SetEncoding(DataFileFormat& format, std::string_view name);

std::optional<host::SignConvention> FindSignConvention(std::string_view name);  // "ascii", "ebcdic"
const char* SignConventionName(host::SignConvention sign);

std::optional<host::FloatFormat> FindFloatFormat(std::string_view name);  // "ieee", "hex"
const char* FloatFormatName(host::FloatFormat format);

// "name|records|sign|byte order|float", as the settings keep a remembered
// choice; ParseDataFileFormat reads it back (false for anything it does not
// know). A choice remembered before floats were asked has four parts: its
// floats are the character set's.
std::string FormatText(const DataFileFormat& format);
bool ParseDataFileFormat(std::string_view text, DataFileFormat& format);

// One trace line naming every choice, CP932.
std::string DescribeDataFileFormat(const DataFileFormat& format, int settingByteOrder);

}  // namespace rosk
