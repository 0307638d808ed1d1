// The committed IBM and ISO-8859-1 tables agree with glibc's iconv, code by
// code, as CP932 and as Unicode; so do CP932's own tables to Unicode and
// back; every double-byte character comes back from CP932 to the same CP932
// character through the host code page; and text of every code page
// decodes to what iconv makes of it, in CP932 and in UTF-8. Linux only: the
// Windows build has the tables and no iconv.
#ifndef _WIN32
#include <iconv.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "text/host_code_page.h"
#include "text/host_tables.h"
#include "text/host_text.h"
#include "text/unicode_tables.h"

namespace rosk::host {
namespace {

class Iconv {
 public:
  Iconv(const char* to, const char* from) : cd_(iconv_open(to, from)) {}
  ~Iconv() {
    if (ok()) iconv_close(cd_);
  }
  Iconv(const Iconv&) = delete;
  Iconv& operator=(const Iconv&) = delete;
  bool ok() const { return cd_ != reinterpret_cast<iconv_t>(-1); }

  // The converted bytes, or false when any of the input does not convert.
  bool operator()(const std::string& in, std::string& out) {
    iconv(cd_, nullptr, nullptr, nullptr, nullptr);
    char buffer[1024];
    char* src = const_cast<char*>(in.data());
    std::size_t left = in.size();
    char* dst = buffer;
    std::size_t room = sizeof buffer;
    if (iconv(cd_, &src, &left, &dst, &room) == static_cast<std::size_t>(-1) ||
        iconv(cd_, nullptr, nullptr, &dst, &room) == static_cast<std::size_t>(-1))
      return false;
    out.assign(buffer, static_cast<std::size_t>(dst - buffer));
    return true;
  }

 private:
  iconv_t cd_;
};

std::string Upper(const char* name) {
  std::string s(name);
  for (char& c : s) c = static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
  return s;
}

std::string Cp932Bytes(std::uint16_t code) {
  if (code <= 0xFF) return std::string(1, static_cast<char>(code));
  return {static_cast<char>(code >> 8), static_cast<char>(code & 0xFF)};
}

// What iconv makes of one host code, told the way the table tells it.
::testing::AssertionResult AgreesWithIconv(Iconv& toUcs, Iconv& toCp932, const std::string& host,
                                           std::uint16_t entry) {
  std::string ucs, cp932;
  const bool known = toUcs(host, ucs) && !ucs.empty();
  const bool shown = toCp932(host, cp932) && !cp932.empty();
  if (entry == kUnmapped && !known) return ::testing::AssertionSuccess();
  if (entry == kNoCp932 && known && (!shown || ucs.size() != 4)) return ::testing::AssertionSuccess();
  if (entry != kUnmapped && entry != kNoCp932 && shown && cp932 == Cp932Bytes(entry))
    return ::testing::AssertionSuccess();
  char what[96];
  std::snprintf(what, sizeof what, "table 0x%04X, iconv knows it: %d, converts it to CP932: %d", entry, known, shown);
  return ::testing::AssertionFailure() << what;
}

// The pages iconv knows by the program's name for them; the vendors' come
// from their makers' tables, UTF-8 is decoded by rule.
bool FromIconv(const HostCodePage& page) {
  return (page.family == HostFamily::kIbm || page.family == HostFamily::kOpen) && !page.utf8;
}

std::uint32_t CodePoint(const std::string& ucs4) {
  std::uint32_t cp = 0;
  for (unsigned char c : ucs4) cp = cp << 8 | c;
  return cp;
}

TEST(HostTablesIconv, EveryCodeIsWhatIconvSays) {
  for (const HostCodePage& page : HostCodePages()) {
    if (!FromIconv(page)) continue;
    SCOPED_TRACE(page.name);
    const std::string name = Upper(page.name);
    Iconv toUcs("UCS-4BE", name.c_str());
    Iconv toCp932("CP932", name.c_str());
    ASSERT_TRUE(toUcs.ok() && toCp932.ok());
    for (unsigned b = 0; b < 256; ++b) {
      if (page.shifts != nullptr && (b == 0x0E || b == 0x0F)) continue;
      EXPECT_TRUE(AgreesWithIconv(toUcs, toCp932, std::string(1, static_cast<char>(b)), page.single[b]))
          << "byte 0x" << std::hex << b;
    }
    if (page.dbl == nullptr) continue;
    int mapped = 0;
    for (unsigned lead = kDoubleFirst; lead <= kDoubleLast; ++lead)
      for (unsigned trail = kDoubleFirst; trail <= kDoubleLast; ++trail) {
        const std::uint16_t entry = page.dbl->Lookup(lead, trail);
        mapped += entry != kUnmapped;
        const std::string host{'\x0E', static_cast<char>(lead), static_cast<char>(trail), '\x0F'};
        ASSERT_TRUE(AgreesWithIconv(toUcs, toCp932, host, entry))
            << "code 0x" << std::hex << (lead << 8 | trail);
      }
    EXPECT_GT(mapped, 10000);
  }
}

// The characters of the tables, for output in UTF-8: every byte of every
// page, and the double-byte codes that CP932 has no form of.
TEST(HostTablesIconv, EveryCharacterIsWhatIconvSays) {
  for (const HostCodePage& page : HostCodePages()) {
    if (!FromIconv(page)) continue;
    SCOPED_TRACE(page.name);
    const std::string name = Upper(page.name);
    Iconv toUcs("UCS-4BE", name.c_str());
    ASSERT_TRUE(toUcs.ok());
    for (unsigned b = 0; b < 256; ++b) {
      if (page.shifts != nullptr && (b == 0x0E || b == 0x0F)) continue;
      std::string ucs;
      const bool one = toUcs(std::string(1, static_cast<char>(b)), ucs) && ucs.size() == 4;
      EXPECT_EQ(page.unicode[b], one ? CodePoint(ucs) : kNoUnicode16) << "byte 0x" << std::hex << b;
    }
    if (page.dbl == nullptr) continue;
    for (std::size_t i = 0; i < page.dbl->extraCount; ++i) {
      const DoubleUnicode& e = page.dbl->extra[i];
      std::string ucs;
      ASSERT_TRUE(toUcs({'\x0E', static_cast<char>(e.code >> 8), static_cast<char>(e.code & 0xFF), '\x0F'}, ucs));
      EXPECT_EQ(e.unicode, CodePoint(ucs)) << std::hex << e.code;
      EXPECT_EQ(page.dbl->Lookup(e.code >> 8, e.code & 0xFF), kNoCp932) << std::hex << e.code;
      EXPECT_EQ(page.dbl->ExtraUnicode(e.code), e.unicode);
    }
  }
}

TEST(HostTablesIconv, Cp932AndUnicodeBothWays) {
  Iconv toUcs("UCS-4BE", "CP932");
  Iconv fromUcs("CP932", "UCS-4BE");
  ASSERT_TRUE(toUcs.ok() && fromUcs.ok());
  int codes = 0;
  for (unsigned code = 0; code <= 0xFFFF; ++code) {
    if (code > 0xFF && !IsCp932Lead(code >> 8)) continue;
    if (code <= 0xFF && IsCp932Lead(code)) continue;
    std::string ucs;
    const bool one = toUcs(Cp932Bytes(static_cast<std::uint16_t>(code)), ucs) && ucs.size() == 4;
    ASSERT_EQ(Cp932Unicode(static_cast<std::uint16_t>(code)), one ? CodePoint(ucs) : kNoUnicode16)
        << std::hex << code;
    codes += one;
  }
  EXPECT_GT(codes, 7000);
  for (std::uint32_t cp = 0; cp <= 0xFFFF; ++cp) {
    if (cp >= 0xD800 && cp <= 0xDFFF) continue;
    std::string bytes;
    const std::string ucs{static_cast<char>(0), static_cast<char>(0), static_cast<char>(cp >> 8),
                          static_cast<char>(cp & 0xFF)};
    const bool shown = fromUcs(ucs, bytes) && !bytes.empty() && bytes.size() <= 2;
    std::uint16_t code = 0;
    for (unsigned char c : bytes) code = static_cast<std::uint16_t>(code << 8 | c);
    ASSERT_EQ(UnicodeCp932(cp), shown ? code : kNoCp932) << std::hex << cp;
  }
}

// A field holding every byte a single-byte page has a character for comes
// out as iconv converts the same bytes: to UTF-8 exactly, to CP932 where
// CP932 has the character, the substitute (flagged) where it has not.
TEST(HostTablesIconv, EveryFieldOfTheNewPagesIsWhatIconvGives) {
  int pages = 0;
  for (const HostCodePage& page : HostCodePages()) {
    if (!FromIconv(page) || page.dbl != nullptr) continue;
    SCOPED_TRACE(page.name);
    const std::string name = Upper(page.name);
    Iconv toUtf8("UTF-8", name.c_str());
    Iconv toCp932("CP932", name.c_str());
    std::string field, expectedCp932;
    bool substituted = false;
    for (unsigned b = 0; b < 256; ++b) {
      std::string one;
      if (!toUtf8(std::string(1, static_cast<char>(b)), one)) continue;
      field.push_back(static_cast<char>(b));
      std::string cp932;
      if (toCp932(std::string(1, static_cast<char>(b)), cp932) && !cp932.empty()) {
        expectedCp932 += cp932;
      } else {
        expectedCp932 += kSubstitute;
        substituted = true;
      }
    }
    std::string expectedUtf8;
    ASSERT_TRUE(toUtf8(field, expectedUtf8));
    const auto* bytes = reinterpret_cast<const unsigned char*>(field.data());
    TextBuffer utf8, cp932;
    const HostText u = DecodeHostText(page, TextLayout::kMixed, bytes, field.size(), utf8, OutputText::kUtf8);
    const HostText c = DecodeHostText(page, TextLayout::kMixed, bytes, field.size(), cp932, OutputText::kCp932);
    EXPECT_EQ(utf8.View(), expectedUtf8);
    EXPECT_EQ(u.flags, kTextControl) << "only the control characters are flagged";
    EXPECT_EQ(cp932.View(), expectedCp932);
    EXPECT_EQ((c.flags & kTextSubstituted) != 0, substituted);
    ++pages;
  }
  EXPECT_EQ(pages, 21);  // 037, 1140 and the nine European pages with and without euro, ISO-8859-1
}

// CP932 -> host (iconv) -> CP932 (the table) gives back every double-byte
// character the table shows.
TEST(HostTablesIconv, EveryDoubleByteCharacterRoundTrips) {
  for (const HostCodePage& page : HostCodePages()) {
    if (page.dbl == nullptr || page.family != HostFamily::kIbm) continue;
    SCOPED_TRACE(page.name);
    const std::string name = Upper(page.name);
    Iconv toHost(name.c_str(), "CP932");
    ASSERT_TRUE(toHost.ok());
    int checked = 0;
    for (unsigned lead = kDoubleFirst; lead <= kDoubleLast; ++lead)
      for (unsigned trail = kDoubleFirst; trail <= kDoubleLast; ++trail) {
        const std::uint16_t c = page.dbl->Lookup(lead, trail);
        if (c == kUnmapped || c == kNoCp932) continue;
        std::string host;
        ASSERT_TRUE(toHost(Cp932Bytes(c), host)) << std::hex << c;
        ASSERT_EQ(host.size(), 4u) << std::hex << c;  // SO, two bytes, SI
        EXPECT_EQ(page.dbl->Lookup(static_cast<unsigned char>(host[1]), static_cast<unsigned char>(host[2])), c)
            << "CP932 0x" << std::hex << c << " from host 0x" << (lead << 8 | trail);
        ++checked;
      }
    EXPECT_GT(checked, 9000);
  }
}

}  // namespace
}  // namespace rosk::host
#endif
