// What the data panel says: the header band over the open file, the record
// number, count, length and name, and the number typed into its jump box.
// Texts are CP932.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "datafile/data_file.h"

namespace rosk {

class LayoutListModel;

// The header band: the file's name and, after it, what it holds. This is
// the one place that makes the header's texts.
struct DataPanelHeader {
  std::string name;    // the file name without its folder
  std::string size;    // "%llu Byte" of the size on disk now, or "-" when it cannot be read
  std::string format;  // what the file is read as: "cp932 / fixed", "ibm930 / rdw"
  // What follows the name in the band.
  std::string Detail() const { return size + "   " + format; }
};
DataPanelHeader MakeDataPanelHeader(const CDataFile& file, std::optional<std::uint64_t> sizeOnDisk);

// The part of a path after its last folder separator ('\' or '/', never the
// second byte of a double-byte character); the whole path without one.
std::string_view FileNamePart(std::string_view path);

std::string RecordNumberText(std::uint64_t currentRecord);  // 1-based
std::string RecordCountText(std::uint64_t recordCount);     // "/ count"
std::string RecordLengthText(std::uint32_t recordLength);   // "n Byte"

// The name of the record: the item of the first row of the layout list at
// level 1, or "-" when there is none.
std::string RecordName(const LayoutListModel& model);

// The record number typed into the jump box: the decimal digits at its start
// (after blanks), at most the first 31 characters, read saturating, so a
// number too large for 64 bits stays too large. 0 when there are none.
std::uint64_t ReadRecordNumber(std::string_view text);
inline constexpr std::size_t kJumpTextMax = 31;

// The 0-based record for a 1-based number, or none when the file has no such
// record.
std::optional<std::uint64_t> JumpTarget(std::uint64_t number, std::uint64_t recordCount);

}  // namespace rosk
