// The shape of the generated host code page tables (core/text/tables/,
// written by tools/host_tables from glibc iconv and from the vendors' mapping
// tables): every host code as the CP932 code of the same character.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace rosk::host {

// A table entry: the CP932 code (0x00-0xFF one byte, else lead byte << 8 |
// trail byte), or one of these, which no CP932 code can be.
inline constexpr std::uint16_t kUnmapped = 0xFFFF;  // the code page has no character there
inline constexpr std::uint16_t kNoCp932 = 0xFFFE;   // a character CP932 cannot show
inline constexpr std::uint16_t kGaiji = 0xFFFD;     // the user-defined (gaiji) area: each site's own characters

// Double-byte codes: both bytes from 0x21 (NEC's JIS rows) to 0xFE.
inline constexpr unsigned kDoubleFirst = 0x21;
inline constexpr unsigned kDoubleLast = 0xFE;
inline constexpr std::size_t kDoubleSpan = kDoubleLast - kDoubleFirst + 1;

// One row of trail bytes per lead byte; a lead byte without any character
// has no row.
struct DoubleByteTable {
  const std::uint16_t* rows[kDoubleSpan];

  std::uint16_t Lookup(unsigned lead, unsigned trail) const {
    if (lead < kDoubleFirst || lead > kDoubleLast || trail < kDoubleFirst || trail > kDoubleLast) return kUnmapped;
    const std::uint16_t* row = rows[lead - kDoubleFirst];
    return row == nullptr ? kUnmapped : row[trail - kDoubleFirst];
  }
};

// Whose shift codes a mixed field of the code page switches at.
enum class HostFamily : std::uint8_t { kIbm, kFujitsu, kHitachi, kNec };

// One generated code page: its name, a line about it, its single-byte table
// (256 entries), its double-byte table (nullptr for single-byte pages), its
// maker, its blank and whether its digits are EBCDIC's (0xF0-0xF9).
struct TableEntry {
  const char* name;
  const char* title;
  const std::uint16_t* single;
  const DoubleByteTable* dbl;
  HostFamily family;
  std::uint8_t space;
  bool ebcdicDigits;
};

std::span<const TableEntry> GeneratedTables();

}  // namespace rosk::host
