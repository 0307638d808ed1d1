#include <gtest/gtest.h>

#include "text/cp932.h"

namespace rosk {
namespace {

struct CaseCompare {
  const char* a;
  const char* b;
  bool equal;
};

// A trail byte in the range of ASCII letters must not fold: "\x83\x61" and
// "\x83\x41" are two different katakana.
TEST(Cp932, EqualNoCaseFoldsOnlyAsciiLetters) {
  const CaseCompare cases[] = {
      {"comp-3", "COMP-3", true},       {"Pic", "PIC", true},          {"COMP-3", "COMP-5", false},
      {"COMP", "COMP-3", false},        {"\x83\x61", "\x83\x41", false}, {"\x83\x61x", "\x83\x61X", true},
      {"\x82\xa0", "\x82\xa0", true},   {"", "", true},                {"@[", "`{", false},
  };
  for (const CaseCompare& c : cases) EXPECT_EQ(cp932::EqualNoCase(c.a, c.b), c.equal) << c.a << " / " << c.b;
}

TEST(Cp932, ToUpperAsciiLeavesEverythingButLettersAlone) {
  EXPECT_EQ(cp932::ToUpperAscii('a'), 'A');
  EXPECT_EQ(cp932::ToUpperAscii('z'), 'Z');
  EXPECT_EQ(cp932::ToUpperAscii('A'), 'A');
  EXPECT_EQ(cp932::ToUpperAscii('-'), '-');
  EXPECT_EQ(cp932::ToUpperAscii('\xe0'), '\xe0');
}

}  // namespace
}  // namespace rosk
