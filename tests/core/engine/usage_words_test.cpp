/*
 * Checks how a COBOL usage text is turned into a usage class, a signedness and a byte size.
 * FindUsage gives a table entry or null, and that entry is then passed to IsSignedUsage or
 * UsageBytes together with the rest of the declaration. The checks share no state.
 */
#include <gtest/gtest.h>

#include "engine/usage_words.h"

namespace rosk {
namespace {

struct UsageCase {
  const char* text;
  bool known;
  UsageClass usage;
};

// A stored usage text names its usage by its first word, in any case.
TEST(UsageWords, FindUsageByTheFirstWord) {
  // A bare prefix such as "COMP-" must not match, and DISPLAY has no entry. The {} in the unknown
  // rows is a filler that is not compared.
  const UsageCase cases[] = {
      {"COMP-3", true, UsageClass::kPacked},          {"packed-decimal", true, UsageClass::kPacked},
      {"Computational-3", true, UsageClass::kPacked}, {"COMP", true, UsageClass::kBinary},
      {"comp-4", true, UsageClass::kBinary},          {"BINARY", true, UsageClass::kBinary},
      {"COMPUTATIONAL", true, UsageClass::kBinary},   {"COMP-5", true, UsageClass::kNativeBinary},
      {"COMP-1", true, UsageClass::kFloatShort},      {"COMPUTATIONAL-2", true, UsageClass::kFloatLong},
      {"BINARY-LONG UNSIGNED", true, UsageClass::kFixedBinary}, {"float-long", true, UsageClass::kFloatLong},
      {"PROCEDURE-POINTER", true, UsageClass::kPointer}, {"INDEX", true, UsageClass::kIndex},
      {"COMP-6", true, UsageClass::kUnsignedPacked},  {"COMP-X", true, UsageClass::kByteBinary},
      {"USAGE", false, {}},                           {"COMP-", false, {}},
      {"DISPLAY", false, {}},                         {"", false, {}},
  };
  for (const UsageCase& c : cases) {
    const UsageWord* found = FindUsage(c.text);
    // Stops at the first wrong row, since found may be null from here on.
    ASSERT_EQ(found != nullptr, c.known) << c.text;
    if (found != nullptr) {
      EXPECT_EQ(found->usage, c.usage) << c.text;
    }
  }
}

TEST(UsageWords, SignednessOfUsagesWithoutPicture) {
  const UsageWord& binaryLong = *FindUsage("BINARY-LONG");
  EXPECT_TRUE(IsSignedUsage(binaryLong, "BINARY-LONG"));
  EXPECT_TRUE(IsSignedUsage(binaryLong, "BINARY-LONG SIGNED"));
  // The entry is the same for both forms, so UNSIGNED has to be read from the full text, in any
  // case.
  EXPECT_FALSE(IsSignedUsage(binaryLong, "binary-long unsigned"));
  EXPECT_TRUE(IsSignedUsage(*FindUsage("COMP-2"), "COMP-2"));
  EXPECT_FALSE(IsSignedUsage(*FindUsage("POINTER"), "POINTER"));
  EXPECT_TRUE(IsSizedWithoutPicture(UsageClass::kIndex));
  EXPECT_FALSE(IsSizedWithoutPicture(UsageClass::kBinary));
}

// COMP-X takes the fewest bytes that hold every number of its digits.
TEST(UsageWords, ByteBinarySizes) {
  const UsageWord& compX = *FindUsage("COMP-X");
  // Unsigned ranges decide: 7 digits (9999999) fit 3 bytes, up to 16777215, while 8 digits need 4.
  const std::uint32_t want[] = {1, 1, 2, 2, 3, 3, 3, 4, 4, 5, 5, 5, 6, 6, 7, 7, 8, 8, 8, 9};
  for (std::uint32_t digits = 1; digits <= 20; ++digits)
    EXPECT_EQ(UsageBytes(compX, digits, false, 8), want[digits - 1]) << digits;
  EXPECT_EQ(UsageBytes(compX, 6, true, 8), 6u) << "PIC X(6) COMP-X is six bytes";
}

}  // namespace
}  // namespace rosk
