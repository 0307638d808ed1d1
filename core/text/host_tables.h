// The shape of the generated host code page tables (core/text/tables/,
// written by tools/host_tables from glibc iconv): every host code as the
// CP932 code of the same character.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace rosk::host {

// A table entry: the CP932 code (0x00-0xFF one byte, else lead byte << 8 |
// trail byte), or one of these two, which no CP932 code can be.
inline constexpr std::uint16_t kUnmapped = 0xFFFF;  // the code page has no character there
inline constexpr std::uint16_t kNoCp932 = 0xFFFE;   // a character CP932 cannot show

// Double-byte codes: both bytes from 0x40 to 0xFE.
inline constexpr unsigned kDoubleFirst = 0x40;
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

// One generated code page: its name, a line about it, its single-byte table
// (256 entries) and its double-byte table (nullptr for single-byte pages).
struct TableEntry {
  const char* name;
  const char* title;
  const std::uint16_t* single;
  const DoubleByteTable* dbl;
};

std::span<const TableEntry> GeneratedTables();

}  // namespace rosk::host
