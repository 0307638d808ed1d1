// EBCDIC zoned digits and signs, by the sign's place.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "layout/ebcdic_zoned.h"
#include "text/host_code_page.h"

namespace rosk {
namespace {

TEST(EbcdicZoned, ReadsDigitsAndSignsInEveryPlace) {
  const std::uint16_t* single = host::FindHostCodePage("ibm037")->single;
  const struct {
    SignPlace place;
    std::vector<unsigned char> bytes;
    const char* digits;
    bool negative;
    bool clean;
  } cases[] = {
      {SignPlace::kNone, {0xF0, 0xF4, 0xF2}, "042", false, true},
      {SignPlace::kTrailingEmbedded, {0xF1, 0xF2, 0xC3}, "123", false, true},
      {SignPlace::kTrailingEmbedded, {0xF1, 0xF2, 0xD3}, "123", true, true},
      {SignPlace::kTrailingEmbedded, {0xF1, 0xF2, 0xF3}, "123", false, true},
      {SignPlace::kTrailingEmbedded, {0xF1, 0xF2, 0xB3}, "123", true, true},
      {SignPlace::kTrailingEmbedded, {0xF1, 0xF2, 0xA3}, "123", false, true},
      {SignPlace::kLeadingEmbedded, {0xD1, 0xF2, 0xF3}, "123", true, true},
      {SignPlace::kLeadingEmbedded, {0xC1, 0xF2, 0xF3}, "123", false, true},
      {SignPlace::kLeadingSeparate, {0x60, 0xF1, 0xF2}, "12", true, true},
      {SignPlace::kLeadingSeparate, {0x4E, 0xF1, 0xF2}, "12", false, true},
      {SignPlace::kTrailingSeparate, {0xF1, 0xF2, 0x60}, "12", true, true},
      {SignPlace::kTrailingSeparate, {0xF1, 0xF2, 0x4E}, "12", false, true},
      // an unsigned item written with a sign zone keeps its digit, drops the sign
      {SignPlace::kNone, {0xF1, 0xD2}, "12", false, true},
      // blanks and other bytes show as the characters they are
      {SignPlace::kTrailingEmbedded, {0x40, 0x40, 0x40}, "   ", false, false},
      {SignPlace::kNone, {0xF1, 0xC1, 0xF2}, "1A2", false, false},
      {SignPlace::kLeadingSeparate, {0xF1, 0xF2}, "2", false, false},
      // sign zones only count in the sign's place
      {SignPlace::kLeadingEmbedded, {0xF1, 0xD2}, "1K", false, false},
      {SignPlace::kTrailingSeparate, {}, "", false, true},
  };
  for (const auto& c : cases) {
    ZonedText z;
    ReadEbcdicZoned(c.bytes.data(), c.bytes.size(), c.place, single, z);
    SCOPED_TRACE(std::string(c.digits) + " place " + std::to_string(static_cast<int>(c.place)));
    EXPECT_STREQ(z.digits, c.digits);
    EXPECT_EQ(z.count, std::string(c.digits).size());
    EXPECT_EQ(z.negative, c.negative);
    EXPECT_EQ(z.clean, c.clean);
  }
}

TEST(EbcdicZoned, ReadsNoMoreThanItsCapacity) {
  std::vector<unsigned char> bytes(400, 0xF7);
  bytes.back() = 0xD7;
  ZonedText z;
  ReadEbcdicZoned(bytes.data(), bytes.size(), SignPlace::kTrailingEmbedded,
                  host::FindHostCodePage("ibm930")->single, z);
  EXPECT_EQ(z.count, ZonedText::kCapacity);
  EXPECT_EQ(z.digits[ZonedText::kCapacity], '\0');
  EXPECT_TRUE(z.negative);  // from the field's last byte, beyond the digits kept
}

}  // namespace
}  // namespace rosk
