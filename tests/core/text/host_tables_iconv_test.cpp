// The committed IBM tables agree with glibc's iconv, code by code, and
// every double-byte character comes back from CP932 to the same CP932
// character through the host code page. Linux only: the Windows build has
// the tables and no iconv.
#ifndef _WIN32
#include <iconv.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "text/host_code_page.h"
#include "text/host_tables.h"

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
    char buffer[32];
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

TEST(HostTablesIconv, EveryCodeIsWhatIconvSays) {
  for (const HostCodePage& page : HostCodePages()) {
    if (page.family != HostFamily::kIbm) continue;  // the others come from their makers' tables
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
