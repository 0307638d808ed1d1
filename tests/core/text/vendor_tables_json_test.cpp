// The committed Fujitsu, Hitachi and NEC tables against the vendors' JSON
// tables they were generated from: every code the JSON maps both ways.
// Linux only: glibc's iconv gives each Unicode character its CP932 form.
#ifndef _WIN32
#include <iconv.h>

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <string>

#include "text/host_code_page.h"
#include "text/host_tables.h"

namespace rosk::host {
namespace {

std::uint16_t Cp932Of(std::uint32_t cp) {
  iconv_t cd = iconv_open("CP932", "UCS-4BE");
  char in[4] = {static_cast<char>(cp >> 24), static_cast<char>(cp >> 16 & 0xFF), static_cast<char>(cp >> 8 & 0xFF),
                static_cast<char>(cp & 0xFF)};
  char out[8];
  char* src = in;
  char* dst = out;
  std::size_t left = 4, room = sizeof out;
  const bool ok = iconv(cd, &src, &left, &dst, &room) != static_cast<std::size_t>(-1);
  iconv_close(cd);
  const auto n = static_cast<std::size_t>(dst - out);
  if (!ok || n == 0 || n > 2) return kNoCp932;
  return n == 1 ? static_cast<unsigned char>(out[0])
                : static_cast<std::uint16_t>(static_cast<unsigned char>(out[0]) << 8 | static_cast<unsigned char>(out[1]));
}

nlohmann::json Load(const char* name) {
  std::ifstream in(std::string(ROSK_SOURCE_DIR) + "/tools/host_tables/json/" + name, std::ios::binary);
  EXPECT_TRUE(in) << name;
  return nlohmann::json::parse(in);
}

bool BothWays(const nlohmann::json& options) {
  for (const auto& o : options)
    if (o != "compatible") return false;
  return true;
}

// The both-ways entries of a table, each code once: a code listed twice
// (a fault of the table the generator reports) is left out.
std::map<unsigned, std::uint32_t> BothWayEntries(const char* name) {
  std::map<unsigned, std::uint32_t> entries;
  std::map<unsigned, int> listed;
  for (const auto& e : Load(name)) {
    const unsigned code = static_cast<unsigned>(std::stoul(e["code"].get<std::string>(), nullptr, 16));
    if (e["options"].size() != 0 && e["options"][0] == "encode_only") continue;
    ++listed[code];
    if (BothWays(e["options"]) && !e.contains("sp"))
      entries[code] = static_cast<std::uint32_t>(std::stoul(e["unicode"].get<std::string>(), nullptr, 16));
  }
  for (const auto& [code, times] : listed)
    if (times > 1) entries.erase(code);
  return entries;
}

TEST(VendorTablesJson, SingleByteCodesAreWhatTheJsonSays) {
  const struct {
    const char* page;
    const char* json;
  } tables[] = {
      {"jef-ebcdic", "fujitsu_ebcdic_mapping.json"}, {"jef-ebcdik", "fujitsu_ebcdik_mapping.json"},
      {"jef-ascii", "fujitsu_ascii_mapping.json"},   {"keis83-ebcdic", "hitachi_ebcdic_mapping.json"},
      {"keis78-ebcdik", "hitachi_ebcdik_mapping.json"}, {"jips-ebcdik", "nec_ebcdik_mapping.json"},
      {"jips-jis8", "nec_jis8_mapping.json"},
  };
  for (const auto& t : tables) {
    SCOPED_TRACE(t.page);
    const HostCodePage* page = FindHostCodePage(t.page);
    ASSERT_NE(page, nullptr);
    int checked = 0;
    for (const auto& [code, unicode] : BothWayEntries(t.json)) {
      // Hitachi's EBCDIC 0x7F says U+005C beside its own text, the quotation mark.
      const std::uint32_t fixed = t.json == std::string("hitachi_ebcdic_mapping.json") && code == 0x7F ? 0x22 : unicode;
      EXPECT_EQ(page->single[code], Cp932Of(fixed)) << std::hex << code;
      ++checked;
    }
    EXPECT_GT(checked, 150);
  }
}

// Standard codes are decoded by code: the JIS character, which the tables
// give in all but a known few places (a glyph of their choice there).
TEST(VendorTablesJson, DoubleByteCodesAreWhatTheJsonSays) {
  const struct {
    const char* page;
    const char* json;
    unsigned offset;
    int byCode;  // both-ways codes the JSON decodes by glyph to another CP932 character
  } tables[] = {
      {"jef-ebcdik", "fujitsu_jef_mapping.json", 0x8080, 47},  // DFF3 among them
      {"keis83-ebcdik", "hitachi_keis83_mapping.json", 0x8080, 0},
      {"keis78-ebcdik", "hitachi_keis78_mapping.json", 0x8080, 0},
      {"jips-ebcdik", "nec_jips_mapping.json", 0x0000, 4},
  };
  for (const auto& t : tables) {
    SCOPED_TRACE(t.page);
    const HostCodePage* page = FindHostCodePage(t.page);
    ASSERT_NE(page, nullptr);
    int checked = 0, byCode = 0;
    for (const auto& [code, unicode] : BothWayEntries(t.json)) {
      const std::uint16_t entry = page->dbl->Lookup(code >> 8, code & 0xFF);
      const std::uint16_t json = Cp932Of(unicode);
      ++checked;
      if (entry == json) continue;
      // Otherwise only a standard code may differ, and then it is a JIS character.
      const unsigned jis = code - t.offset;
      const bool standard = code >= t.offset && (jis >> 8) >= 0x21 && (jis >> 8) <= 0x7E && (jis & 0xFF) >= 0x21 &&
                            (jis & 0xFF) <= 0x7E;
      EXPECT_TRUE(standard && entry < 0xF000) << std::hex << code << " table " << entry << " JSON " << json;
      ++byCode;
    }
    EXPECT_EQ(byCode, t.byCode);
    EXPECT_GT(checked, 6800);
  }
}

}  // namespace
}  // namespace rosk::host
#endif
