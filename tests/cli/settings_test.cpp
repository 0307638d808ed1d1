/*
 * Runs the settings command through RunCli and checks that it prints the configuration in effect
 * as UTF-8 INI text, with defaults for keys the file leaves out. The INI files are written into a
 * temporary folder per test, so a file the command created there would be noticed. Bad arguments
 * must end with status 2.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "support/cli_runner.h"
#include "support/test_support.h"

namespace rosk {
namespace {

using test::RunCli;
using test::U8;

TEST(CliSettings, PrintsTheSettingsInEffect) {
  test::TempDir dir;
  // CP932 on disk: ＭＳ ゴシック as the face.
  std::string ini = dir.Write("my.ini",
                              "[UI]\r\nFontSize=100\r\nFontFace=\x82\x6c\x82\x72 \x83\x53\x83\x56\x83\x62\x83\x4e\r\n"
                              "[Export]\r\nLogLine=0\r\n[AnalisysCore]\r\nErrorSkipSign2=-79\r\n");
  auto r = RunCli({"settings", "--ini", ini});
  ASSERT_EQ(r.status, 0) << r.err;
  // rfind from position 0 can match nowhere but at the start, so this pins the heading line and
  // the first section. The file has no DefaultExpandLevel, so its 1 is a default.
  EXPECT_EQ(r.out.rfind("; " + ini + "\n[Analisys]\nDefaultExpandLevel=1\n", 0), 0u) << r.out;
  // The file asks for 100 and the command prints 10.
  EXPECT_NE(r.out.find("\nFontSize=10\n"), std::string::npos) << "corrected";
  EXPECT_NE(r.out.find("\nFontFace=" + U8(u8"ＭＳ ゴシック") + "\n"), std::string::npos);
  EXPECT_NE(r.out.find("\nErrorSkipSign2=-79\n"), std::string::npos);
  EXPECT_NE(r.out.find("\n[Export]\nPhyLine=0\nLogLine=0\n"), std::string::npos);
  EXPECT_NE(r.out.find("\n[EditDialog]\nWidth=-1\nHeight=-1\nXPos=-1\nYPos=-1\n"), std::string::npos);
  EXPECT_EQ(r.out.find('\r'), std::string::npos);
  // The one entry is my.ini itself.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), {}), 1) << "nothing is written";
}

TEST(CliSettings, MissingFileGivesDefaults) {
  test::TempDir dir;
  auto r = RunCli({"settings", "--ini", dir.File("none.ini")});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find("\nSeqLength=6\n"), std::string::npos);
  EXPECT_FALSE(std::filesystem::exists(dir.File("none.ini")));
  EXPECT_FALSE(std::filesystem::exists(dir.File("Rosk64.his")));
}

TEST(CliSettings, BadArguments) {
  test::TempDir dir;
  EXPECT_EQ(RunCli({"settings", "--ini"}).status, 2);
  EXPECT_EQ(RunCli({"settings", "--bogus"}).status, 2);
  EXPECT_EQ(RunCli({"settings", "--ini", dir.Path().string()}).status, 2) << "a folder";
  // A 300-character name is refused, while the absent none.ini above gives defaults and status 0.
  EXPECT_EQ(RunCli({"settings", "--ini", dir.File(std::string(300, 'a'))}).status, 2);
  EXPECT_EQ(RunCli({"settings", "--help"}).status, 0);
}

}  // namespace
}  // namespace rosk
