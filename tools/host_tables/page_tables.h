// What the generator derives for one character set, whatever its source:
// the single-byte codes and the double-byte codes as CP932 table entries,
// and the characters themselves (Unicode) for output that keeps them all.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "text/host_tables.h"

namespace gen {

struct PageNames {
  const char* name;         // as the program names it
  const char* title;        // one line for the list of character sets
  const char* family;       // the HostFamily enumerator that brings its shift codes
  std::uint8_t space;       // the single-byte blank
  bool ebcdicDigits;        // digits 0xF0-0xF9 rather than 0x30-0x39
  const char* doubleName;   // names the double-byte set, which code pages may share; nullptr: none
};

inline constexpr std::uint32_t kNoUnicode = 0xFFFFFFFF;

struct Tables {
  std::vector<std::uint16_t> single;         // 256
  std::vector<std::uint32_t> singleUnicode;  // 256, kNoUnicode where there is no one character
  std::vector<std::uint16_t> dbl;            // kDoubleSpan * kDoubleSpan, empty when none
  // The characters of the double-byte codes that CP932 has no form of.
  std::map<unsigned, std::uint32_t> dblUnicode;
};

inline std::size_t DoubleIndex(unsigned lead, unsigned trail) {
  return (lead - rosk::host::kDoubleFirst) * rosk::host::kDoubleSpan + (trail - rosk::host::kDoubleFirst);
}

}  // namespace gen
