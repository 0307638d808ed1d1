#include "vendor_pages.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <utility>

#include "iconv_converter.h"

namespace gen {

namespace {

using rosk::host::kDoubleFirst;
using rosk::host::kDoubleLast;
using rosk::host::kDoubleSpan;
using rosk::host::kGaiji;
using rosk::host::kNoCp932;
using rosk::host::kUnmapped;

// A rectangle of double-byte codes: lead bytes first..last of the high
// byte, trail bytes first..last of the low byte.
struct CodeArea {
  unsigned first, last;
  bool Holds(unsigned code) const {
    return (code >> 8) >= (first >> 8) && (code >> 8) <= (last >> 8) && (code & 0xFF) >= (first & 0xFF) &&
           (code & 0xFF) <= (last & 0xFF);
  }
};

// How a vendor's double-byte set relates to JIS X 0208.
struct DoubleSet {
  const char* json;
  unsigned jisOffset;          // host code - JIS code for the standard characters
  bool order1978;              // the 1978 order: 22 pairs of kanji swapped against today's
  std::vector<CodeArea> gaiji;  // the user-defined areas
};

const DoubleSet kDoubleSets[] = {
    {"fujitsu_jef_mapping.json", 0x8080, true, {{0x80A1, 0xA0FE}}},
    {"hitachi_keis83_mapping.json", 0x8080, false, {{0x81A1, 0xA0FE}}},
    {"hitachi_keis78_mapping.json", 0x8080, true, {{0x81A1, 0xA0FE}}},
    {"nec_jips_mapping.json", 0x0000, true, {{0x7421, 0x7E7E}, {0xE0A1, 0xFEFE}}},
};

// Faults of the source tables that their own neighbours show: a code
// listed twice where the code before it is missing, or a code point that
// contradicts the entry's own text. Each must match exactly one entry.
struct Erratum {
  const char* json;
  unsigned code;          // as listed
  std::uint32_t unicode;  // as listed
  unsigned fixedCode;
  std::uint32_t fixedUnicode;
};

const Erratum kErrata[] = {
    // ｪ..ﾊ run from 0x8A to 0x90 without a gap: ﾈ belongs to 0x8E, which is missing.
    {"hitachi_ebcdic_mapping.json", 0x8F, 0xFF88, 0x8E, 0xFF88},
    // The entry's text is the quotation mark, as in the katakana table; the code point says yen/backslash.
    {"hitachi_ebcdic_mapping.json", 0x7F, 0x005C, 0x7F, 0x0022},
    // ﾒ listed at 0xA8 beside ﾓ, with 0xA7 missing, as in the other EBCDIK tables.
    {"nec_ebcdik_mapping.json", 0xA8, 0xFF92, 0xA7, 0xFF92},
    // JIS X 0201 is ASCII here: M ] m } each listed one code late, their own codes missing.
    {"nec_jis8_mapping.json", 0x4E, 0x004D, 0x4D, 0x004D},
    {"nec_jis8_mapping.json", 0x5E, 0x005D, 0x5D, 0x005D},
    {"nec_jis8_mapping.json", 0x6E, 0x006D, 0x6D, 0x006D},
    {"nec_jis8_mapping.json", 0x7E, 0x007D, 0x7D, 0x007D},
};

struct Entry {
  std::uint32_t unicode = 0;
  bool sequence = false;    // more than one code point: no single CP932 character
  bool unmappable = false;  // the vendor says it has no Unicode form
  bool conflicting = false; // listed again with another character
};

bool Has(const nlohmann::json& options, const char* name) {
  return std::find(options.begin(), options.end(), name) != options.end();
}

// The decodable entries of one JSON table: encode-only entries left out,
// a compatibility ideograph yielding to the unified one of the same code.
bool LoadEntries(const std::string& folder, const char* json, std::map<unsigned, Entry>& entries) {
  std::ifstream in(folder + "/" + json, std::ios::binary);
  if (!in) {
    std::cerr << "gen_host_tables: cannot read " << json << "\n";
    return false;
  }
  nlohmann::json doc;
  try {
    doc = nlohmann::json::parse(in);
  } catch (const nlohmann::json::exception& e) {
    std::cerr << "gen_host_tables: " << json << ": " << e.what() << "\n";
    return false;
  }
  std::vector<bool> used(std::size(kErrata), false);
  std::set<unsigned> compatibility;  // codes whose entry so far is a compatibility ideograph
  for (const nlohmann::json& item : doc) {
    const nlohmann::json& options = item.at("options");
    if (Has(options, "encode_only")) continue;
    unsigned code = static_cast<unsigned>(std::stoul(item.at("code").get<std::string>(), nullptr, 16));
    Entry e;
    e.unicode = static_cast<std::uint32_t>(std::stoul(item.at("unicode").get<std::string>(), nullptr, 16));
    e.sequence = item.contains("sp");
    e.unmappable = Has(options, "unmappable");
    for (std::size_t k = 0; k < std::size(kErrata); ++k) {
      const Erratum& fix = kErrata[k];
      if (std::string(json) != fix.json || code != fix.code || e.unicode != fix.unicode) continue;
      code = fix.fixedCode;
      e.unicode = fix.fixedUnicode;
      used[k] = true;
    }
    const bool cjkCompatibility = Has(options, "cjk_ci");
    auto [at, fresh] = entries.emplace(code, e);
    if (fresh) {
      if (cjkCompatibility) compatibility.insert(code);
      continue;
    }
    if (cjkCompatibility) continue;
    if (compatibility.erase(code) != 0) {
      at->second = e;
    } else if (at->second.unicode != e.unicode || at->second.sequence != e.sequence) {
      at->second.conflicting = true;
    }
  }
  for (std::size_t k = 0; k < std::size(kErrata); ++k)
    if (std::string(json) == kErrata[k].json && !used[k]) {
      std::cerr << "gen_host_tables: " << json << " no longer has the fault at 0x" << std::hex << kErrata[k].code
                << std::dec << "; drop the erratum\n";
      return false;
    }
  return true;
}

// A character as CP932, or kNoCp932.
std::uint16_t Cp932Of(Converter& toCp932, const Entry& e) {
  if (e.unmappable || e.sequence) return kNoCp932;
  std::string cp932;
  if (!toCp932.Convert(Ucs4(e.unicode), cp932) || cp932.empty() || cp932.size() > 2) return kNoCp932;
  std::uint16_t code = 0;
  for (unsigned char c : cp932) code = static_cast<std::uint16_t>(code << 8 | c);
  return code;
}

// The Shift_JIS (and CP932) code of a JIS X 0208 code: plain arithmetic.
std::uint16_t SjisOf(unsigned jis) {
  const unsigned j1 = jis >> 8, j2 = jis & 0xFF;
  const unsigned s1 = ((j1 + 1) >> 1) + (j1 <= 0x5E ? 0x70 : 0xB0);
  const unsigned s2 = j2 + ((j1 & 1) != 0 ? (j2 < 0x60 ? 0x1F : 0x20) : 0x7E);
  return static_cast<std::uint16_t>(s1 << 8 | s2);
}

// The JIS X 0208 codes that hold a character, as glibc's EUC-JP knows them.
const std::set<unsigned>& JisPositions() {
  static const std::set<unsigned> kPositions = [] {
    std::set<unsigned> s;
    Converter fromEuc("UCS-4BE", "EUC-JP");
    std::string ucs;
    for (unsigned j1 = 0x21; j1 <= 0x7E; ++j1)
      for (unsigned j2 = 0x21; j2 <= 0x7E; ++j2)
        if (fromEuc.Convert({static_cast<char>(j1 | 0x80), static_cast<char>(j2 | 0x80)}, ucs) && ucs.size() == 4)
          s.insert(j1 << 8 | j2);
    return s;
  }();
  return kPositions;
}

std::string Hex(unsigned code) {
  char text[8];
  std::snprintf(text, sizeof text, "%04X", code);
  return text;
}

// Pairs of JIS codes, the lower first.
using Swaps = std::set<std::pair<unsigned, unsigned>>;

// The double-byte table of one set. Standard codes decode by code, as the
// JIS character at that place, whatever glyph the vendor table picked for
// it; where the vendor table swaps two standard characters, the swap is the
// vendor's order and is kept. Everything else decodes from the table.
bool DeriveDouble(const DoubleSet& set, const std::string& folder, std::vector<std::uint16_t>& dbl,
                  std::map<unsigned, std::uint32_t>& unicode, std::string& log, Swaps& kanjiSwaps) {
  std::map<unsigned, Entry> entries;
  if (!LoadEntries(folder, set.json, entries)) return false;
  Converter toCp932("CP932", "UCS-4BE");
  if (!toCp932.ok()) {
    std::cerr << "gen_host_tables: iconv has no CP932\n";
    return false;
  }
  auto jisOf = [&](unsigned code) -> unsigned {
    if (code < set.jisOffset) return 0;
    const unsigned jis = code - set.jisOffset;
    return JisPositions().count(jis) != 0 ? jis : 0;
  };
  std::map<std::uint16_t, unsigned> standardBySjis;  // CP932 code of a standard character -> host code
  for (const auto& [code, e] : entries)
    if (unsigned jis = jisOf(code)) standardBySjis[SjisOf(jis)] = code;

  dbl.assign(kDoubleSpan * kDoubleSpan, kUnmapped);
  Swaps swaps;
  int byCode = 0, fromTable = 0, conflicts = 0, byGlyph = 0;
  std::string conflictList, glyphList;
  for (const auto& [code, e] : entries) {
    const unsigned lead = code >> 8, trail = code & 0xFF;
    if (lead < kDoubleFirst || lead > kDoubleLast || trail < kDoubleFirst || trail > kDoubleLast) {
      std::cerr << "gen_host_tables: " << set.json << ": code " << Hex(code) << " is not a double-byte code\n";
      return false;
    }
    std::uint16_t& slot = dbl[DoubleIndex(lead, trail)];
    const std::uint16_t table = e.conflicting ? kNoCp932 : Cp932Of(toCp932, e);
    const unsigned jis = jisOf(code);
    if (jis == 0) {
      if (e.conflicting) {
        ++conflicts;
        conflictList += " " + Hex(code);
        slot = kUnmapped;  // the table cannot say which character it is
      } else {
        ++fromTable;
        slot = table;
        // What CP932 lacks still has its character, for output that keeps them all.
        if (table == kNoCp932 && !e.unmappable && !e.sequence) unicode[code] = e.unicode;
      }
      continue;
    }
    ++byCode;
    slot = SjisOf(jis);
    if (e.conflicting || table == slot) continue;
    // The vendor table names another standard character here: a swap when
    // that character's code names this one.
    const auto other = standardBySjis.find(table);
    if (other != standardBySjis.end()) {
      const Entry& o = entries.at(other->second);
      if (!o.conflicting && Cp932Of(toCp932, o) == SjisOf(jis)) {
        slot = table;
        swaps.insert(std::minmax(code, other->second));
        continue;
      }
    }
    ++byGlyph;
    glyphList += " " + Hex(code);
  }
  for (unsigned code = 0; code <= 0xFFFF; ++code)
    for (const CodeArea& area : set.gaiji)
      if (area.Holds(code)) dbl[DoubleIndex(code >> 8, code & 0xFF)] = kGaiji;

  kanjiSwaps.clear();
  std::string otherSwaps;
  for (const auto& [a, b] : swaps) {
    if ((jisOf(a) >> 8) >= 0x30 && (jisOf(b) >> 8) >= 0x30)
      kanjiSwaps.insert({jisOf(a), jisOf(b)});
    else
      otherSwaps += " " + Hex(a) + "/" + Hex(b);
  }
  log += std::string(set.json) + ": " + std::to_string(byCode) + " standard codes by code, " +
         std::to_string(fromTable) + " from the table, " + std::to_string(kanjiSwaps.size()) +
         " swapped kanji pairs;\n  other swaps kept:" + (otherSwaps.empty() ? " none" : otherSwaps) + "\n  " +
         std::to_string(byGlyph) + " codes the table decodes by glyph, decoded by code:" + glyphList + "\n  " +
         std::to_string(conflicts) + " codes listed with two characters, left unmapped:" + conflictList + "\n";
  return true;
}

bool DeriveSingle(const char* json, const std::string& folder, std::vector<std::uint16_t>& single,
                  std::vector<std::uint32_t>& unicode) {
  std::map<unsigned, Entry> entries;
  if (!LoadEntries(folder, json, entries)) return false;
  Converter toCp932("CP932", "UCS-4BE");
  single.assign(256, kUnmapped);
  unicode.assign(256, kNoUnicode);
  for (const auto& [code, e] : entries) {
    if (code > 0xFF || e.conflicting) {
      std::cerr << "gen_host_tables: " << json << ": code " << Hex(code)
                << (e.conflicting ? " is listed with two characters\n" : " is not a single-byte code\n");
      return false;
    }
    single[code] = Cp932Of(toCp932, e);
    if (!e.unmappable && !e.sequence) unicode[code] = e.unicode;
  }
  return true;
}

}  // namespace

const std::vector<VendorPage>& VendorPages() {
  static const std::vector<VendorPage> kPages = {
      {{"jef-ebcdic", "Fujitsu JEF kanji + EBCDIC (lower case)", "kFujitsu", 0x40, true, "jef"},
       "fujitsu_ebcdic_mapping.json", "fujitsu_jef_mapping.json"},
      {{"jef-ebcdik", "Fujitsu JEF kanji + EBCDIK (katakana)", "kFujitsu", 0x40, true, "jef"},
       "fujitsu_ebcdik_mapping.json", "fujitsu_jef_mapping.json"},
      {{"jef-ascii", "Fujitsu JEF kanji + EBCDIC ASCII", "kFujitsu", 0x40, true, "jef"},
       "fujitsu_ascii_mapping.json", "fujitsu_jef_mapping.json"},
      {{"keis83-ebcdik", "Hitachi KEIS (1983 order) + EBCDIK (katakana)", "kHitachi", 0x40, true, "keis83"},
       "hitachi_ebcdik_mapping.json", "hitachi_keis83_mapping.json"},
      {{"keis78-ebcdik", "Hitachi KEIS (1978 order) + EBCDIK (katakana)", "kHitachi", 0x40, true, "keis78"},
       "hitachi_ebcdik_mapping.json", "hitachi_keis78_mapping.json"},
      {{"keis83-ebcdic", "Hitachi KEIS (1983 order) + EBCDIC (lower case)", "kHitachi", 0x40, true, "keis83"},
       "hitachi_ebcdic_mapping.json", "hitachi_keis83_mapping.json"},
      {{"keis78-ebcdic", "Hitachi KEIS (1978 order) + EBCDIC (lower case)", "kHitachi", 0x40, true, "keis78"},
       "hitachi_ebcdic_mapping.json", "hitachi_keis78_mapping.json"},
      {{"jips-ebcdik", "NEC JIPS(J) kanji + EBCDIK (katakana)", "kNec", 0x40, true, "jips"},
       "nec_ebcdik_mapping.json", "nec_jips_mapping.json"},
      {{"jips-jis8", "NEC JIPS(J) kanji + JIS8 (ASCII and katakana)", "kNec", 0x20, false, "jips"},
       "nec_jis8_mapping.json", "nec_jips_mapping.json"},
  };
  return kPages;
}

bool DeriveVendor(const VendorPage& page, const std::string& folder, Tables& t, std::string& log) {
  if (!DeriveSingle(page.singleJson, folder, t.single, t.singleUnicode)) return false;
  // The double-byte sets are shared: each derived once, its swaps checked against the others'.
  struct Derived {
    std::vector<std::uint16_t> dbl;
    std::map<unsigned, std::uint32_t> unicode;
  };
  static std::map<std::string, Derived> derived;
  static std::map<std::string, Swaps> swapsOf;
  const DoubleSet* set = nullptr;
  for (const DoubleSet& s : kDoubleSets)
    if (std::string(s.json) == page.doubleJson) set = &s;
  if (set == nullptr) return false;
  auto found = derived.find(set->json);
  if (found == derived.end()) {
    Swaps swaps;
    Derived d;
    if (!DeriveDouble(*set, folder, d.dbl, d.unicode, log, swaps)) return false;
    // The 1978 order is the same 22 pairs in every set that keeps it, and no other set swaps a kanji.
    for (const auto& [name, seen] : swapsOf) {
      const DoubleSet* o = nullptr;
      for (const DoubleSet& s : kDoubleSets)
        if (name == s.json) o = &s;
      if (o->order1978 == set->order1978 && seen != swaps) {
        std::cerr << "gen_host_tables: " << set->json << " and " << name << " swap different kanji:";
        for (const auto& [a, b] : swaps) std::cerr << " " << Hex(a) << "/" << Hex(b);
        std::cerr << " against";
        for (const auto& [a, b] : seen) std::cerr << " " << Hex(a) << "/" << Hex(b);
        std::cerr << "\n";
        return false;
      }
    }
    if (swaps.size() != (set->order1978 ? 22u : 0u)) {
      std::cerr << "gen_host_tables: " << set->json << " swaps " << swaps.size() << " kanji pairs\n";
      return false;
    }
    swapsOf[set->json] = swaps;
    found = derived.emplace(set->json, std::move(d)).first;
  }
  t.dbl = found->second.dbl;
  t.dblUnicode = found->second.unicode;
  return true;
}

}  // namespace gen
