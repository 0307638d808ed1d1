/*
 * Holds the names of the record formats in one table and the layout of their length words in a
 * switch. Listing, lookup by name and lookup by format all read the same table, so the name a user
 * may type is the name shown back. A new format needs a row in the table and, if it has a length
 * word, a case in LengthWordOf.
 */
#include "datafile/record_format.h"

#include "text/cp932.h"

namespace rosk {

namespace {

constexpr RecordFormatInfo kFormats[] = {
    {RecordFormat::kFixed, "fixed", "fixed-length records of the layout's length"},
    {RecordFormat::kLine, "line", "line sequential: LF or CR LF ends each record"},
    {RecordFormat::kRdw, "rdw", "IBM variable: 4-byte RDW, big-endian length including the RDW"},
    {RecordFormat::kRdwLe, "rdw-le", "RDW with a little-endian length"},
    {RecordFormat::kBdw, "bdw", "IBM variable blocked: BDW blocks of RDW records"},
    {RecordFormat::kVarseq0, "varseq0", "GnuCOBOL variable: 2-byte big-endian data length, 2 zero bytes"},
    {RecordFormat::kVarseq1, "varseq1", "GnuCOBOL variable: 4-byte big-endian data length"},
    {RecordFormat::kVarseq2, "varseq2", "GnuCOBOL variable: 4-byte little-endian data length"},
    {RecordFormat::kVarseq3, "varseq3", "GnuCOBOL variable: 2-byte big-endian data length"},
};

}  // namespace

std::span<const RecordFormatInfo> RecordFormats() { return kFormats; }

std::optional<RecordFormat> FindRecordFormat(std::string_view name) {
  for (const RecordFormatInfo& f : kFormats)
    if (cp932::EqualNoCase(name, f.name)) return f.format;
  return std::nullopt;
}

const char* RecordFormatName(RecordFormat format) {
  for (const RecordFormatInfo& f : kFormats)
    if (f.format == format) return f.name;
  return "?";
}

std::optional<LengthWord> LengthWordOf(RecordFormat format) {
  switch (format) {
    case RecordFormat::kRdw:
    case RecordFormat::kBdw:
      // 80 bytes of data are stored behind 00 54 00 00: the length is 84 because it includes the
      // 4-byte header.
      return LengthWord{4, 2, true, true, true};
    case RecordFormat::kRdwLe:
      return LengthWord{4, 2, false, true, true};
    case RecordFormat::kVarseq0:
      // The header is as long as an RDW, but the length leaves it out: 80 bytes of data give 00 50
      // 00 00.
      return LengthWord{4, 2, true, false, true};
    case RecordFormat::kVarseq1:
      return LengthWord{4, 4, true, false, false};
    case RecordFormat::kVarseq2:
      return LengthWord{4, 4, false, false, false};
    case RecordFormat::kVarseq3:
      return LengthWord{2, 2, true, false, false};
    case RecordFormat::kFixed:
    case RecordFormat::kLine:
      // No header in front of the data; ReadIndexed takes the empty result as a header size of 0.
      break;
  }
  return std::nullopt;
}

}  // namespace rosk
