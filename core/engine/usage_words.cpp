#include "engine/usage_words.h"

#include "text/cp932.h"

namespace rosk {

namespace {

constexpr UsageWord kUsageWords[] = {
    {"COMPUTATIONAL-1", UsageClass::kFloatShort}, {"COMPUTATIONAL-2", UsageClass::kFloatLong},
    {"COMPUTATIONAL-3", UsageClass::kPacked},     {"COMPUTATIONAL-4", UsageClass::kBinary},
    {"COMPUTATIONAL-5", UsageClass::kNativeBinary}, {"COMPUTATIONAL", UsageClass::kBinary},
    {"COMP-1", UsageClass::kFloatShort},          {"COMP-2", UsageClass::kFloatLong},
    {"COMP-3", UsageClass::kPacked},              {"COMP-4", UsageClass::kBinary},
    {"COMP-5", UsageClass::kNativeBinary},        {"COMP", UsageClass::kBinary},
    {"BINARY", UsageClass::kBinary},              {"PACKED-DECIMAL", UsageClass::kPacked},
};

}  // namespace

std::span<const UsageWord> UsageWords() { return kUsageWords; }

const UsageWord* FindUsage(std::string_view text) {
  const std::string_view first = text.substr(0, text.find(' '));
  for (const UsageWord& u : kUsageWords)
    if (cp932::EqualNoCase(first, u.word)) return &u;
  return nullptr;
}

}  // namespace rosk
