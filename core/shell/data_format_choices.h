// What the data file format dialog offers, without windows: the entries of
// its five lists, the format a selection stands for, what picking another
// character set does to the other lists, and the texts it and the status bar
// show.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "datafile/data_file_format.h"

namespace rosk::shell {

// Entries of the lists, CP932: character sets (cp932 first, then the host
// code pages), record formats, sign conventions, byte orders ("設定に従う"
// first, then the three BinaryByteOrder values), float formats (IEEE, then
// IBM hexadecimal).
std::vector<std::string> EncodingEntries();
std::vector<std::string> RecordFormatEntries();
std::vector<std::string> SignEntries();
std::vector<std::string> ByteOrderEntries();
std::vector<std::string> FloatEntries();

// The list positions of a format, and back.
struct DataFormatSelection {
  int encoding = 0;
  int records = 0;
  int sign = 0;
  int byteOrder = 0;
  int floatFormat = 0;
  bool operator==(const DataFormatSelection&) const = default;
};
DataFormatSelection SelectionOf(const DataFileFormat& format);
DataFileFormat FormatOf(const DataFormatSelection& selection);

// Another character set brings its own signs, byte order and float format.
DataFormatSelection WithEncoding(DataFormatSelection selection, int encoding);

// The dialog's line while it finds the records: "レコードを探しています... 42%".
std::string SearchProgressText(std::uint64_t done, std::uint64_t total);

// Status bar text of an open file's format: empty for a plain CP932 fixed
// file, else "ibm930 / rdw / EBCDIC", and the float format when it is not
// the character set's own ("cp932 / fixed / ASCII / HFP").
std::string FormatStatusText(const DataFileFormat& format);

}  // namespace rosk::shell
