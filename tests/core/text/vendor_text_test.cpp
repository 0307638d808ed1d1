// Fujitsu, Hitachi and NEC host text: the vectors from real machines, every
// standard kanji there and back, gaiji, the makers' shift codes broken every
// way, and a site's gaiji table.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "text/host_code_page.h"
#include "text/host_text.h"
#include "text/user_gaiji.h"

namespace rosk::host {
namespace {

using Bytes = std::vector<unsigned char>;

struct Decoded {
  std::string text;
  HostText result;
};

Decoded Decode(const char* page, TextLayout layout, const Bytes& bytes, const UserGaiji* gaiji = nullptr) {
  const HostCodePage* p = FindHostCodePage(page);
  EXPECT_NE(p, nullptr) << page;
  TextBuffer out;
  // The field is followed by bytes that would finish whatever it cuts: none of them may be read.
  Bytes padded = bytes;
  padded.insert(padded.end(), {0xA1, 0xA1, 0x29, 0x41, 0x71});
  HostText r = DecodeHostText(*p, layout, padded.data(), bytes.size(), out, OutputText::kCp932, gaiji);
  return {std::string(out.View()), r};
}

constexpr TextLayout kMixed = TextLayout::kMixed;
constexpr TextLayout kDouble = TextLayout::kDoubleByte;

// Each maker's way into and out of double-byte text.
struct Family {
  const char* page;
  Bytes in, out;
};
const Family kFamilies[] = {
    {"jef-ebcdik", {0x28}, {0x29}},
    {"keis83-ebcdik", {0x0A, 0x42}, {0x0A, 0x41}},
    {"keis78-ebcdic", {0x0A, 0x42}, {0x0A, 0x41}},
    {"jips-ebcdik", {0x1A, 0x70}, {0x1A, 0x71}},
    {"jips-jis8", {0x1A, 0x70}, {0x1A, 0x71}},
};

Bytes Mixed(const Family& f, const Bytes& dbcs) {
  Bytes b = f.in;
  b.insert(b.end(), dbcs.begin(), dbcs.end());
  b.insert(b.end(), f.out.begin(), f.out.end());
  return b;
}

const Family& FamilyOf(const char* page) {
  for (const Family& f : kFamilies)
    if (std::string(f.page).substr(0, 4) == std::string(page).substr(0, 4)) return f;
  return kFamilies[0];
}

TEST(VendorText, TheVectorsFromRealMachines) {
  // Fujitsu lower-case EBCDIC + JEF: "aあb海c".
  const Bytes aab = {0x81, 0x28, 0xA4, 0xA2, 0x29, 0x82, 0x28, 0xB3, 0xA4, 0x29, 0x83};
  Decoded d = Decode("jef-ebcdic", kMixed, aab);
  EXPECT_EQ(d.text, "aあb海c");
  EXPECT_EQ(d.result.flags, 0u);
  // The 9-point shift-in 0x38 opens a run as 0x28 does.
  EXPECT_EQ(Decode("jef-ebcdic", kMixed, {0x81, 0x38, 0xA4, 0xA2, 0x29}).text, "aあ");

  const struct {
    const char* page;
    Bytes dbcs;
    const char* text;
  } cases[] = {
      {"jef-ebcdik", {0xB4, 0xC1}, "漢"},
      {"keis83-ebcdik", {0xB4, 0xC1}, "漢"},
      {"keis78-ebcdik", {0xB4, 0xC1}, "漢"},
      {"jips-ebcdik", {0x34, 0x41}, "漢"},
      {"jips-jis8", {0x34, 0x41}, "漢"},
      // what Fujitsu hosts are reported to write
      {"jef-ebcdik", {0xE4, 0xC6}, "篭"},
      {"jef-ebcdik", {0xCF, 0xB6}, "籠"},
      {"jef-ebcdik", {0xC0, 0xD0}, "石"},
      // the 1978 order: 鰺 and 鯵 swapped against today's JIS, as KEIS83 has them
      {"jef-ascii", {0xB0, 0xB3, 0xF2, 0xCD}, "鰺鯵"},
      {"keis78-ebcdic", {0xB0, 0xB3, 0xF2, 0xCD}, "鰺鯵"},
      {"keis83-ebcdic", {0xB0, 0xB3, 0xF2, 0xCD}, "鯵鰺"},
      {"jips-jis8", {0x30, 0x33, 0x72, 0x4D}, "鰺鯵"},
      // by code, not by glyph: the JEF table's own choice for DFF3 is U+243D0
      {"jef-ebcdik", {0xDF, 0xF3}, "燗"},
      // Hitachi's own order in its 1978 table: the subset signs swapped
      {"keis78-ebcdik", {0xA2, 0xBE, 0xA2, 0xBF}, "⊃⊂"},
      {"keis83-ebcdik", {0xA2, 0xBE, 0xA2, 0xBF}, "⊂⊃"},
      // vendor extensions from the tables: JEF 41A3 两 has no CP932 form, NEC row 13 ① has
      {"jef-ebcdik", {0x41, 0xA3}, "〓"},
      {"jips-ebcdik", {0x2D, 0x21}, "①"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.page);
    EXPECT_EQ(Decode(c.page, kMixed, Mixed(FamilyOf(c.page), c.dbcs)).text, c.text);
    EXPECT_EQ(Decode(c.page, kDouble, c.dbcs).text, c.text);
  }
}

TEST(VendorText, SingleByteHalvesAndBlanks) {
  const struct {
    const char* page;
    TextLayout layout;
    Bytes bytes;
    const char* text;
  } cases[] = {
      {"jef-ebcdik", kMixed, {0xC1, 0x81, 0x82, 0xF1, 0x40}, "Aｱｲ1 "},
      {"jef-ebcdic", kMixed, {0xC1, 0x81, 0x82, 0xF1}, "Aab1"},
      {"keis83-ebcdik", kMixed, {0xC1, 0x81, 0x59}, "Aｱa"},
      {"jips-jis8", kMixed, {0x41, 0xB1, 0x31, 0x4D, 0x5D}, "Aｱ1M]"},
      // pure double-byte blanks: JEF and KEIS 4040 (and A1A1), JIPS 2121
      {"jef-ebcdik", kDouble, {0x40, 0x40, 0xA1, 0xA1}, "　　"},
      {"keis78-ebcdik", kDouble, {0x40, 0x40}, "　"},
      {"jips-jis8", kDouble, {0x21, 0x21}, "　"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.page);
    Decoded d = Decode(c.page, c.layout, c.bytes);
    EXPECT_EQ(d.text, c.text);
    EXPECT_EQ(d.result.flags, 0u);
  }
}

TEST(VendorText, GaijiShowTheSubstituteWithTheirCodes) {
  const struct {
    const char* page;
    Bytes dbcs;
    std::uint16_t code;
  } cases[] = {
      {"jef-ebcdik", {0x80, 0xA1}, 0x80A1}, {"jef-ebcdic", {0xA0, 0xFE}, 0xA0FE},
      {"keis83-ebcdik", {0x81, 0xA1}, 0x81A1}, {"keis78-ebcdik", {0xA0, 0xFE}, 0xA0FE},
      {"jips-ebcdik", {0x74, 0x21}, 0x7421}, {"jips-jis8", {0x7E, 0x7E}, 0x7E7E},
      {"jips-jis8", {0xE0, 0xA1}, 0xE0A1}, {"jips-ebcdik", {0xFE, 0xFE}, 0xFEFE},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.page);
    for (const Bytes& field : {Mixed(FamilyOf(c.page), c.dbcs), c.dbcs}) {
      Decoded d = Decode(c.page, field == c.dbcs ? kDouble : kMixed, field);
      EXPECT_EQ(d.text, "〓");
      EXPECT_EQ(d.result.flags, kTextGaiji);
      ASSERT_EQ(d.result.codeCount, 1u);
      EXPECT_EQ(d.result.codes[0], c.code);
    }
  }
}

// A field cut inside a character, a shift left open or closed twice, a shift
// code as the last byte (or half of one): flagged, and nothing read past the field.
TEST(VendorText, BrokenShiftsAreFlaggedWithoutReadingPastTheField) {
  for (const Family& f : kFamilies) {
    SCOPED_TRACE(f.page);
    const bool jips = f.page[1] == 'i';
    const Bytes kan = jips ? Bytes{0x34, 0x41} : Bytes{0xB4, 0xC1};
    // A, shift in, 漢, half of the next character: cut by the field's end
    Bytes cut = {0xC1};
    cut.insert(cut.end(), f.in.begin(), f.in.end());
    cut.insert(cut.end(), kan.begin(), kan.end());
    cut.push_back(kan[0]);
    Decoded d = Decode(f.page, kMixed, cut);
    EXPECT_EQ(d.text.substr(1), "漢〓");
    EXPECT_EQ(d.result.flags, kTextCutCharacter | kTextShiftError);

    // a shift code as the field's last byte(s): a run opened and never closed
    Bytes last = {0xC1};
    last.insert(last.end(), f.in.begin(), f.in.end());
    d = Decode(f.page, kMixed, last);
    EXPECT_EQ(d.text.size(), 1u);
    EXPECT_EQ(d.result.flags, kTextShiftError);

    // a close without an open
    Bytes close = {0xC1};
    close.insert(close.end(), f.out.begin(), f.out.end());
    d = Decode(f.page, kMixed, close);
    EXPECT_EQ(d.text.size(), 1u);
    EXPECT_EQ(d.result.flags, kTextShiftError);

    // a character cut by the shift-out
    Bytes byShift = f.in;
    byShift.push_back(kan[0]);
    byShift.insert(byShift.end(), f.out.begin(), f.out.end());
    d = Decode(f.page, kMixed, byShift);
    EXPECT_EQ(d.text, "〓");
    EXPECT_EQ(d.result.flags, kTextCutCharacter);

    if (f.in.size() == 2) {
      // half a two-byte shift code at the end, in single- and in double-byte text
      Bytes half = {0xC1, f.in[0]};
      d = Decode(f.page, kMixed, half);
      EXPECT_EQ(d.text.size(), 1u);
      EXPECT_EQ(d.result.flags, kTextShiftError);
      Bytes halfOut = f.in;
      halfOut.insert(halfOut.end(), kan.begin(), kan.end());
      halfOut.push_back(f.out[0]);
      d = Decode(f.page, kMixed, halfOut);
      EXPECT_EQ(d.text, "漢");
      EXPECT_EQ(d.result.flags, kTextShiftError);
    }
  }
}

// JIS X 0208:1983 swapped these 22 pairs of kanji against the 1978 order.
constexpr std::uint16_t kSwaps1978[][2] = {
    {0x3033, 0x724D}, {0x3229, 0x7274}, {0x3342, 0x695A}, {0x3349, 0x5978}, {0x3376, 0x635E}, {0x3443, 0x5E75},
    {0x3452, 0x6B5D}, {0x375B, 0x7074}, {0x395C, 0x6268}, {0x3C49, 0x6922}, {0x3F59, 0x7057}, {0x4128, 0x6C4D},
    {0x445B, 0x5464}, {0x4557, 0x626A}, {0x456E, 0x5B6D}, {0x4573, 0x5E39}, {0x4676, 0x6D6E}, {0x4768, 0x6A24},
    {0x4930, 0x5B58}, {0x4B79, 0x5056}, {0x4C79, 0x692E}, {0x4F36, 0x6446},
};

unsigned Swap1978(unsigned jis) {
  for (const auto& pair : kSwaps1978) {
    if (pair[0] == jis) return pair[1];
    if (pair[1] == jis) return pair[0];
  }
  return jis;
}

std::string SjisOf(unsigned jis) {
  const unsigned j1 = jis >> 8, j2 = jis & 0xFF;
  const unsigned s1 = ((j1 + 1) >> 1) + (j1 <= 0x5E ? 0x70 : 0xB0);
  const unsigned s2 = j2 + ((j1 & 1) != 0 ? (j2 < 0x60 ? 0x1F : 0x20) : 0x7E);
  return {static_cast<char>(s1), static_cast<char>(s2)};
}

// Every standard kanji (JIS X 0208 rows 16-83; level 1 ends at 4F53):
// CP932 to the host's bytes and back through the tables.
TEST(VendorText, EveryStandardKanjiRoundTrips) {
  const struct {
    const char* page;
    unsigned offset;
    bool order1978;
  } sets[] = {
      {"jef-ebcdik", 0x8080, true},
      {"keis83-ebcdik", 0x8080, false},
      {"keis78-ebcdik", 0x8080, true},
      {"jips-jis8", 0x0000, true},
  };
  for (const auto& s : sets) {
    SCOPED_TRACE(s.page);
    int checked = 0;
    for (unsigned row = 0x30; row <= 0x73; ++row)
      for (unsigned cell = 0x21; cell <= 0x7E; ++cell) {
        const unsigned jis = row << 8 | cell;
        if (jis > 0x4F53 && jis < 0x5021) continue;
        const std::string cp932 = SjisOf(jis);
        const unsigned host = (s.order1978 ? Swap1978(jis) : jis) + s.offset;
        const Bytes dbcs = {static_cast<unsigned char>(host >> 8), static_cast<unsigned char>(host & 0xFF)};
        ASSERT_EQ(Decode(s.page, kDouble, dbcs).text, cp932) << std::hex << jis;
        ASSERT_EQ(Decode(s.page, kMixed, Mixed(FamilyOf(s.page), dbcs)).text, cp932) << std::hex << jis;
        ++checked;
      }
    EXPECT_EQ(checked, 6349);
  }
}

TEST(VendorText, ASitesGaijiTableNamesItsCodes) {
  UserGaiji gaiji;
  std::vector<std::string> problems;
  ASSERT_TRUE(gaiji.Parse("# our gaiji\n"
                          "[jef]\n80A1 髙\n80A2  (株) \n"
                          "[keis78-ebcdik]\n81A1 﨑\n"
                          "[keis]\n81A1 崎\n81A2 x\nZZ99 bad\n81A3\n"
                          "[unisys]\n0001 x\n",
                          problems));
  EXPECT_EQ(gaiji.Size(), 5u);
  ASSERT_EQ(problems.size(), 4u);
  EXPECT_EQ(problems[0], "line 10: the code is not 2 or 4 hexadecimal digits");
  EXPECT_EQ(problems[1], "line 11: no text after the code");
  EXPECT_EQ(problems[2], "line 12: the section names no maker (ibm, jef, keis, jips) and no character set");
  EXPECT_EQ(problems[3], "line 13: an entry outside a known [section]");

  Decoded d = Decode("jef-ebcdic", kMixed, {0xC1, 0x28, 0x80, 0xA1, 0x80, 0xA2, 0x80, 0xA3, 0x29}, &gaiji);
  EXPECT_EQ(d.text, "A髙(株)〓");
  EXPECT_EQ(d.result.flags, kTextGaiji);  // the one the table does not name
  EXPECT_EQ(d.result.codes[0], 0x80A3);
  // the character set's own section wins over its maker's
  EXPECT_EQ(Decode("keis78-ebcdik", kDouble, {0x81, 0xA1}, &gaiji).text, "﨑");
  EXPECT_EQ(Decode("keis83-ebcdik", kDouble, {0x81, 0xA1}, &gaiji).text, "崎");
  // JEF's table does not reach NEC data
  EXPECT_EQ(Decode("jips-ebcdik", kDouble, {0x80, 0xA1}, &gaiji).result.flags, kTextUnmapped);
}

TEST(VendorText, GaijiTablesInUtf8AndTheirFaults) {
  UserGaiji utf8;
  std::vector<std::string> problems;
  ASSERT_TRUE(utf8.Parse(std::string("\xEF\xBB\xBF[jips]\r\nE0A1 ") + reinterpret_cast<const char*>(u8"髙") + "\r\n",
                         problems));
  EXPECT_TRUE(problems.empty());
  EXPECT_EQ(Decode("jips-jis8", kDouble, {0xE0, 0xA1}, &utf8).text, "髙");

  UserGaiji none;
  EXPECT_FALSE(none.Parse("80A1 x\n", problems));
  EXPECT_EQ(problems.back(), "line 1: an entry outside a known [section]");
  UserGaiji empty;
  problems.clear();
  EXPECT_TRUE(empty.Parse("# nothing yet\n[jef]\n", problems));
  EXPECT_TRUE(empty.Empty());

  // A text cut inside a character would take the next character's byte when
  // shown ("〓ｱｲ" read as "こｲ"): the line is refused, by its number.
  UserGaiji cut;
  problems.clear();
  EXPECT_TRUE(cut.Parse("[ibm]\n6941 \x82\n6942 A\x82\x20\n6943 \x80\n6944 \x82\xA0\n", problems));
  EXPECT_EQ(problems, (std::vector<std::string>{"line 2: the text is not whole CP932 characters",
                                                "line 3: the text is not whole CP932 characters",
                                                "line 4: the text is not whole CP932 characters"}));
  EXPECT_EQ(cut.Size(), 1u) << "あ (82 A0) is whole";
}

}  // namespace
}  // namespace rosk::host
