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
  const UsageCase cases[] = {
      {"COMP-3", true, UsageClass::kPacked},          {"packed-decimal", true, UsageClass::kPacked},
      {"Computational-3", true, UsageClass::kPacked}, {"COMP", true, UsageClass::kBinary},
      {"comp-4", true, UsageClass::kBinary},          {"BINARY", true, UsageClass::kBinary},
      {"COMPUTATIONAL", true, UsageClass::kBinary},   {"COMP-5", true, UsageClass::kNativeBinary},
      {"COMP-1", true, UsageClass::kFloatShort},      {"COMPUTATIONAL-2", true, UsageClass::kFloatLong},
      {"USAGE", false, {}},                           {"COMP-", false, {}},
      {"DISPLAY", false, {}},                         {"", false, {}},
  };
  for (const UsageCase& c : cases) {
    const UsageWord* found = FindUsage(c.text);
    ASSERT_EQ(found != nullptr, c.known) << c.text;
    if (found != nullptr) {
      EXPECT_EQ(found->usage, c.usage) << c.text;
    }
  }
}

}  // namespace
}  // namespace rosk
