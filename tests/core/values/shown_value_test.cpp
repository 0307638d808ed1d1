// A value as people see it: control characters as a mark in the list, in
// caret notation on a terminal; everything else as it is.
#include <gtest/gtest.h>

#include <string>

#include "values/shown_value.h"

namespace rosk {
namespace {

TEST(ShownValue, ControlCharactersAsTheMark) {
  std::string scratch;
  EXPECT_EQ(ShownValue("plain \x8E\x52", scratch), "plain \x8E\x52");
  EXPECT_EQ(ShownValue(std::string("Joan\0\0" "10", 8), scratch), "Joan□□10");
  EXPECT_EQ(ShownValue(std::string("\x1B\x7F\t", 3), scratch), "□□□");
  // 0x7F and the bytes below 0x20 are never the second byte of a CP932 character.
  EXPECT_EQ(ShownValue("\x81\x40\x95\x5C", scratch), "\x81\x40\x95\x5C");
}

TEST(ShownValue, CaretNotationForATerminal) {
  struct {
    std::string in, out;
  } const cases[] = {
      {"plain", "plain"},
      {std::string("a\0b", 3), "a^@b"},
      {"\x1B]0;title\x07", "^[]0;title^G"},
      {"del\x7F", "del^?"},
      {"\x1F", "^_"},
      {"\xC2\x85\xC2\x9B", "M-^EM-^["},      // NEL and CSI, the C1 controls in UTF-8
      {"\xC2\xA0\xE5\xB1\xB1", "\xC2\xA0\xE5\xB1\xB1"},  // NBSP and 山 stay
  };
  for (const auto& c : cases) {
    std::string out;
    AppendForTerminal(c.in, out);
    EXPECT_EQ(out, c.out);
  }
}

}  // namespace
}  // namespace rosk
