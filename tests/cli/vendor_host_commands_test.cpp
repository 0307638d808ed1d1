// rosk view and dump over Fujitsu, Hitachi and NEC host data: mixed and
// double-byte fields, gaiji flagged with their codes, a site's gaiji table.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/cli_runner.h"
#include "support/test_support.h"

namespace rosk {
namespace {

using test::RunCli;
using test::U8;

// K takes bytes 0 to 2, M bytes 3 to 14 and N bytes 15 to 20. N holds three two-byte characters
// without shift codes around them, while M mixes both widths and needs the codes.
constexpr const char* kCopybook =
    "       01  R.\n"
    "           05  K PIC 9(3).\n"
    "           05  M PIC X(12).\n"
    "           05  N PIC N(3).\n";

struct Case {
  const char* encoding;
  std::string record;  // 3 + 12 + 6 bytes
};

TEST(CliVendorHost, EveryMakerInViewAndDump) {
  // Each maker switches M to double-byte and back with its own codes: 28 and 29, 0A 42 and 0A 41,
  // 1A 70 and 1A 71. These count towards the 12 bytes, so the number of closing blanks differs:
  // five for the first record, three for the others.
  const Case cases[] = {
      // 001, "A漢" then a gaiji in JEF's user area, blanks; PIC N "石" and blanks
      {"jef-ebcdik", std::string("\xF0\xF0\xF1\xC1\x28\xB4\xC1\x80\xA1\x29\x40\x40\x40\x40\x40"
                                 "\xC0\xD0\x40\x40\x40\x40", 21)},
      {"keis78-ebcdic", std::string("\xF0\xF0\xF1\xC1\x0A\x42\xB4\xC1\x81\xA1\x0A\x41\x40\x40\x40"
                                    "\xC0\xD0\x40\x40\x40\x40", 21)},
      {"jips-jis8", std::string("001A\x1A\x70\x34\x41\x74\x21\x1A\x71   "
                                "\x40\x50\x21\x21\x21\x21", 21)},
  };
  test::TempDir dir;
  const std::string cpy = dir.Write("v.cpy", kCopybook);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.encoding);
    const std::string dat = dir.Write(std::string(c.encoding) + ".dat", c.record);
    auto view = RunCli({"view", cpy, "--data", dat, "--encoding", c.encoding, "--json"});
    ASSERT_EQ(view.status, 0) << view.err;
    // The expected text stops inside hostCodes because the gaiji's code is a different one for
    // each maker. A substituted character is flagged but leaves ok at 1.
    EXPECT_NE(view.out.find(U8(u8"\"Descriptor\": \"M\", \"value\": \"A漢〓\", \"ok\": 1, \"textFlags\": [\"gaiji\"], "
                               u8"\"substitutes\": 1, \"hostCodes\": [\"")),
              std::string::npos)
        << view.out;
    // The brace straight after ok shows that a field without gaiji carries no textFlags.
    EXPECT_NE(view.out.find(U8(u8"\"Descriptor\": \"N\", \"value\": \"石\", \"ok\": 1}")), std::string::npos) << view.out;
    EXPECT_NE(view.out.find("\"Descriptor\": \"K\", \"value\": \"001\""), std::string::npos) << view.out;

    auto dump = RunCli({"dump", cpy, "--data", dat, "--encoding", c.encoding});
    ASSERT_EQ(dump.status, 0) << dump.err;
    EXPECT_EQ(dump.out, U8(u8"K,M,N\r\n001,A漢〓,石\r\n"));
    EXPECT_NE(dump.err.find(U8(u8"文字コードの変換: 〓 で表示した文字 1 / 外字のある項目 1 /")), std::string::npos)
        << dump.err;
  }
}

TEST(CliVendorHost, ASitesGaijiTableAndItsFaults) {
  test::TempDir dir;
  const std::string cpy = dir.Write("v.cpy", kCopybook);
  // M holds the gaiji 80A1 and N the gaiji 80A2, so both usable lines of the table are needed.
  const std::string dat = dir.Write("j.dat", std::string("\xF0\xF0\xF1\xC1\x28\xB4\xC1\x80\xA1\x29\x40\x40\x40\x40\x40"
                                                         "\x80\xA2\x40\x40\x40\x40", 21));
  const std::string table = dir.Write("gaiji.txt", "# site list\n[jef]\n80A1 \x92\x86\n80A2 ?\nBAD x\n");
  auto dump = RunCli({"dump", cpy, "--data", dat, "--encoding", "jef-ebcdik", "--gaiji", table, "--no-header"});
  ASSERT_EQ(dump.status, 0) << dump.err;
  // The ? comes from the table's own entry for 80A2 and is not a mark for a failed conversion.
  EXPECT_EQ(dump.out, U8(u8"001,A漢中,?\r\n"));
  EXPECT_NE(dump.err.find("gaiji table '" + table + "', line 5: the code is not 2 or 4 hexadecimal digits"),
            std::string::npos)
      << dump.err;
  EXPECT_EQ(dump.err.find(U8(u8"文字コードの変換")), std::string::npos) << "nothing left to substitute";

  // A table with no usable entry stops the command: the first file has its line before any
  // [section] heading, the second does not exist.
  for (const std::string& bad : {dir.Write("empty.txt", "80A1 x\n"), (dir.Path() / "missing.txt").string()}) {
    auto r = RunCli({"view", cpy, "--data", dat, "--encoding", "jef-ebcdik", "--gaiji", bad});
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("gaiji table '" + bad + "': "), std::string::npos) << r.err;
  }
}

}  // namespace
}  // namespace rosk
