/*
 * Checks the reader and writer of the settings file format. Parse takes a text and Load a file;
 * Get then looks up a value by section and key, and Set changes or adds a line that Serialize or
 * Save writes out. The lines are kept in order, with comments and unknown entries, so a file
 * edited by hand survives a save. The table covers the reading rules, and the later tests cover
 * where new lines go and what a save does to the disk.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "settings/ini_file.h"
#include "support/test_support.h"

namespace rosk {
namespace {

// One lookup in the text of a whole file. An empty value and a missing key are different results:
// "" for the first, nullopt for the second.
struct GetCase {
  const char* name;
  std::string file;
  const char* section;
  const char* key;
  std::optional<std::string> value;
};

void PrintTo(const GetCase& c, std::ostream* os) { *os << c.name; }

class IniGet : public ::testing::TestWithParam<GetCase> {};

TEST_P(IniGet, Finds) {
  IniFile ini;
  ini.Parse(GetParam().file);
  EXPECT_EQ(ini.Get(GetParam().section, GetParam().key), GetParam().value);
}

// Only the first section of a name is searched, so a key in a second [UI] is not found, and of two
// equal keys the first counts. Names ignore case for single-byte letters only. A header without
// its bracket opens no section, so the keys below it belong to none. The literal "\x81\x5D" "A" is
// split because a hex escape would otherwise take the A as another digit.
const GetCase kGetCases[] = {
    {"Plain", "[UI]\r\nFontSize=12\r\n", "UI", "FontSize", "12"},
    {"NamesIgnoreCase", "[ui]\r\nfontsize=12\r\n", "UI", "FontSize", "12"},
    {"BlanksAroundNamesAndValue", "  [ UI ]  \r\n\tFontSize  =  12 \t\r\n", "UI", "FontSize", "12"},
    {"InnerBlanksStay", "[UI]\r\nFontFace=Meiryo UI\r\n", "UI", "FontFace", "Meiryo UI"},
    {"EnclosingQuotesDropped", "[UI]\r\nFontFace=\"MS Gothic\"\r\n", "UI", "FontFace", "MS Gothic"},
    {"SingleQuotesToo", "[UI]\r\nFontFace='x'\r\n", "UI", "FontFace", "x"},
    {"UnbalancedQuoteStays", "[UI]\r\nFontFace=\"x\r\n", "UI", "FontFace", "\"x"},
    {"EmptyValue", "[UI]\r\nFontFace=\r\n", "UI", "FontFace", ""},
    {"KeyWithoutEquals", "[UI]\r\nFontFace\r\n", "UI", "FontFace", ""},
    {"EqualsInTheValue", "[Path]\r\nTempDirectory=a=b\r\n", "Path", "TempDirectory", "a=b"},
    {"MissingKey", "[UI]\r\nFontSize=12\r\n", "UI", "FontFace", std::nullopt},
    {"MissingSection", "[UI]\r\nFontSize=12\r\n", "Search", "FontSize", std::nullopt},
    {"KeyOfAnotherSection", "[UI]\r\n[Search]\r\nFontSize=12\r\n", "UI", "FontSize", std::nullopt},
    {"KeysBeforeAnySection", "FontSize=12\r\n[UI]\r\n", "UI", "FontSize", std::nullopt},
    {"FirstSectionOfANameOnly", "[UI]\r\nA=1\r\n[UI]\r\nFontSize=12\r\n", "UI", "FontSize", std::nullopt},
    {"FirstKeyOfAName", "[UI]\r\nFontSize=1\r\nfontsize=2\r\n", "UI", "FontSize", "1"},
    {"CommentLine", "[UI]\r\n;FontSize=1\r\nFontSize=2\r\n", "UI", "FontSize", "2"},
    {"LineFeedsOnly", "[UI]\nA=1\nFontSize=12\n", "UI", "FontSize", "12"},
    {"CarriageReturnsOnly", "[UI]\rA=1\rFontSize=12", "UI", "FontSize", "12"},
    {"HeaderWithoutCloseBracketIsNoSection", "[UI\r\nFontSize=12\r\n", "UI", "FontSize", std::nullopt},
    {"CP932Value", "[Path]\r\nTempDirectory=C:\\\x95\x5C\\\r\n", "Path", "TempDirectory", "C:\\\x95\x5C\\"},
    // ア is 83 41 and ヂ 83 61: the second bytes differ only as letters differ in case.
    {"DoubleByteNamesAreExact", "[\x83\x41]\r\nK=1\r\n", "\x83\x61", "K", std::nullopt},
    {"DoubleByteNamesMatch", "[\x83\x41]\r\nK=1\r\n", "\x83\x41", "k", "1"},
    // ] (5D) as the second byte of a double-byte character does not close the name.
    {"TrailByteBracketInASectionName", "[\x81\x5D" "A]\r\nK=1\r\n", "\x81\x5D" "a", "K", "1"},
};

INSTANTIATE_TEST_SUITE_P(Cases, IniGet, ::testing::ValuesIn(kGetCases),
                         [](const auto& tc) { return std::string(tc.param.name); });

TEST(IniSet, KeepsWhatItDoesNotKnow) {
  IniFile ini;
  // The text uses plain line feeds and its own spelling of names, and holds a section the settings
  // do not know.
  ini.Parse("; written by hand\n[ui]\nfontsize = 12\nOther=x\n\n[Mine]\nA=1\n");
  // The existing line keeps its spelling "fontsize" and loses the blanks around the equals sign.
  ini.Set("UI", "FontSize", "9");
  // A new key goes behind the last entry of its section, before the blank line that parts it from
  // [Mine]. A new section goes to the end of the file.
  ini.Set("UI", "FontFace", "Meiryo UI");
  ini.Set("Search", "SourceFlag", "0x000000ff");
  EXPECT_EQ(ini.Serialize(),
            "; written by hand\r\n[ui]\r\nfontsize=9\r\nOther=x\r\nFontFace=Meiryo UI\r\n\r\n[Mine]\r\nA=1\r\n"
            "[Search]\r\nSourceFlag=0x000000ff\r\n");
}

// Sections and keys appear in the order they were first set, with no blank line between sections.
TEST(IniSet, ANewFileIsWhatTheProfileFunctionsWrite) {
  IniFile ini;
  ini.Set("Analisys", "DefaultExpandLevel", "1");
  ini.Set("Analisys", "BeginMessage", "0");
  ini.Set("AnalisysCore", "SeqLength", "6");
  EXPECT_EQ(ini.Serialize(), "[Analisys]\r\nDefaultExpandLevel=1\r\nBeginMessage=0\r\n[AnalisysCore]\r\nSeqLength=6\r\n");
}

// The value ends at its first line break and the rest is dropped. Written as it stands, it would
// open a [UI] section and set a key there.
TEST(IniSet, ALineBreakCannotAddALine) {
  IniFile ini;
  ini.Set("Path", "TempDirectory", "/tmp/a\r\n[UI]\r\nFontSize=99");
  EXPECT_EQ(ini.Serialize(), "[Path]\r\nTempDirectory=/tmp/a\r\n");
  EXPECT_EQ(ini.Get("UI", "FontSize"), std::nullopt);
}

TEST(IniSave, WholeFileOrNothing) {
  test::TempDir dir;
  std::string path = dir.Write("a.ini", "[UI]\r\nFontSize=12\r\n");
  IniFile ini;
  ASSERT_TRUE(ini.Load(test::NativePath(path)));
  ini.Set("UI", "FontSize", "30");
  ASSERT_TRUE(ini.Save(test::NativePath(path)));
  EXPECT_EQ(test::ReadAll(path), "[UI]\r\nFontSize=30\r\n");

  // The folder does not exist, so the save must report failure.
  EXPECT_FALSE(ini.Save(test::NativePath(dir.File("missing/a.ini"))));
  int files = 0;
  // Only a.ini may be in the folder: after the successful save and the failed one, a second
  // regular file would be a leftover.
  for (const auto& e : std::filesystem::directory_iterator(dir.Path())) files += e.is_regular_file() ? 1 : 0;
  EXPECT_EQ(files, 1) << "no temporary file is left behind";

  IniFile none;
  EXPECT_FALSE(none.Load(test::NativePath(dir.File("none.ini"))));
  // A failed load leaves an object that can still be asked and finds nothing.
  EXPECT_EQ(none.Get("UI", "FontSize"), std::nullopt);
}

#ifndef _WIN32
TEST(IniSave, ALinkStaysALink) {
  test::TempDir dir;
  std::string target = dir.Write("real.ini", "[UI]\r\n");
  std::filesystem::create_symlink(target, dir.File("link.ini"));
  IniFile ini;
  ini.Set("UI", "FontSize", "9");
  // The save has to write to the target of the link. Putting a new file in place of the link's
  // name would leave real.ini unchanged and turn the link into a plain file.
  ASSERT_TRUE(ini.Save(test::NativePath(dir.File("link.ini"))));
  EXPECT_TRUE(std::filesystem::is_symlink(dir.File("link.ini")));
  EXPECT_EQ(test::ReadAll(target), "[UI]\r\nFontSize=9\r\n");
}
#endif

}  // namespace
}  // namespace rosk
