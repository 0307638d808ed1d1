// What rendering a value met besides its text, for the cell's colour and
// tip, the JSON of the command line, and the totals of a whole export.
#pragma once

#include <cstdint>
#include <string>

namespace rosk {

// The text flags of one value (host::HostTextFlag bits), how many of its
// characters show as the substitute, the first of their codes, and how many
// control characters it holds. The counts and codes hold only when a flag
// is set.
struct ValueNotes {
  std::uint32_t TextFlags = 0;
  std::uint32_t Substitutes = 0;
  std::uint32_t Controls = 0;
  std::uint32_t Codes[4] = {};
  std::uint8_t CodeCount = 0;
};

// The flag names, in bit order: "substituted", "unmapped", "shift", "cut",
// "gaiji", "control".
inline constexpr int kTextFlagCount = 6;
const char* TextFlagName(int bit);

// A code as the JSON and the tip write it: two hexadecimal digits a byte.
std::string CodeText(std::uint32_t code);

// A value's notes as one line for a tip, CP932: what was met, the codes
// shown as the substitute and the control characters. Empty when there is
// nothing to say.
std::string DescribeValueNotes(const ValueNotes& notes);

// Notes summed over many values.
struct ValueNoteTotals {
  std::uint64_t Values[kTextFlagCount] = {};  // values with each flag
  std::uint64_t Substitutes = 0;               // characters shown as the substitute

  void Add(const ValueNotes& notes);
  void Merge(const ValueNoteTotals& other);
  bool Any() const { return Substitutes != 0 || Values[2] != 0 || Values[5] != 0; }
  // One trace line, CP932.
  std::string Describe() const;
};

}  // namespace rosk
