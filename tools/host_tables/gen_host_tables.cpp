// Derives the host code page tables of core/text/tables/: the IBM code pages
// and ISO-8859-1 from glibc's iconv (every single-byte code, and every
// double-byte code between SO and SI, converted to CP932 and to Unicode), the
// Fujitsu, Hitachi and NEC sets from the vendors' mapping tables in json/,
// and CP932 itself to Unicode and back, for UTF-8. Nothing is typed by hand.
//
//   gen_host_tables OUTPUT-FOLDER JSON-FOLDER
//
// Writes one source file per distinct table, cp932_unicode.cpp and
// table_list.cpp, which names the code pages. Code pages that share their
// double-byte set (IBM930 and IBM939, IBM1390 and IBM1399, the three JEF
// sets, ...) share one table.
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <map>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "iconv_converter.h"
#include "page_tables.h"
#include "text/unicode_tables.h"
#include "vendor_pages.h"

namespace {

using gen::Converter;
using gen::kNoUnicode;
using gen::PageNames;
using gen::Tables;
using rosk::host::kDoubleFirst;
using rosk::host::kDoubleLast;
using rosk::host::kDoubleSpan;
using rosk::host::kNoCp932;
using rosk::host::kUnmapped;

struct IbmPage {
  PageNames names;
  const char* iconvName;  // as glibc names it
};

const IbmPage kIbmPages[] = {
    {{"ibm037", "EBCDIC US/Canada (CCSID 37)", "kIbm", 0x40, true, nullptr}, "IBM037"},
    {{"ibm1140", "EBCDIC US/Canada with euro (CCSID 1140)", "kIbm", 0x40, true, nullptr}, "IBM1140"},
    {{"ibm500", "EBCDIC International (CCSID 500)", "kIbm", 0x40, true, nullptr}, "IBM500"},
    {{"ibm1148", "EBCDIC International with euro (CCSID 1148)", "kIbm", 0x40, true, nullptr}, "IBM1148"},
    {{"ibm273", "EBCDIC Germany/Austria (CCSID 273)", "kIbm", 0x40, true, nullptr}, "IBM273"},
    {{"ibm1141", "EBCDIC Germany/Austria with euro (CCSID 1141)", "kIbm", 0x40, true, nullptr}, "IBM1141"},
    {{"ibm277", "EBCDIC Denmark/Norway (CCSID 277)", "kIbm", 0x40, true, nullptr}, "IBM277"},
    {{"ibm1142", "EBCDIC Denmark/Norway with euro (CCSID 1142)", "kIbm", 0x40, true, nullptr}, "IBM1142"},
    {{"ibm278", "EBCDIC Finland/Sweden (CCSID 278)", "kIbm", 0x40, true, nullptr}, "IBM278"},
    {{"ibm1143", "EBCDIC Finland/Sweden with euro (CCSID 1143)", "kIbm", 0x40, true, nullptr}, "IBM1143"},
    {{"ibm280", "EBCDIC Italy (CCSID 280)", "kIbm", 0x40, true, nullptr}, "IBM280"},
    {{"ibm1144", "EBCDIC Italy with euro (CCSID 1144)", "kIbm", 0x40, true, nullptr}, "IBM1144"},
    {{"ibm284", "EBCDIC Spain/Latin America (CCSID 284)", "kIbm", 0x40, true, nullptr}, "IBM284"},
    {{"ibm1145", "EBCDIC Spain/Latin America with euro (CCSID 1145)", "kIbm", 0x40, true, nullptr}, "IBM1145"},
    {{"ibm285", "EBCDIC United Kingdom (CCSID 285)", "kIbm", 0x40, true, nullptr}, "IBM285"},
    {{"ibm1146", "EBCDIC United Kingdom with euro (CCSID 1146)", "kIbm", 0x40, true, nullptr}, "IBM1146"},
    {{"ibm297", "EBCDIC France (CCSID 297)", "kIbm", 0x40, true, nullptr}, "IBM297"},
    {{"ibm1147", "EBCDIC France with euro (CCSID 1147)", "kIbm", 0x40, true, nullptr}, "IBM1147"},
    {{"ibm871", "EBCDIC Iceland (CCSID 871)", "kIbm", 0x40, true, nullptr}, "IBM871"},
    {{"ibm1149", "EBCDIC Iceland with euro (CCSID 1149)", "kIbm", 0x40, true, nullptr}, "IBM1149"},
    {{"ibm930", "EBCDIC Japanese katakana + kanji (CCSID 930)", "kIbm", 0x40, true, "ibm930"}, "IBM930"},
    {{"ibm939", "EBCDIC Japanese Latin + kanji (CCSID 939)", "kIbm", 0x40, true, "ibm930"}, "IBM939"},
    {{"ibm1390", "EBCDIC Japanese katakana + kanji, extended (CCSID 1390)", "kIbm", 0x40, true, "ibm1390"}, "IBM1390"},
    {{"ibm1399", "EBCDIC Japanese Latin + kanji, extended (CCSID 1399)", "kIbm", 0x40, true, "ibm1390"}, "IBM1399"},
};

// Character sets of open systems, beside the hosts': ASCII digits and signs,
// no shift codes. UTF-8 is decoded by rule; its table holds ASCII only.
struct OpenPage {
  PageNames names;
  const char* iconvName;  // nullptr: UTF-8
};

const OpenPage kOpenPages[] = {
    {{"iso-8859-1", "ISO-8859-1 (Latin-1), files of open systems", "kOpen", 0x20, false, nullptr}, "ISO-8859-1"},
    {{"utf-8", "UTF-8, files of open systems", "kOpen", 0x20, false, nullptr}, nullptr},
};

// One host code as CP932 (the code, one or two bytes as a number) and as its
// character: CP932 kNoCp932 when iconv knows the character but CP932 has no
// form of it, kUnmapped when the code page has no character there; Unicode
// kNoUnicode unless the code is one character.
struct Converted {
  std::uint16_t cp932;
  std::uint32_t unicode;
};

Converted ToCp932(Converter& toUcs, Converter& toCp932, const std::string& host) {
  std::string ucs;
  if (!toUcs.Convert(host, ucs) || ucs.empty()) return {kUnmapped, kNoUnicode};
  if (ucs.size() != 4) return {kNoCp932, kNoUnicode};  // a sequence of characters: not one character
  const std::uint32_t unicode = static_cast<std::uint32_t>(static_cast<unsigned char>(ucs[0])) << 24 |
                                static_cast<std::uint32_t>(static_cast<unsigned char>(ucs[1])) << 16 |
                                static_cast<std::uint32_t>(static_cast<unsigned char>(ucs[2])) << 8 |
                                static_cast<unsigned char>(ucs[3]);
  std::string cp932;
  if (!toCp932.Convert(ucs, cp932) || cp932.empty() || cp932.size() > 2) return {kNoCp932, unicode};
  std::uint16_t code = 0;
  for (unsigned char c : cp932) code = static_cast<std::uint16_t>(code << 8 | c);
  return {code, unicode};
}

bool DeriveSingleIconv(const char* iconvName, bool mixed, Tables& t, Converter& toCp932) {
  Converter toUcs("UCS-4BE", iconvName);
  if (!toUcs.ok() || !toCp932.ok()) {
    std::cerr << "gen_host_tables: iconv does not know " << iconvName << "\n";
    return false;
  }
  t.single.assign(256, kUnmapped);
  t.singleUnicode.assign(256, kNoUnicode);
  for (int b = 0; b < 256; ++b) {
    if (mixed && (b == 0x0E || b == 0x0F)) continue;  // the shift codes: no character
    const Converted c = ToCp932(toUcs, toCp932, std::string(1, static_cast<char>(b)));
    t.single[static_cast<std::size_t>(b)] = c.cp932;
    t.singleUnicode[static_cast<std::size_t>(b)] = c.unicode;
  }
  return true;
}

bool DeriveIbm(const IbmPage& page, Tables& t) {
  Converter toCp932("CP932", "UCS-4BE");
  const bool mixed = page.names.doubleName != nullptr;
  if (!DeriveSingleIconv(page.iconvName, mixed, t, toCp932)) return false;
  if (!mixed) return true;
  Converter toUcs("UCS-4BE", page.iconvName);
  t.dbl.assign(kDoubleSpan * kDoubleSpan, kUnmapped);
  for (unsigned lead = kDoubleFirst; lead <= kDoubleLast; ++lead)
    for (unsigned trail = kDoubleFirst; trail <= kDoubleLast; ++trail) {
      const std::string host{'\x0E', static_cast<char>(lead), static_cast<char>(trail), '\x0F'};
      const Converted c = ToCp932(toUcs, toCp932, host);
      t.dbl[gen::DoubleIndex(lead, trail)] = c.cp932;
      if (c.cp932 == kNoCp932 && c.unicode != kNoUnicode) t.dblUnicode[lead << 8 | trail] = c.unicode;
    }
  return true;
}

bool DeriveOpen(const OpenPage& page, Tables& t) {
  if (page.iconvName != nullptr) {
    Converter toCp932("CP932", "UCS-4BE");
    return DeriveSingleIconv(page.iconvName, false, t, toCp932);
  }
  // UTF-8: the table holds what one byte is on its own, ASCII.
  t.single.assign(256, kUnmapped);
  t.singleUnicode.assign(256, kNoUnicode);
  for (unsigned b = 0; b < 0x80; ++b) {
    t.single[b] = static_cast<std::uint16_t>(b);
    t.singleUnicode[b] = b;
  }
  return true;
}

// "jef-ebcdik" -> "kJefEbcdik".
std::string Identifier(const char* name) {
  std::string id = "k";
  bool upper = true;
  for (const char* p = name; *p != '\0'; ++p) {
    if (*p == '-') {
      upper = true;
      continue;
    }
    id.push_back(upper && *p >= 'a' && *p <= 'z' ? static_cast<char>(*p - 'a' + 'A') : *p);
    upper = false;
  }
  return id;
}

// "jef-ebcdik" -> "jef_ebcdik", for file names.
std::string FileStem(const char* name) {
  std::string stem(name);
  for (char& c : stem)
    if (c == '-') c = '_';
  return stem;
}

std::string HexByte(unsigned b) {
  char text[8];
  std::snprintf(text, sizeof text, "0x%02X", b);
  return text;
}

void PutCodes(std::ostream& out, const std::uint16_t* codes, std::size_t n) {
  char item[16];
  for (std::size_t i = 0; i < n; ++i) {
    std::snprintf(item, sizeof item, "0x%04X,", codes[i]);
    out << (i % 12 == 0 ? "\n    " : " ") << item;
  }
  out << "\n";
}

const char kBanner[] =
    "// Generated by tools/host_tables/gen_host_tables from glibc iconv and the vendor\n"
    "// tables in tools/host_tables/json; do not edit. Rebuild with scripts/gen-host-tables.sh.\n";

bool WriteFile(const std::string& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary);
  out << text;
  return static_cast<bool>(out);
}

// A code page to write: what it is, where its tables came from, the tables.
struct Page {
  const PageNames* names;
  std::string source;  // a line about where the tables came from
  Tables tables;
};

// Unicode as 16-bit table entries: every single-byte character is in the BMP.
bool PutUnicode(std::ostream& out, const std::vector<std::uint32_t>& unicode) {
  std::vector<std::uint16_t> codes;
  for (std::uint32_t u : unicode) {
    if (u != kNoUnicode && u >= rosk::host::kNoUnicode16) return false;
    codes.push_back(u == kNoUnicode ? rosk::host::kNoUnicode16 : static_cast<std::uint16_t>(u));
  }
  PutCodes(out, codes.data(), codes.size());
  return true;
}

std::string SingleSource(const Page& page) {
  std::ostringstream out;
  const std::string id = Identifier(page.names->name);
  out << kBanner << "// " << page.source << ": the single-byte codes as CP932 and as Unicode.\n"
      << "#include \"text/host_tables.h\"\n\nnamespace rosk::host::tables {\n\n"
      << "extern const std::uint16_t " << id << "Single[256];\n"
      << "const std::uint16_t " << id << "Single[256] = {";
  PutCodes(out, page.tables.single.data(), 256);
  out << "};\n\nextern const std::uint16_t " << id << "Unicode[256];\n"
      << "const std::uint16_t " << id << "Unicode[256] = {";
  if (!PutUnicode(out, page.tables.singleUnicode)) return {};
  out << "};\n\n}  // namespace rosk::host::tables\n";
  return out.str();
}

// Every double-byte table in one file, each distinct row once: the tables
// of the extended code pages repeat most rows of the others.
std::string DoubleSource(const std::vector<const Page*>& owners, const std::vector<std::vector<std::string>>& sharers) {
  std::ostringstream out;
  out << kBanner << "// The double-byte codes as CP932, one row per lead byte that has any\n"
      << "// character (rows hold the trail bytes 0x21-0xFE), each distinct row once.\n"
      << "#include \"text/host_tables.h\"\n\nnamespace rosk::host::tables {\n\nnamespace {\n";
  std::vector<std::vector<std::uint16_t>> rows;  // distinct rows, in order of first use
  std::vector<std::vector<int>> rowOf(owners.size(), std::vector<int>(kDoubleSpan, -1));
  for (std::size_t t = 0; t < owners.size(); ++t) {
    const std::vector<std::uint16_t>& dbl = owners[t]->tables.dbl;
    for (unsigned lead = 0; lead < kDoubleSpan; ++lead) {
      std::vector<std::uint16_t> row(dbl.begin() + lead * kDoubleSpan, dbl.begin() + (lead + 1) * kDoubleSpan);
      bool used = false;
      for (std::uint16_t c : row) used = used || c != kUnmapped;
      if (!used) continue;
      std::size_t k = 0;
      while (k < rows.size() && rows[k] != row) ++k;
      if (k == rows.size()) {
        rows.push_back(row);
        out << "\nconst std::uint16_t kRow" << k << "[kDoubleSpan] = {";
        PutCodes(out, row.data(), kDoubleSpan);
        out << "};\n";
      }
      rowOf[t][lead] = static_cast<int>(k);
    }
  }
  out << "\n}  // namespace\n";
  for (std::size_t t = 0; t < owners.size(); ++t) {
    const std::string id = Identifier(owners[t]->names->name) + "Double";
    const std::map<unsigned, std::uint32_t>& extra = owners[t]->tables.dblUnicode;
    if (!extra.empty()) {
      out << "\n// What CP932 lacks, as Unicode, by host code.\nconst DoubleUnicode " << id << "Unicode[] = {";
      std::size_t i = 0;
      char item[32];
      for (const auto& [code, unicode] : extra) {
        std::snprintf(item, sizeof item, "{0x%04X, 0x%05X},", code, static_cast<unsigned>(unicode));
        out << (i++ % 6 == 0 ? "\n    " : " ") << item;
      }
      out << "\n};\n";
    }
    out << "\n// " << owners[t]->names->name;
    for (const std::string& name : sharers[t]) out << ", " << name;
    out << "\nextern const DoubleByteTable " << id << ";\nconst DoubleByteTable " << id << " = {{";
    for (unsigned lead = 0; lead < kDoubleSpan; ++lead) {
      const std::string name = rowOf[t][lead] < 0 ? "nullptr" : "kRow" + std::to_string(rowOf[t][lead]);
      out << (lead % 8 == 0 ? "\n    " : " ") << name << ",";
    }
    if (extra.empty())
      out << "\n}, nullptr, 0};\n";
    else
      out << "\n}, " << id << "Unicode, " << extra.size() << "};\n";
  }
  out << "\n}  // namespace rosk::host::tables\n";
  return out.str();
}

// CP932 itself as Unicode and back: what UTF-8 output and UTF-8 data need.
// Rows only where a lead byte (or a high byte of a code point) has any.
bool Cp932Source(std::string& text) {
  Converter fromCp932("UCS-4BE", "CP932");
  Converter toCp932("CP932", "UCS-4BE");
  if (!fromCp932.ok() || !toCp932.ok()) {
    std::cerr << "gen_host_tables: iconv has no CP932\n";
    return false;
  }
  auto unicodeOf = [&](const std::string& bytes) -> std::uint16_t {
    std::string ucs;
    if (!fromCp932.Convert(bytes, ucs) || ucs.size() != 4 || ucs[0] != 0 || ucs[1] != 0) return rosk::host::kNoUnicode16;
    return static_cast<std::uint16_t>(static_cast<unsigned char>(ucs[2]) << 8 | static_cast<unsigned char>(ucs[3]));
  };
  std::ostringstream out;
  out << kBanner << "// CP932 as Unicode (glibc's CP932) and Unicode as CP932.\n"
      << "#include \"text/unicode_tables.h\"\n\nnamespace rosk::host::tables {\n\nnamespace {\n";
  std::vector<std::uint16_t> single(256, rosk::host::kNoUnicode16);
  for (unsigned b = 0; b < 256; ++b)
    if (!rosk::host::IsCp932Lead(b)) single[b] = unicodeOf(std::string(1, static_cast<char>(b)));
  std::vector<std::string> leadRows;
  for (unsigned lead = rosk::host::kCp932LeadFirst; lead <= rosk::host::kCp932LeadLast; ++lead) {
    std::vector<std::uint16_t> row(rosk::host::kCp932TrailSpan, rosk::host::kNoUnicode16);
    bool any = false;
    for (unsigned trail = rosk::host::kCp932TrailFirst; trail <= rosk::host::kCp932TrailLast; ++trail) {
      if (!rosk::host::IsCp932Lead(lead)) break;
      const std::uint16_t u = unicodeOf({static_cast<char>(lead), static_cast<char>(trail)});
      row[trail - rosk::host::kCp932TrailFirst] = u;
      any = any || u != rosk::host::kNoUnicode16;
    }
    if (!any) {
      leadRows.push_back("nullptr");
      continue;
    }
    leadRows.push_back("kLead" + HexByte(lead).substr(2));
    out << "\nconst std::uint16_t " << leadRows.back() << "[kCp932TrailSpan] = {";
    PutCodes(out, row.data(), row.size());
    out << "};\n";
  }
  std::vector<std::string> unicodeRows;
  for (unsigned high = 0; high < 256; ++high) {
    std::vector<std::uint16_t> row(256, kNoCp932);
    bool any = false;
    for (unsigned low = 0; low < 256; ++low) {
      const std::uint32_t cp = high << 8 | low;
      if (cp >= 0xD800 && cp <= 0xDFFF) continue;
      std::string bytes;
      if (!toCp932.Convert(gen::Ucs4(cp), bytes) || bytes.empty() || bytes.size() > 2) continue;
      std::uint16_t code = 0;
      for (unsigned char c : bytes) code = static_cast<std::uint16_t>(code << 8 | c);
      row[low] = code;
      any = true;
    }
    if (!any) {
      unicodeRows.push_back("nullptr");
      continue;
    }
    unicodeRows.push_back("kUnicode" + HexByte(high).substr(2));
    out << "\nconst std::uint16_t " << unicodeRows.back() << "[256] = {";
    PutCodes(out, row.data(), row.size());
    out << "};\n";
  }
  out << "\n}  // namespace\n\nconst std::uint16_t kCp932SingleUnicode[256] = {";
  PutCodes(out, single.data(), single.size());
  out << "};\n\nconst std::uint16_t* const kCp932DoubleUnicode[kCp932LeadSpan] = {";
  for (std::size_t i = 0; i < leadRows.size(); ++i) out << (i % 8 == 0 ? "\n    " : " ") << leadRows[i] << ",";
  out << "\n};\n\nconst std::uint16_t* const kUnicodeCp932[256] = {";
  for (std::size_t i = 0; i < unicodeRows.size(); ++i) out << (i % 8 == 0 ? "\n    " : " ") << unicodeRows[i] << ",";
  out << "\n};\n\n}  // namespace rosk::host::tables\n";
  text = out.str();
  return true;
}

std::string ListSource(const std::vector<std::string>& declarations, const std::vector<std::string>& entries) {
  std::ostringstream out;
  out << kBanner << "// The host code pages and their tables.\n"
      << "#include \"text/host_tables.h\"\n\nnamespace rosk::host::tables {\n\n";
  for (const std::string& d : declarations) out << d << "\n";
  out << "\n}  // namespace rosk::host::tables\n\nnamespace rosk::host {\n\n"
      << "std::span<const TableEntry> GeneratedTables() {\n  static constexpr TableEntry kList[] = {\n";
  for (const std::string& e : entries) out << "      " << e << "\n";
  out << "  };\n  return kList;\n}\n\n}  // namespace rosk::host\n";
  return out.str();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: gen_host_tables OUTPUT-FOLDER JSON-FOLDER\n";
    return 2;
  }
  const std::string folder = argv[1], json = argv[2];
  std::vector<Page> pages;
  for (const IbmPage& ibm : kIbmPages) {
    pages.push_back({&ibm.names, ibm.iconvName, {}});
    if (!DeriveIbm(ibm, pages.back().tables)) return 1;
  }
  std::string log;
  for (const gen::VendorPage& vendor : gen::VendorPages()) {
    pages.push_back({&vendor.names, std::string(vendor.singleJson) + ", " + vendor.doubleJson, {}});
    if (!gen::DeriveVendor(vendor, json, pages.back().tables, log)) return 1;
  }
  for (const OpenPage& open : kOpenPages) {
    pages.push_back({&open.names, open.iconvName != nullptr ? open.iconvName : "UTF-8 (ASCII bytes)", {}});
    if (!DeriveOpen(open, pages.back().tables)) return 1;
  }

  std::vector<const Page*> doubleOwners;  // the first page of each distinct double-byte set
  std::vector<std::vector<std::string>> doubleSharers;
  std::vector<std::string> declarations, entries;
  for (const Page& page : pages) {
    const PageNames& names = *page.names;
    const std::string singleText = SingleSource(page);
    if (singleText.empty()) {
      std::cerr << "gen_host_tables: " << names.name << " has a single-byte character beyond the BMP\n";
      return 1;
    }
    if (!WriteFile(folder + "/single_" + FileStem(names.name) + ".cpp", singleText)) return 1;
    const std::string single = Identifier(names.name) + "Single";
    const std::string unicode = Identifier(names.name) + "Unicode";
    declarations.push_back("extern const std::uint16_t " + single + "[256];");
    declarations.push_back("extern const std::uint16_t " + unicode + "[256];");
    std::string dbl = "nullptr";
    if (names.doubleName != nullptr) {
      std::size_t k = 0;
      while (k < doubleOwners.size() && std::string(doubleOwners[k]->names->doubleName) != names.doubleName) ++k;
      if (k == doubleOwners.size()) {
        doubleOwners.push_back(&page);
        doubleSharers.emplace_back();
        declarations.push_back("extern const DoubleByteTable " + Identifier(names.name) + "Double;");
      } else {
        if (doubleOwners[k]->tables.dbl != page.tables.dbl ||
            doubleOwners[k]->tables.dblUnicode != page.tables.dblUnicode) {
          std::cerr << "gen_host_tables: " << names.name << " and " << doubleOwners[k]->names->name
                    << " differ in their double-byte codes\n";
          return 1;
        }
        doubleSharers[k].push_back(names.name);
      }
      dbl = "&tables::" + Identifier(doubleOwners[k]->names->name) + "Double";
    }
    const bool utf8 = std::string(names.name) == "utf-8";
    entries.push_back(std::string("{\"") + names.name + "\", \"" + names.title + "\", tables::" + single + ", tables::" +
                      unicode + ", " + dbl + ", HostFamily::" + names.family + ", " + HexByte(names.space) + ", " +
                      (names.ebcdicDigits ? "true" : "false") + ", " + (utf8 ? "true" : "false") + "},");
  }
  if (!WriteFile(folder + "/double_tables.cpp", DoubleSource(doubleOwners, doubleSharers))) return 1;
  std::string cp932;
  if (!Cp932Source(cp932) || !WriteFile(folder + "/cp932_unicode.cpp", cp932)) return 1;
  if (!WriteFile(folder + "/table_list.cpp", ListSource(declarations, entries))) return 1;
  std::cout << log << "gen_host_tables: " << pages.size() << " code pages, " << doubleOwners.size()
            << " double-byte tables written to " << folder << "\n";
  return 0;
}
