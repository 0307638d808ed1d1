// Data file formats remembered per file name pattern: matching, order,
// replacement, and the round trip through the settings file.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "settings/data_file_patterns.h"
#include "settings/ini_file.h"
#include "settings/setup.h"
#include "support/test_support.h"

namespace rosk {
namespace {

TEST(DataFilePatterns, MatchFileNamesAsWildcards) {
  const struct {
    const char* pattern;
    const char* path;
    bool match;
  } cases[] = {
      {"*.ebc", "C:\\data\\CUST.EBC", true},   {"*.ebc", "/data/cust.ebc", true},
      {"*.ebc", "cust.ebc.bak", false},        {"CUST*.DAT", "cust0412.dat", true},
      {"CUST??.DAT", "CUST12.DAT", true},      {"CUST??.DAT", "CUST123.DAT", false},
      {"*", "anything", true},                 {"顧客*.dat", "C:\\顧客マスタ.dat", true},
      // the trail byte of "ソ" is a backslash: no folder ends there
      {"ソ*.dat", "ソース.dat", true},         {"*a*b*", "xxaYYbzz", true},
      {"*a*b", "xxaYYbzz", false},
  };
  for (const auto& c : cases) EXPECT_EQ(MatchesFilePattern(c.pattern, c.path), c.match) << c.pattern << " " << c.path;
}

// The suggestion runs from the last dot of the name. Without a dot, or with the dot as the first
// character, the whole name is the pattern, so .profile does not turn into "*.profile".
TEST(DataFilePatterns, SuggestTheExtension) {
  EXPECT_EQ(SuggestedPattern("C:\\data\\CUST.EBC"), "*.EBC");
  EXPECT_EQ(SuggestedPattern("/data/README"), "README");
  EXPECT_EQ(SuggestedPattern(".profile"), ".profile");
}

TEST(DataFilePatterns, NewestFirstSamePatternReplacedOldestDropped) {
  test::TempDir dir;
  auto setup = std::make_unique<CRoskSetup>(test::NativePath(dir.File("none.ini")), nullptr, HistoryUse::kNone);
  // Only the encoding and the record format are set by hand. The stored text below still ends in
  // ebcdic|2|hex, against ascii|-1|ieee for the other format.
  DataFileFormat host;
  ASSERT_TRUE(SetEncoding(host, "ibm930"));
  host.Records = RecordFormat::kRdw;
  DataFileFormat lines;
  lines.Records = RecordFormat::kLine;

  // The settings file does not exist, so no pattern is remembered yet and the result is empty.
  EXPECT_FALSE(RememberedFormatFor(*setup, "x.ebc"));
  ASSERT_TRUE(RememberFormat(*setup, "*.ebc", host));
  ASSERT_TRUE(RememberFormat(*setup, "*", lines));
  // newest first: "*" now wins over "*.ebc"
  EXPECT_EQ(RememberedFormatFor(*setup, "x.ebc")->pattern, "*");
  // Slot 0 then holds the new spelling, slot 1 the "*" and slot 2 nothing, which shows that the
  // old "*.ebc" entry was removed and not just shadowed.
  ASSERT_TRUE(RememberFormat(*setup, "*.EBC", host));  // the same pattern in other letters replaces it
  EXPECT_EQ(RememberedFormatFor(*setup, "x.ebc")->format, host);
  EXPECT_STREQ(setup->DataFileFormats[0], "*.EBC|ibm930|rdw|ebcdic|2|hex");
  EXPECT_STREQ(setup->DataFileFormats[1], "*|cp932|line|ascii|-1|ieee");
  EXPECT_STREQ(setup->DataFileFormats[2], "");
  // The bar separates the fields of a stored entry, so a pattern containing one is refused.
  EXPECT_FALSE(RememberFormat(*setup, "a|b", host));

  // Three more patterns than there are slots push out "*", "*.EBC" and "*.0" to "*.2". Had "*"
  // survived, f.2 would still find a format through it.
  for (int i = 0; i < kDataFormatSlots + 3; ++i) RememberFormat(*setup, "*." + std::to_string(i), lines);
  EXPECT_EQ(RememberedFormatFor(*setup, "f.18")->pattern, "*.18");
  EXPECT_FALSE(RememberedFormatFor(*setup, "f.2")) << "the oldest went";
}

TEST(DataFilePatterns, KeptInTheSettingsFile) {
  test::TempDir dir;
  // Format1 lacks the sixth field, the float format, and is still accepted. Format2 has no fields
  // at all and is gone after the save below.
  const std::string ini = dir.Write("Rosk64.ini", "[DataFile]\r\nFormat1=*.vb|ibm1399|bdw|ebcdic|1\r\nFormat2=broken\r\n");
  auto setup = std::make_unique<CRoskSetup>(test::NativePath(ini), nullptr, HistoryUse::kNone);
  auto remembered = RememberedFormatFor(*setup, "PAYROLL.VB");
  ASSERT_TRUE(remembered);
  EXPECT_STREQ(EncodingName(remembered->format), "ibm1399");
  EXPECT_EQ(remembered->format.Records, RecordFormat::kBdw);
  EXPECT_EQ(remembered->format.ByteOrder, 1);
  // Remembered before floats were asked: the character set's own.
  EXPECT_EQ(remembered->format.Float, host::FloatFormat::kHex);
  DataFileFormat ieee = remembered->format;
  ieee.Float = host::FloatFormat::kIeee;
  ASSERT_TRUE(RememberFormat(*setup, "*.vb", ieee));
  EXPECT_EQ(RememberedFormatFor(*setup, "PAYROLL.VB")->format, ieee);
  RememberFormat(*setup, "*.txt", DataFileFormat{});
  setup->SaveSettings();
  IniFile saved;
  ASSERT_TRUE(saved.Load(test::NativePath(ini)));
  EXPECT_EQ(saved.Get("DataFile", "Format1"), "*.txt|cp932|fixed|ascii|-1|ieee");
  EXPECT_EQ(saved.Get("DataFile", "Format2"), "*.vb|ibm1399|bdw|ebcdic|1|ieee");
  // An unused slot is written as a key with an empty value, not left out: a missing key would give
  // nullopt, which differs from "".
  EXPECT_EQ(saved.Get("DataFile", "Format3"), "");
}

}  // namespace
}  // namespace rosk
