// Derives the host code page tables of core/text/tables/ from glibc's iconv:
// every single-byte code, and every double-byte code between SO and SI, of
// each host code page, converted to CP932. Nothing is typed by hand.
//
//   gen_host_tables OUTPUT-FOLDER
//
// Writes one source file per distinct table and table_list.cpp, which names
// the code pages. Code pages that share their double-byte set (IBM930 and
// IBM939, IBM1390 and IBM1399) share one table.
#include <iconv.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "text/host_tables.h"

namespace {

using rosk::host::kDoubleFirst;
using rosk::host::kDoubleLast;
using rosk::host::kDoubleSpan;
using rosk::host::kNoCp932;
using rosk::host::kUnmapped;

struct CodePage {
  const char* name;       // as the program names it
  const char* iconvName;  // as glibc names it
  const char* title;      // one line for the list of code pages
  bool mixed;             // double-byte text between SO and SI
};

constexpr CodePage kPages[] = {
    {"ibm037", "IBM037", "EBCDIC US/Canada (CCSID 37)", false},
    {"ibm1140", "IBM1140", "EBCDIC US/Canada with euro (CCSID 1140)", false},
    {"ibm930", "IBM930", "EBCDIC Japanese katakana + kanji (CCSID 930)", true},
    {"ibm939", "IBM939", "EBCDIC Japanese Latin + kanji (CCSID 939)", true},
    {"ibm1390", "IBM1390", "EBCDIC Japanese katakana + kanji, extended (CCSID 1390)", true},
    {"ibm1399", "IBM1399", "EBCDIC Japanese Latin + kanji, extended (CCSID 1399)", true},
};

class Converter {
 public:
  Converter(const char* to, const char* from) : cd_(iconv_open(to, from)) {}
  ~Converter() {
    if (ok()) iconv_close(cd_);
  }
  Converter(const Converter&) = delete;
  Converter& operator=(const Converter&) = delete;
  bool ok() const { return cd_ != reinterpret_cast<iconv_t>(-1); }

  // The whole input converted, or false; the state is reset first.
  bool Convert(const std::string& in, std::string& out) {
    iconv(cd_, nullptr, nullptr, nullptr, nullptr);
    char buffer[64];
    char* src = const_cast<char*>(in.data());
    std::size_t left = in.size();
    char* dst = buffer;
    std::size_t room = sizeof buffer;
    if (iconv(cd_, &src, &left, &dst, &room) == static_cast<std::size_t>(-1)) return false;
    if (iconv(cd_, nullptr, nullptr, &dst, &room) == static_cast<std::size_t>(-1)) return false;
    out.assign(buffer, static_cast<std::size_t>(dst - buffer));
    return true;
  }

 private:
  iconv_t cd_;
};

// One host code as CP932: the code (one or two bytes as a number), or
// kNoCp932 when iconv knows the character but CP932 has no form of it, or
// kUnmapped when the host code page has no character there.
std::uint16_t ToCp932(Converter& toUcs, Converter& toCp932, const std::string& host) {
  std::string ucs;
  if (!toUcs.Convert(host, ucs) || ucs.empty()) return kUnmapped;
  std::string cp932;
  if (!toCp932.Convert(ucs, cp932) || cp932.empty() || cp932.size() > 2) return kNoCp932;
  if (ucs.size() != 4) return kNoCp932;  // a sequence of characters: not one CP932 character
  std::uint16_t code = 0;
  for (unsigned char c : cp932) code = static_cast<std::uint16_t>(code << 8 | c);
  return code;
}

struct Tables {
  std::vector<std::uint16_t> single;  // 256
  std::vector<std::uint16_t> dbl;     // kDoubleSpan * kDoubleSpan, empty when none
};

bool Derive(const CodePage& page, Tables& t) {
  Converter toUcs("UCS-4BE", page.iconvName);
  Converter toCp932("CP932", "UCS-4BE");
  if (!toUcs.ok() || !toCp932.ok()) {
    std::cerr << "gen_host_tables: iconv does not know " << page.iconvName << "\n";
    return false;
  }
  t.single.assign(256, kUnmapped);
  for (int b = 0; b < 256; ++b) {
    if (page.mixed && (b == 0x0E || b == 0x0F)) continue;  // the shift codes: no character
    t.single[static_cast<std::size_t>(b)] = ToCp932(toUcs, toCp932, std::string(1, static_cast<char>(b)));
  }
  if (!page.mixed) return true;
  t.dbl.assign(kDoubleSpan * kDoubleSpan, kUnmapped);
  for (unsigned lead = kDoubleFirst; lead <= kDoubleLast; ++lead)
    for (unsigned trail = kDoubleFirst; trail <= kDoubleLast; ++trail) {
      const std::string host{'\x0E', static_cast<char>(lead), static_cast<char>(trail), '\x0F'};
      t.dbl[(lead - kDoubleFirst) * kDoubleSpan + (trail - kDoubleFirst)] = ToCp932(toUcs, toCp932, host);
    }
  return true;
}

std::string Identifier(const char* name) {
  std::string id = "k";
  bool upper = true;
  for (const char* p = name; *p != '\0'; ++p) {
    id.push_back(upper && *p >= 'a' && *p <= 'z' ? static_cast<char>(*p - 'a' + 'A') : *p);
    upper = false;
  }
  return id;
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
    "// Generated by tools/host_tables/gen_host_tables from glibc iconv; do not edit.\n"
    "// Rebuild with scripts/gen-host-tables.sh.\n";

bool WriteFile(const std::string& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary);
  out << text;
  return static_cast<bool>(out);
}

std::string SingleSource(const CodePage& page, const Tables& t) {
  std::ostringstream out;
  out << kBanner << "// " << page.iconvName << ": the single-byte codes as CP932.\n"
      << "#include \"text/host_tables.h\"\n\nnamespace rosk::host::tables {\n\n"
      << "extern const std::uint16_t " << Identifier(page.name) << "Single[256];\n"
      << "const std::uint16_t " << Identifier(page.name) << "Single[256] = {";
  PutCodes(out, t.single.data(), 256);
  out << "};\n\n}  // namespace rosk::host::tables\n";
  return out.str();
}

// Every double-byte table in one file, each distinct row once: the tables
// of the extended code pages repeat most rows of the others.
std::string DoubleSource(const std::vector<const CodePage*>& owners, const std::vector<Tables>& tables,
                         const std::vector<std::vector<std::string>>& sharers) {
  std::ostringstream out;
  out << kBanner << "// The double-byte codes as CP932, one row per lead byte that has any\n"
      << "// character (rows hold the trail bytes 0x40-0xFE), each distinct row once.\n"
      << "#include \"text/host_tables.h\"\n\nnamespace rosk::host::tables {\n\nnamespace {\n";
  std::vector<std::vector<std::uint16_t>> rows;  // distinct rows, in order of first use
  std::vector<std::vector<int>> rowOf(tables.size(), std::vector<int>(kDoubleSpan, -1));
  for (std::size_t t = 0; t < tables.size(); ++t)
    for (unsigned lead = 0; lead < kDoubleSpan; ++lead) {
      std::vector<std::uint16_t> row(tables[t].dbl.begin() + lead * kDoubleSpan,
                                     tables[t].dbl.begin() + (lead + 1) * kDoubleSpan);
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
  out << "\n}  // namespace\n";
  for (std::size_t t = 0; t < tables.size(); ++t) {
    const std::string id = Identifier(owners[t]->name) + "Double";
    out << "\n// " << owners[t]->iconvName;
    for (const std::string& name : sharers[t]) out << ", " << name;
    out << "\nextern const DoubleByteTable " << id << ";\nconst DoubleByteTable " << id << " = {{";
    for (unsigned lead = 0; lead < kDoubleSpan; ++lead) {
      const std::string name = rowOf[t][lead] < 0 ? "nullptr" : "kRow" + std::to_string(rowOf[t][lead]);
      out << (lead % 8 == 0 ? "\n    " : " ") << name << ",";
    }
    out << "\n}};\n";
  }
  out << "\n}  // namespace rosk::host::tables\n";
  return out.str();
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
  if (argc != 2) {
    std::cerr << "usage: gen_host_tables OUTPUT-FOLDER\n";
    return 2;
  }
  const std::string folder = argv[1];
  std::vector<Tables> doubles;          // distinct double-byte tables
  std::vector<std::string> doubleIds;   // their identifiers
  std::vector<const CodePage*> doubleOwners;
  std::vector<std::vector<std::string>> doubleSharers;
  std::vector<std::string> declarations, entries;

  std::vector<Tables> all(std::size(kPages));
  for (std::size_t i = 0; i < std::size(kPages); ++i) {
    const CodePage& page = kPages[i];
    Tables& t = all[i];
    if (!Derive(page, t)) return 1;
    if (!WriteFile(folder + "/single_" + page.name + ".cpp", SingleSource(page, t))) return 1;
    const std::string single = Identifier(page.name) + "Single";
    declarations.push_back("extern const std::uint16_t " + single + "[256];");
    std::string dbl = "nullptr";
    if (!t.dbl.empty()) {
      std::size_t k = 0;
      while (k < doubles.size() && doubles[k].dbl != t.dbl) ++k;
      if (k == doubles.size()) {
        doubles.push_back(t);
        doubleIds.push_back(Identifier(page.name) + "Double");
        doubleOwners.push_back(&page);
        doubleSharers.emplace_back();
        declarations.push_back("extern const DoubleByteTable " + doubleIds.back() + ";");
      } else {
        doubleSharers[k].push_back(page.iconvName);
      }
      dbl = "&tables::" + doubleIds[k];
    }
    entries.push_back(std::string("{\"") + page.name + "\", \"" + page.title + "\", tables::" + single + ", " +
                      dbl + "},");
  }
  if (!WriteFile(folder + "/double_tables.cpp", DoubleSource(doubleOwners, doubles, doubleSharers))) return 1;
  if (!WriteFile(folder + "/table_list.cpp", ListSource(declarations, entries))) return 1;
  std::cout << "gen_host_tables: " << std::size(kPages) << " code pages, " << doubles.size()
            << " double-byte tables written to " << folder << "\n";
  return 0;
}
