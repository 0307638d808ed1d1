// Host text decoded to CP932 and to UTF-8: mixed fields, pure double-byte
// fields, every way a field can be broken, flagged and shown with the
// substitute, control characters, and UTF-8 data.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "text/host_code_page.h"
#include "text/host_text.h"
#include "support/test_support.h"

namespace rosk::host {
namespace {

using test::U8;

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

Decoded Decode(const char* page, TextLayout layout, const std::vector<unsigned char>& bytes,
               OutputText output = OutputText::kCp932) {
  const HostCodePage* p = FindHostCodePage(page);
  EXPECT_NE(p, nullptr) << page;
  TextBuffer out;
  out.Append("kept");  // decoding appends
  HostText r = DecodeHostText(*p, layout, bytes.data(), bytes.size(), out, output);
  EXPECT_EQ(out.View().substr(0, 4), "kept");
  return {std::string(out.View().substr(4)), r};
}

constexpr TextLayout kMixed = TextLayout::kMixed;
constexpr TextLayout kDouble = TextLayout::kDoubleByte;

TEST(HostText, DecodesEveryKindOfField) {
  const struct {
    const char* page;
    TextLayout layout;
    std::vector<unsigned char> bytes;
    std::string text;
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
      // single-byte pages: no shift codes at all (0x0E is SO, a control character)
      {"ibm037", kMixed, {0xC8, 0x85, 0x93, 0x93, 0x96, 0x0E, 0x5B}, "Hello\x0E$", kTextControl, 0},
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
      // zero bytes are characters like any other, flagged as control characters
      {"ibm930", kMixed, {0xC1, 0x00, 0xC2}, std::string("A\0B", 3), kTextControl, 0},
      {"ibm930", kDouble, {0x45, 0x65, 0x00, 0x00, 0x45, 0x63}, std::string("山\0\0田", 6), kTextControl, 0},
      {"ibm930", kDouble, {0x00, 0x00, 0x45, 0x65, 0x45, 0x63, 0x45, 0x65}, std::string("\0\0山田山", 8), kTextControl, 0},
      {"ibm037", kMixed, {0xC6, 0xD6, 0xD6, 0x00, 0x00, 0xC9, 0xD5, 0xC3, 0xD6, 0x40}, std::string("FOO\0\0INCO ", 10),
       kTextControl, 0},
      {"jef-ebcdik", kMixed, {0xC1, 0x00, 0x00, 0xC2}, std::string("A\0\0B", 4), kTextControl, 0},
      // EBCDIC's own controls: HT (0x05) and LF (0x25) have CP932 forms, NEL (0x15) none
      {"ibm037", kMixed, {0xC1, 0x05, 0x25, 0x15}, "A\t\n〓", kTextControl | kTextSubstituted, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.page) + " " + Hex(c.bytes));
    Decoded d = Decode(c.page, c.layout, c.bytes);
    EXPECT_EQ(d.text, c.text);
    EXPECT_EQ(d.result.flags, c.flags);
    EXPECT_EQ(d.result.substitutes, c.substitutes);
  }
}

TEST(HostText, CountsControlCharacters) {
  Decoded d = Decode("ibm037", kMixed, {0xC6, 0x00, 0x00, 0x00, 0x00, 0x00, 0xF1, 0xF0});
  EXPECT_EQ(d.text, std::string("F\0\0\0\0\0" "10", 8));
  EXPECT_EQ(d.result.flags, kTextControl);
  EXPECT_EQ(d.result.controls, 5u);
  EXPECT_EQ(d.result.substitutes, 0u);
}

// UTF-8 output keeps every character CP932 lacks; what no code page has a
// character for still shows as the substitute.
TEST(HostText, Utf8OutputKeepsEveryCharacter) {
  const struct {
    const char* page;
    TextLayout layout;
    std::vector<unsigned char> bytes;
    std::string text;
    std::uint32_t flags;
  } cases[] = {
      // iconv -t IBM273 of "Grüße Ä"
      {"ibm273", kMixed, {0xC7, 0x99, 0xD0, 0xA1, 0x85, 0x40, 0x4A}, U8(u8"Grüße Ä"), 0},
      {"ibm1141", kMixed, {0x9F}, U8(u8"€"), 0},
      {"ibm1140", kMixed, {0x9F, 0x40, 0xF1}, U8(u8"€ 1"), 0},
      {"ibm037", kMixed, {0x4A, 0x5F}, U8(u8"¢¬"), 0},
      {"iso-8859-1", kMixed, {0x43, 0x61, 0x66, 0xE9, 0xA3}, U8(u8"Café£"), 0},
      {"ibm930", kMixed, {0xC1, 0x0E, 0x45, 0x65, 0x42, 0x6A, 0x0F}, U8(u8"A山¦"), 0},
      {"ibm930", kMixed, {0x0E, 0x69, 0x41, 0x0F}, U8(u8"〓"), kTextGaiji},
      {"ibm930", kMixed, {0xC1, 0x57}, U8(u8"A〓"), kTextUnmapped},
      {"ibm037", kMixed, {0xC1, 0x00, 0x15}, std::string("A\0\xC2\x85", 4), kTextControl},
      {"jef-ebcdik", kMixed, {0x28, 0xB4, 0xC1, 0x29}, U8(u8"漢"), 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.page) + " " + Hex(c.bytes));
    Decoded d = Decode(c.page, c.layout, c.bytes, OutputText::kUtf8);
    EXPECT_EQ(d.text, c.text);
    EXPECT_EQ(d.result.flags, c.flags);
  }
}

// UTF-8 data: as CP932 what it has a form of, the substitute for the rest;
// as UTF-8 every character; broken sequences flagged.
TEST(HostText, ReadsUtf8Data) {
  const struct {
    std::vector<unsigned char> bytes;
    OutputText output;
    std::string text;
    std::uint32_t flags;
  } cases[] = {
      {{0x41, 0xE5, 0xB1, 0xB1, 0xE7, 0x94, 0xB0}, OutputText::kCp932, "A山田", 0},
      {{0x41, 0xE5, 0xB1, 0xB1, 0xE7, 0x94, 0xB0}, OutputText::kUtf8, U8(u8"A山田"), 0},
      {{0xC3, 0x84, 0x41}, OutputText::kCp932, "〓A", kTextSubstituted},
      {{0xC3, 0x84, 0x41}, OutputText::kUtf8, U8(u8"ÄA"), 0},
      {{0x41, 0xE5, 0xB1}, OutputText::kCp932, "A〓", kTextCutCharacter},
      {{0x41, 0xFF, 0x42}, OutputText::kUtf8, U8(u8"A\uFFFDB"), kTextUnmapped},
      {{0x41, 0xC0, 0x80}, OutputText::kCp932, "A〓〓", kTextUnmapped},
      {{0x41, 0x00, 0x42}, OutputText::kUtf8, std::string("A\0B", 3), kTextControl},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(Hex(c.bytes));
    Decoded d = Decode("utf-8", kMixed, c.bytes, c.output);
    EXPECT_EQ(d.text, c.text);
    EXPECT_EQ(d.result.flags, c.flags);
  }
}

TEST(HostText, Cp932DataAsItIsOrAsUtf8) {
  const std::string sjis = "A\x8E\x52\x93\x63\xB1";  // A山田ｱ
  TextBuffer out;
  HostText r = DecodeCp932Text(reinterpret_cast<const unsigned char*>(sjis.data()), sjis.size(), out, OutputText::kCp932);
  EXPECT_EQ(out.View(), sjis);
  EXPECT_EQ(r.flags, 0u);
  out.Clear();
  r = DecodeCp932Text(reinterpret_cast<const unsigned char*>(sjis.data()), sjis.size(), out, OutputText::kUtf8);
  EXPECT_EQ(out.View(), U8(u8"A山田ｱ"));
  const std::string broken("A\0\x8E", 3);  // a NUL, and a lead byte the field cuts
  out.Clear();
  r = DecodeCp932Text(reinterpret_cast<const unsigned char*>(broken.data()), broken.size(), out, OutputText::kUtf8);
  EXPECT_EQ(out.View(), std::string("A\0", 2) + U8(u8"〓"));
  EXPECT_EQ(r.flags, kTextControl | kTextCutCharacter);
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

// A field of any length decodes whole.
TEST(HostText, DecodesALongFieldWhole) {
  std::vector<unsigned char> bytes = {0x0E};
  for (int i = 0; i < 600; ++i) bytes.insert(bytes.end(), {0x45, 0x65});
  bytes.push_back(0x0F);
  Decoded d = Decode("ibm930", kMixed, bytes);
  EXPECT_EQ(d.text.size(), 1200u);
  Decoded u = Decode("ibm930", kMixed, bytes, OutputText::kUtf8);
  EXPECT_EQ(u.text.size(), 1800u);
}

TEST(HostText, FindsCodePagesByNameInAnyCase) {
  ASSERT_EQ(HostCodePages().size(), 35u);
  for (const char* name : {"ibm037", "IBM1140", "ibm500", "ibm1148", "ibm273", "ibm1141", "ibm277", "ibm1142", "ibm278",
                           "ibm1143", "ibm280", "ibm1144", "ibm284", "ibm1145", "ibm285", "ibm1146", "ibm297",
                           "ibm1147", "ibm871", "ibm1149", "Ibm930", "ibm939", "ibm1390", "ibm1399", "jef-ebcdic",
                           "JEF-EBCDIK", "jef-ascii", "keis83-ebcdik", "keis78-ebcdik", "keis83-ebcdic",
                           "keis78-ebcdic", "jips-ebcdik", "jips-jis8", "ISO-8859-1", "UTF-8"})
    EXPECT_NE(FindHostCodePage(name), nullptr) << name;
  // Open systems' data: ASCII digits and blanks, no host conventions.
  for (const char* name : {"iso-8859-1", "utf-8"}) {
    EXPECT_EQ(FindHostCodePage(name)->sign, SignConvention::kAscii) << name;
    EXPECT_EQ(FindHostCodePage(name)->space, 0x20) << name;
    EXPECT_FALSE(FindHostCodePage(name)->FromHost()) << name;
  }
  EXPECT_TRUE(FindHostCodePage("utf-8")->utf8);
  EXPECT_TRUE(FindHostCodePage("ibm273")->FromHost());
  EXPECT_EQ(FindHostCodePage("ibm273")->sign, SignConvention::kEbcdic);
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
