#include <gtest/gtest.h>

#include "text/cp932_match.h"

namespace rosk::cp932 {
namespace {

struct MatchCase {
  const char* field;
  const char* text;
  bool ignoreCase;
  bool found;
};

TEST(Cp932Match, ComparesCharactersNotBytes) {
  const MatchCase cases[] = {
      {"CUST-NAME", "NAME", false, true},
      {"cust-name", "NAME", false, false},
      {"cust-name", "NAME", true, true},
      {"アイウ", "イ", false, true},
      // "＞A" is 81 83 41: the bytes 83 41 ("ア") straddle two characters.
      {"＞A", "ア", false, false},
      {"＞A", "ア", true, false},
      // The trail byte of "ア" is the byte of 'A'.
      {"ア", "A", false, false},
      {"ア", "a", true, false},
      {"ア-A", "a", true, true},
      // Letters of CP932 with a case: full-width Latin, Greek, Cyrillic, Roman numerals.
      {"ＣＵＳＴ－ＮＡＭＥ", "ｎａｍｅ", true, true},
      {"ＣＵＳＴ－ＮＡＭＥ", "ｎａｍｅ", false, false},
      {"ΑΒΓ", "βγ", true, true},
      {"АБВЯ", "бвя", true, true},
      {"Ⅲ期", "ⅲ", true, true},
      // Half-width and full-width forms stay different.
      {"ｱｲｳ", "ア", true, false},
      {"NAME", "ＮＡＭＥ", true, false},
      {"", "A", true, false},
      {"A", "", true, false},
      {"AB", "ABC", true, false},
  };
  for (const MatchCase& c : cases)
    EXPECT_EQ(TextMatcher(c.text, c.ignoreCase).FoundIn(c.field), c.found)
        << c.field << " / " << c.text << " ignoreCase " << c.ignoreCase;
}

TEST(Cp932Match, SameTextFoldsOnlyWhenAsked) {
  EXPECT_TRUE(SameText("Name", "NAME", true));
  EXPECT_FALSE(SameText("Name", "NAME", false));
  EXPECT_TRUE(SameText("ａｂｃ", "ＡＢＣ", true));
  EXPECT_FALSE(SameText("ア", "A", true));
  EXPECT_FALSE(SameText("AB", "ABC", true));
}

}  // namespace
}  // namespace rosk::cp932
