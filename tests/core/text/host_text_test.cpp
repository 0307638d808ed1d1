// Host text decoded to CP932: mixed fields, pure double-byte fields, and
// every way a field can be broken, flagged and shown with the substitute.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "text/host_code_page.h"
#include "text/host_text.h"

namespace rosk::host {
namespace {

std::string Hex(const std::vector<unsigned char>& bytes) {
  static const char kDigits[] = "0123456789ABCDEF";
  std::string s;
  for (unsigned char b : bytes) {
    s.push_back(kDigits[b >> 4]);
    s.push_back(kDigits[b & 15]);
  }
  return s;
}

struct Decoded {
  std::string text;
  HostText result;
};

Decoded Decode(const char* page, TextLayout layout, const std::vector<unsigned char>& bytes, std::size_t cap = 259) {
  const HostCodePage* p = FindHostCodePage(page);
  EXPECT_NE(p, nullptr) << page;
  std::string out(cap, '\0');
  HostText r = DecodeHostText(*p, layout, bytes.data(), bytes.size(), out.data(), cap);
  out.resize(r.length);
  return {out, r};
}

constexpr TextLayout kMixed = TextLayout::kMixed;
constexpr TextLayout kDouble = TextLayout::kDoubleByte;

TEST(HostText, DecodesEveryKindOfField) {
  const struct {
    const char* page;
    TextLayout layout;
    std::vector<unsigned char> bytes;
    const char* text;
    std::uint32_t flags;
    std::uint32_t substitutes;
  } cases[] = {
      // iconv -t IBM930 of "ABC山田 " and of "ｱｲｳ"
      {"ibm930", kMixed, {0xC1, 0xC2, 0xC3, 0x0E, 0x45, 0x65, 0x45, 0x63, 0x0F, 0x40}, "ABC山田 ", 0, 0},
      {"ibm930", kMixed, {0x81, 0x82, 0x83}, "ｱｲｳ", 0, 0},
      // the same katakana bytes are lower-case letters in the Latin page
      {"ibm939", kMixed, {0x81, 0x82, 0x83}, "abc", 0, 0},
      // PIC N: "鈴木　花子" without its shift codes
      {"ibm930", kDouble, {0x45, 0xAE, 0x45, 0x6C, 0x40, 0x40, 0x46, 0xD9, 0x45, 0x64}, "鈴木　花子", 0, 0},
      {"ibm1390", kDouble, {0x45, 0x65, 0x45, 0x63}, "山田", 0, 0},
      // single-byte pages: no shift codes at all
      {"ibm037", kMixed, {0xC8, 0x85, 0x93, 0x93, 0x96, 0x0E, 0x5B}, "Hello\x0E$", 0, 0},
      // the euro sign of IBM1140 has no CP932 form
      {"ibm1140", kMixed, {0x9F, 0x40, 0xF1}, "〓 1", kTextSubstituted, 1},
      // broken bar (0x426A): a character without CP932 form; 0x6941: a user-defined code
      {"ibm930", kMixed, {0x0E, 0x42, 0x6A, 0x69, 0x41, 0x0F}, "〓〓", kTextSubstituted | kTextGaiji, 2},
      // a byte the page has no character for
      {"ibm930", kMixed, {0xC1, 0x57, 0xC2}, "A〓B", kTextUnmapped, 1},
      {"ibm930", kMixed, {0x0E, 0x41, 0x40, 0x0F}, "〓", kTextUnmapped, 1},
      // never closed, closed without opening, opened twice
      {"ibm930", kMixed, {0xC1, 0x0E, 0x45, 0x65}, "A山", kTextShiftError, 0},
      {"ibm930", kMixed, {0xC1, 0x0F, 0xC2}, "AB", kTextShiftError, 0},
      {"ibm930", kMixed, {0x0E, 0x45, 0x65, 0x0E, 0x45, 0x63, 0x0F}, "山田", kTextShiftError, 0},
      // a field of nothing but shift-out bytes
      {"ibm930", kMixed, {0x0E, 0x0E, 0x0E, 0x0E}, "", kTextShiftError, 0},
      // cut by the field's end, and by a shift-in
      {"ibm930", kMixed, {0x0E, 0x45, 0x65, 0x45}, "山〓", kTextCutCharacter | kTextShiftError, 1},
      {"ibm930", kMixed, {0x0E, 0x45, 0x0F, 0xC1}, "〓A", kTextCutCharacter, 1},
      {"ibm930", kDouble, {0x45, 0x65, 0x45}, "山〓", kTextCutCharacter, 1},
      // zero bytes end the text, as they end CP932 text
      {"ibm930", kMixed, {0xC1, 0x00, 0xC2}, "A", 0, 0},
      {"ibm930", kDouble, {0x45, 0x65, 0x00, 0x00, 0x45, 0x63}, "山", 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.page) + " " + Hex(c.bytes));
    Decoded d = Decode(c.page, c.layout, c.bytes);
    EXPECT_EQ(d.text, c.text);
    EXPECT_EQ(d.result.flags, c.flags);
    EXPECT_EQ(d.result.substitutes, c.substitutes);
  }
}

TEST(HostText, RecordsTheHostCodesShownAsTheSubstitute) {
  Decoded d = Decode("ibm930", kMixed, {0x57, 0x0E, 0x42, 0x6A, 0x72, 0xEB, 0x69, 0x41, 0x45, 0x65, 0x45, 0x0F});
  EXPECT_EQ(d.text, "〓〓〓〓山〓");
  EXPECT_EQ(d.result.substitutes, 5u);
  ASSERT_EQ(d.result.codeCount, 4u);
  EXPECT_EQ(d.result.codes[0], 0x57);
  EXPECT_EQ(d.result.codes[1], 0x426A);
  EXPECT_EQ(d.result.codes[2], 0x72EB);
  EXPECT_EQ(d.result.codes[3], 0x6941);
  EXPECT_EQ(d.result.flags, kTextUnmapped | kTextSubstituted | kTextGaiji | kTextCutCharacter);
}

// Whole characters only, never past the room given.
TEST(HostText, StopsAtTheRoomGivenWithoutSplittingACharacter) {
  const std::vector<unsigned char> bytes = {0xC1, 0x0E, 0x45, 0x65, 0x45, 0x63, 0x0F, 0xC2};
  for (std::size_t cap = 0; cap <= 6; ++cap) {
    Decoded d = Decode("ibm930", kMixed, bytes, cap);
    const std::string whole = "A山田B";
    const std::size_t expected = cap < 1 ? 0 : cap < 3 ? 1 : cap < 5 ? 3 : cap < 6 ? 5 : 6;
    EXPECT_EQ(d.text, whole.substr(0, expected)) << cap;
  }
}

TEST(HostText, FindsCodePagesByNameInAnyCase) {
  ASSERT_EQ(HostCodePages().size(), 15u);
  for (const char* name : {"ibm037", "IBM1140", "Ibm930", "ibm939", "ibm1390", "ibm1399", "jef-ebcdic", "JEF-EBCDIK",
                           "jef-ascii", "keis83-ebcdik", "keis78-ebcdik", "keis83-ebcdic", "keis78-ebcdic",
                           "jips-ebcdik", "jips-jis8"})
    EXPECT_NE(FindHostCodePage(name), nullptr) << name;
  EXPECT_EQ(FindHostCodePage("cp932"), nullptr);
  EXPECT_EQ(FindHostCodePage("ibm93"), nullptr);
  EXPECT_EQ(FindHostCodePage("ibm930")->shifts, &kIbmShiftCodes);
  EXPECT_EQ(FindHostCodePage("ibm037")->dbl, nullptr);
  EXPECT_EQ(FindHostCodePage("ibm930")->dbl, FindHostCodePage("ibm939")->dbl);
  EXPECT_EQ(FindHostCodePage("jef-ebcdik")->shifts, &kFujitsuShiftCodes);
  EXPECT_EQ(FindHostCodePage("keis78-ebcdic")->shifts, &kHitachiShiftCodes);
  EXPECT_EQ(FindHostCodePage("jips-jis8")->shifts, &kNecShiftCodes);
  EXPECT_EQ(FindHostCodePage("jef-ascii")->dbl, FindHostCodePage("jef-ebcdic")->dbl);
  EXPECT_NE(FindHostCodePage("keis78-ebcdik")->dbl, FindHostCodePage("keis83-ebcdik")->dbl);
  // JIS8 is ASCII-based: its blank and digits are ASCII's.
  EXPECT_EQ(FindHostCodePage("jips-jis8")->space, 0x20);
  EXPECT_EQ(FindHostCodePage("jips-jis8")->sign, SignConvention::kAscii);
  EXPECT_EQ(FindHostCodePage("jips-ebcdik")->sign, SignConvention::kEbcdic);
}

}  // namespace
}  // namespace rosk::host
