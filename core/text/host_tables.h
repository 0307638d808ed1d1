// The shape of the generated host code page tables (core/text/tables/,
// written by tools/host_tables from glibc iconv and from the vendors' mapping
// tables): every host code as the CP932 code of the same character, and as
// the character itself (Unicode) for output that keeps every character.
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

// A Unicode table entry of one byte's character (all of them are in the
// BMP), or this when the byte is no one character.
inline constexpr std::uint16_t kNoUnicode16 = 0xFFFF;

// Double-byte codes: both bytes from 0x21 (NEC's JIS rows) to 0xFE.
inline constexpr unsigned kDoubleFirst = 0x21;
inline constexpr unsigned kDoubleLast = 0xFE;
inline constexpr std::size_t kDoubleSpan = kDoubleLast - kDoubleFirst + 1;

// A double-byte code whose character CP932 has no form of, and that
// character.
struct DoubleUnicode {
  std::uint16_t code;
  std::uint32_t unicode;
};

// One row of trail bytes per lead byte; a lead byte without any character
// has no row. `extra` lists, by code, the characters CP932 lacks.
struct DoubleByteTable {
  const std::uint16_t* rows[kDoubleSpan];
  const DoubleUnicode* extra;
  std::size_t extraCount;

  std::uint16_t Lookup(unsigned lead, unsigned trail) const {
    if (lead < kDoubleFirst || lead > kDoubleLast || trail < kDoubleFirst || trail > kDoubleLast) return kUnmapped;
    const std::uint16_t* row = rows[lead - kDoubleFirst];
    return row == nullptr ? kUnmapped : row[trail - kDoubleFirst];
  }
  // The character of a code that CP932 cannot show, or 0 when the table has none.
  std::uint32_t ExtraUnicode(std::uint16_t code) const {
    std::size_t lo = 0, hi = extraCount;
    while (lo < hi) {
      const std::size_t mid = (lo + hi) / 2;
      if (extra[mid].code < code)
        lo = mid + 1;
      else
        hi = mid;
    }
    return lo < extraCount && extra[lo].code == code ? extra[lo].unicode : 0;
  }
};

// Whose shift codes a mixed field of the code page switches at; kOpen: a
// character set of open systems (no shift codes, no host conventions).
enum class HostFamily : std::uint8_t { kIbm, kFujitsu, kHitachi, kNec, kOpen };

// One generated code page: its name, a line about it, its single-byte table
// (256 entries) and the same bytes as Unicode, its double-byte table
// (nullptr for single-byte pages), its maker, its blank, whether its digits
// are EBCDIC's (0xF0-0xF9), and whether it is UTF-8 (decoded by rule: the
// tables then hold ASCII only).
struct TableEntry {
  const char* name;
  const char* title;
  const std::uint16_t* single;
  const std::uint16_t* unicode;
  const DoubleByteTable* dbl;
  HostFamily family;
  std::uint8_t space;
  bool ebcdicDigits;
  bool utf8;
};

std::span<const TableEntry> GeneratedTables();

}  // namespace rosk::host
