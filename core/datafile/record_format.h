// How a data file is cut into records: fixed lengths, lines, or length
// words in front of each record (IBM's record descriptor words, with or
// without block descriptor words, and GnuCOBOL's variable sequential forms).
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace rosk {

enum class RecordFormat : std::uint8_t {
  kFixed,    // records of the layout's length, back to back
  kLine,     // line sequential: LF or CR LF ends a record
  kRdw,      // IBM variable: a 4-byte RDW, big-endian length including the RDW
  kRdwLe,    // the same with the length little-endian, as some transfers write it
  kBdw,      // IBM variable blocked: blocks with a BDW, holding RDW records
  kVarseq0,  // GnuCOBOL variable sequential (COB_VARSEQ_FORMAT 0-3): the
  kVarseq1,  // length word counts the data only; 0 is two big-endian bytes and
  kVarseq2,  // two zero bytes, 1 four big-endian bytes, 2 four little-endian
  kVarseq3,  // bytes, 3 two big-endian bytes
};

// The length word in front of a record.
struct LengthWord {
  std::uint8_t headerSize;   // bytes before the data
  std::uint8_t lengthSize;   // bytes of the length, at the start of the header
  bool bigEndian;
  bool countsHeader;         // the length includes the header itself
  bool segmentBytes;         // bytes 2-3 of the header: zero unless a spanned record's segment
};

struct RecordFormatInfo {
  RecordFormat format;
  const char* name;   // as the user names it: "rdw-le"
  const char* title;  // one line for lists and help
};

std::span<const RecordFormatInfo> RecordFormats();
std::optional<RecordFormat> FindRecordFormat(std::string_view name);  // letter case ignored
const char* RecordFormatName(RecordFormat format);

// The length word of a format that has one (bdw: the RDW of its records).
std::optional<LengthWord> LengthWordOf(RecordFormat format);

// Problems with one record, as flags on it.
enum RecordFlag : std::uint8_t {
  kRecordShort = 0x01,     // fewer bytes than the layout: the fields past its end are absent
  kRecordLong = 0x02,      // more bytes than the layout: the rest is not shown
  kRecordCut = 0x04,       // its length word promised more bytes than the file holds
  kRecordBadBlock = 0x08,  // its block's length disagrees with the records in it
  kRecordSegment = 0x10,   // a segment of a spanned record (segment bytes of the RDW set)
};
inline constexpr int kRecordFlagCount = 5;

}  // namespace rosk
