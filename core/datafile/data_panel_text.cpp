/*
 * Turns an open file's state and the layout list into the strings the panel draws, and a typed
 * number back into a record. The functions keep no state of their own. Records count from 0 inside
 * and from 1 on screen: RecordNumberText adds the one, ReadRecordNumber returns the number as
 * typed, and JumpTarget checks its range and takes the one away again.
 */
#include "datafile/data_panel_text.h"

#include <cstdio>
#include <cstring>

#include "datafile/data_file_format.h"
#include "layout/layout_model.h"
#include "text/cp932.h"

namespace rosk {

std::string_view FileNamePart(std::string_view path) {
  std::size_t start = 0;
  for (std::size_t i = 0; i < path.size(); ++i) {
    const auto c = static_cast<unsigned char>(path[i]);
    if (cp932::IsLeadByte(c)) {
      ++i;  // its second byte may be 0x5C, which is no separator
    } else if (c == '\\' || c == '/') {
      start = i + 1;
    }
  }
  return path.substr(start);
}

DataPanelHeader MakeDataPanelHeader(const CDataFile& file, std::optional<std::uint64_t> sizeOnDisk) {
  DataPanelHeader header;
  // strnlen stops at the array's size, so a name that fills FileName without a terminator is not
  // read past its end.
  header.name = std::string(FileNamePart(std::string_view(file.FileName, strnlen(file.FileName, sizeof file.FileName))));
  if (sizeOnDisk) {
    char text[32];
    std::snprintf(text, sizeof text, "%llu Byte", static_cast<unsigned long long>(*sizeOnDisk));
    header.size = text;
  } else {
    header.size = "-";
  }
  header.format = std::string(EncodingName(file.Format)) + " / " + RecordFormatName(file.Format.Records);
  return header;
}

std::string RecordNumberText(std::uint64_t currentRecord) {
  char text[24];
  std::snprintf(text, sizeof text, "%llu", static_cast<unsigned long long>(currentRecord + 1));
  return text;
}

std::string RecordCountText(std::uint64_t recordCount) {
  char text[32];
  std::snprintf(text, sizeof text, "/ %llu", static_cast<unsigned long long>(recordCount));
  return text;
}

std::string RecordLengthText(std::uint32_t recordLength) {
  char text[24];
  std::snprintf(text, sizeof text, "%lu Byte", static_cast<unsigned long>(recordLength));
  return text;
}

std::string RecordName(const LayoutListModel& model) {
  for (int row = 0; row < model.RowCount(); ++row) {
    const int node = model.NodeOfRow(row);
    // A row may stand for no node; such rows are passed over instead of ending the search.
    if (node < 0 || node >= model.NodeCount()) continue;
    const CBLITEM* item = model.Node(node).Item;
    if (item != nullptr && item->Level == 1) return item->Descriptor.c_str();
  }
  return "-";
}

std::uint64_t ReadRecordNumber(std::string_view text) {
  text = text.substr(0, kJumpTextMax);
  std::size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
  std::uint64_t n = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    const auto digit = static_cast<std::uint64_t>(text[i] - '0');
    // Tested before multiplying, because the product would wrap. With n = 1844674407370955161 a
    // digit 5 still fits and gives UINT64_MAX exactly, while a 6 makes the limit
    // 1844674407370955160 and saturates.
    if (n > (UINT64_MAX - digit) / 10) return UINT64_MAX;
    n = n * 10 + digit;
  }
  return n;
}

std::optional<std::uint64_t> JumpTarget(std::uint64_t number, std::uint64_t recordCount) {
  // Also turns away the 0 that ReadRecordNumber gives for text without digits; with no records
  // even 1 is out of range.
  if (number < 1 || number > recordCount) return std::nullopt;
  return number - 1;
}

}  // namespace rosk
