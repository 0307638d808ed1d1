/*
 * Checks how CRoskSetup fills its fields from an ini file, which values it refuses, and what it
 * writes back. The tests share one path: Load puts text into a temporary Rosk64.ini and constructs
 * the settings from it, then the test reads fields, or saves and looks at the file's text. Stored
 * gives a second view, the same settings as text without the disk, so that two objects can be
 * compared key by key. A table covers the number keys one value at a time through the list
 * returned by SettingKeys. The last tests let the constructor pick the folder itself, steering it
 * through environment variables where the platform has them.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "platform/platform.h"
#include "settings/ini_file.h"
#include "settings/setting_keys.h"
#include "settings/setup.h"
#include "support/test_support.h"

namespace rosk {
namespace {

// The prefix, eight zero-padded lower-case digits and the terminator take 11 of the 16 bytes. For
// example 0x50 becomes 0x00000050, the form in which the file holds colours and flags.
std::string Hex(std::uint32_t v) {
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "0x%08x", v);
  return buffer;
}

// Every key, in order, as a first start writes it.
std::string DefaultFile() {
  // ForeColor and BackColor depend on the system, so they are asked for at run time while the
  // other values are literal. No value may contain an equals sign, because the first test counts
  // those signs to count the keys.
  return "[Analisys]\r\nDefaultExpandLevel=1\r\nCobolExtension=cbl;cob;cobol;cpy;pco\r\nBeginMessage=0\r\n"
         "CommandLineBoot=1\r\nFileDropBoot=1\r\nFileDropInit=1\r\nPasteBoot=1\r\nPasteInit=0\r\n"
         "[AnalisysCore]\r\nSeqLength=6\r\nLineMaxLength=0\r\nMHostSize=0\r\nErrorSkipSign1=35\r\n"
         "ErrorSkipSign2=32\r\nErrorSkipSign3=32\r\nErrorSkipSign4=32\r\nErrorSkipSign5=32\r\nComp1Byte=0\r\n"
         "SmedFileExt=smd\r\nUseCodeChecker=1\r\nBinaryByteOrder=0\r\nPointerSize=8\r\n"
         "[Export]\r\nPhyLine=0\r\nLogLine=-1\r\nLevel=1\r\nDescriptor=2\r\nTypeDef=3\r\nTypeSize=4\r\nTypePos=5\r\n"
         "StructLevel=-1\r\nOccurs=6\r\nOccursIndexed=-1\r\nRedefines=-1\r\nRedefinesStruct=-1\r\nCompress=7\r\n"
         "Value=-1\r\nValueEx=-1\r\nComment=-1\r\n"
         "[Path]\r\nDefaultOpenDirectory=\r\nCobolOpenApplication=\r\nFormOpenApplication=\r\nTempDirectory=\r\n"
         "HistorySave=4\r\n"
         "[UI]\r\nRestorWindowRect=1\r\nDrawListItemImage=1\r\nWindowLeft=0\r\nWindowTop=0\r\nWindowRight=0\r\n"
         "WindowBottom=0\r\nWindowMaximize=0\r\nShowOutputWindow=1\r\nOutputWindowSize=170\r\nFontSize=9\r\n"
         "FontFace=Meiryo UI\r\nForeColor=" + Hex(platform::WindowTextColour()) + "\r\nBackColor=" +
         Hex(platform::WindowColour()) + "\r\nStructColor=0x00ff0000\r\nOccursColor=0x00005000\r\n"
         "RedefinesColor=0x00000050\r\nBinaryColor=0x00500050\r\nSupplementationColor=0x00505050\r\n"
         "DatacolumnColor=0x00fff5ff\r\nUseBackGroundColor=0\r\nShowRecSelWindow=0\r\nRecSelWindowSize=300\r\n"
         "[Search]\r\nCommandFlag=0x00000000\r\nCommandFlagEx=0x00000001\r\nSourceFlag=0x000000ff\r\n"
         "[EditDialog]\r\nWidth=-1\r\nHeight=-1\r\nXPos=-1\r\nYPos=-1\r\n"
         "[DataFile]\r\nFormat1=\r\nFormat2=\r\nFormat3=\r\nFormat4=\r\nFormat5=\r\nFormat6=\r\nFormat7=\r\n"
         "Format8=\r\nFormat9=\r\nFormat10=\r\nFormat11=\r\nFormat12=\r\nFormat13=\r\nFormat14=\r\n"
         "Format15=\r\nFormat16=\r\nGaijiTable=\r\n";
}

// GoogleTest builds a new fixture for each test, so no ini file or recorded message carries over.
// Settings objects made in a test body are destroyed before dir and sink are.
class Settings : public ::testing::Test {
 protected:
  std::string Ini() const { return dir.File("Rosk64.ini"); }
  // The settings a file with these lines gives.
  std::unique_ptr<CRoskSetup> Load(const std::string& content) {
    // The file has to be written before the object is made, since the fields are already loaded
    // when the constructor returns.
    dir.Write("Rosk64.ini", content);
    return std::make_unique<CRoskSetup>(test::NativePath(Ini()), &sink);
  }
  // Starts from an empty IniFile, so the text depends on the fields of s alone and not on lines
  // that happen to be in the file on disk.
  std::string Stored(const CRoskSetup& s) const {
    IniFile file;
    s.StoreKeys(file);
    return file.Serialize();
  }

  test::TempDir dir;
  test::RecordingSink sink;
};

TEST_F(Settings, FirstStartWritesEveryKeyWithItsDefault) {
  // Load is not used here on purpose of the case: there must be no ini file at all when the
  // constructor runs.
  CRoskSetup s(test::NativePath(Ini()), &sink);
  EXPECT_EQ(std::string(s.HistoryPath), dir.File("Rosk64.his"));
  EXPECT_EQ(std::filesystem::file_size(s.HistoryPath), 0u) << "an empty history file is made";
  // Code 35 is the hash sign and 32 a blank, so the five ErrorSkipSign defaults read as one text
  // of five characters.
  EXPECT_STREQ(s.ErrorSkipSigns, "#    ");
  EXPECT_EQ(s.SaveSettings(), 0);
  EXPECT_EQ(test::ReadAll(Ini()), DefaultFile());
  EXPECT_TRUE(sink.Lines().empty());
  std::string defaults = DefaultFile();
  // Ties the literal text to the key table: each key line has exactly one equals sign, so a key
  // added to SettingKeys alone makes the counts differ.
  EXPECT_EQ(static_cast<std::size_t>(std::count(defaults.begin(), defaults.end(), '=')), SettingKeys().size());
}

TEST_F(Settings, AFileWrittenIsReadBackIdentically) {
  // CobolOpenApplication gets this path further down. It must exist, because loading clears a path
  // that is not found and the round trip would then differ.
  std::string folder = dir.Write("exists.txt", "x");
  auto a = Load("");
  a->DefaultExpandLevel = 999;
  // The second byte of this character has the value of an ASCII backslash, so the text comes back
  // intact only if no step treats that byte as an escape or a separator.
  std::strcpy(a->CobolExtension, "cbl;\x95\x5C");  // 表
  a->ErrorSkipSigns[0] = static_cast<char>(0xB1);  // ｱ, written as -79
  a->ErrorSkipSigns[1] = '@';
  // 0x80 is the lowest signed byte: 128 - 256 = -128, which is the number expected in the file
  // below.
  a->ErrorSkipSigns[4] = static_cast<char>(0x80);
  a->SeqLength = 8;
  a->LineMaxLength = 72;
  a->Comp1Byte = 1;
  std::strcpy(a->SmedFileExt, "frm");
  a->BinaryByteOrder = 2;
  // The loop gives index 3 the value 15 - 3 = 12, then -1 replaces it. Index 3 is the fourth key
  // of [Export], hence the check for Descriptor=-1 at the end.
  for (int i = 0; i < kExportColumnCount; ++i) a->ExportOrder[i] = 15 - i;
  a->ExportOrder[3] = -1;
  std::strcpy(a->CobolOpenApplication, folder.c_str());
  a->HistorySave = -3;
  a->WindowLeft = -32000;
  // The largest 32-bit signed value, to show that the number survives being written and parsed at
  // its limit.
  a->WindowBottom = 2147483647;
  std::strcpy(a->FontFace, "\x82\x6c\x82\x72 \x83\x53\x83\x56\x83\x62\x83\x4e");  // ＭＳ ゴシック
  a->ForeColor = 0x00123456;
  // All 32 bits are set, so a reader that went through a signed 32-bit number could not hold this
  // value.
  a->BackColor = 0xffffffff;
  a->DatacolumnColor = 0;
  a->CommandFlag = 0x80000001;
  a->Width = 640;
  a->YPos = -1;
  a->SaveSettings();
  // Taken from the object that was changed, so the comparison covers all stored keys at once. The
  // single checks after it catch a value that both objects might turn into the same wrong text.
  std::string written = Stored(*a);

  CRoskSetup b(test::NativePath(Ini()), &sink);
  EXPECT_EQ(Stored(b), written);
  // Plain char may be signed, in which case the stored byte would compare as -79 and not as 0xB1.
  EXPECT_EQ(static_cast<unsigned char>(b.ErrorSkipSigns[0]), 0xB1);
  EXPECT_EQ(static_cast<unsigned char>(b.ErrorSkipSigns[4]), 0x80);
  EXPECT_EQ(b.BackColor, 0xffffffffu);
  EXPECT_EQ(b.CommandFlag, 0x80000001u);
  EXPECT_EQ(b.HistorySave, -3);
  EXPECT_STREQ(b.FontFace, a->FontFace);
  std::string file = test::ReadAll(Ini());
  EXPECT_NE(file.find("\r\nErrorSkipSign1=-79\r\n"), std::string::npos);
  EXPECT_NE(file.find("\r\nErrorSkipSign5=-128\r\n"), std::string::npos);
  EXPECT_NE(file.find("\r\nBackColor=0xffffffff\r\n"), std::string::npos);
  EXPECT_NE(file.find("\r\nDescriptor=-1\r\n"), std::string::npos);
}

// One key's text in the file -> the field loading gives.
struct LoadCase {
  const char* name;
  const char* section;
  const char* key;
  const char* text;  // null: the key is missing
  // 64 bits wide, so that one column can hold negative int values as well as the full range of the
  // unsigned hex keys.
  std::int64_t expected;
};

// GoogleTest finds this overload by argument type and prints the case name in messages instead of
// the raw bytes of the struct.
void PrintTo(const LoadCase& c, std::ostream* os) { *os << c.name; }

// Looks the key up by name and widens its field according to the type in the table: ints keep
// their sign, signs come back as 0 to 255, hex values as unsigned. A text key only leaves the
// switch, so the search runs on to the end and is reported as a failure, like an unknown name.
std::int64_t NumberField(const CRoskSetup& s, const char* key) {
  for (const SettingKey& k : SettingKeys()) {
    if (std::strcmp(k.key, key) != 0) continue;
    // The accessor in the table wants a non-const object. The field is only read here, so the cast
    // changes nothing.
    const void* field = k.field(const_cast<CRoskSetup&>(s));
    switch (k.type) {
      case KeyType::kInt: return *static_cast<const std::int32_t*>(field);
      case KeyType::kSign: return *static_cast<const unsigned char*>(field);
      case KeyType::kHex: return *static_cast<const std::uint32_t*>(field);
      case KeyType::kText: break;
    }
  }
  // The ASSERT macros need a function returning void, so the failure is added by hand and a value
  // is still returned.
  ADD_FAILURE() << "no number key " << key;
  return 0;
}

// Settings is already a test class, so only the parameter interface is added. Load and the
// temporary folder stay usable.
class SettingsLoad : public Settings, public ::testing::WithParamInterface<LoadCase> {};

TEST_P(SettingsLoad, Gives) {
  const LoadCase& c = GetParam();
  std::string content = std::string("[") + c.section + "]\r\n";
  // A null text leaves the section without the key, while an empty text writes the key with
  // nothing after the equals sign. The two are separate cases in the table.
  if (c.text != nullptr) content += std::string(c.key) + "=" + c.text + "\r\n";
  auto s = Load(content);
  // Both ways of writing a sign meet here: -79 and 177 give 0xB1, as 177 - 256 = -79.
  EXPECT_EQ(NumberField(*s, c.key), c.expected);
}

// A refused number takes a fixed value, not the nearest limit: SeqLength 100 gives 6, not 99.
// FontSize has two such values, 10 when out of range and 9 when missing or empty. Export positions
// and HistorySave are kept as written. Decimal numbers stop at junk and keep their low 32 bits, so
// 4294967297, which is 2^32 + 1, gives 1. Hex without its prefix gives 0, not the default. Only
// eleven characters of hex text count: 0x123456789A is cut to 0x123456789, whose low 32 bits are
// 0x23456789.
const LoadCase kLoadCases[] = {
    {"ExpandLevelZero", "Analisys", "DefaultExpandLevel", "0", 1},
    {"ExpandLevelNegative", "Analisys", "DefaultExpandLevel", "-4", 1},
    {"ExpandLevel1000", "Analisys", "DefaultExpandLevel", "1000", 1},
    {"ExpandLevel999", "Analisys", "DefaultExpandLevel", "999", 999},
    {"SeqLengthZero", "AnalisysCore", "SeqLength", "0", 6},
    {"SeqLength100", "AnalisysCore", "SeqLength", "100", 6},
    {"SeqLength99", "AnalisysCore", "SeqLength", "99", 99},
    {"LineMax2001", "AnalisysCore", "LineMaxLength", "2001", 0},
    {"LineMaxNegative", "AnalisysCore", "LineMaxLength", "-5", 0},
    {"LineMax2000", "AnalisysCore", "LineMaxLength", "2000", 2000},
    {"ByteOrderOutOfRange", "AnalisysCore", "BinaryByteOrder", "3", 0},
    {"ByteOrder1", "AnalisysCore", "BinaryByteOrder", "1", 1},
    {"PointerSize4", "AnalisysCore", "PointerSize", "4", 4},
    {"PointerSize6", "AnalisysCore", "PointerSize", "6", 8},
    {"PointerSize16", "AnalisysCore", "PointerSize", "16", 8},
    {"PointerSizeMissing", "AnalisysCore", "PointerSize", nullptr, 8},
    {"StartOffsetNegative", "AnalisysCore", "Comp1Byte", "-3", 0},
    {"StartOffsetOne", "AnalisysCore", "Comp1Byte", "1", 1},
    {"FontSizeZero", "UI", "FontSize", "0", 10},
    {"FontSize100", "UI", "FontSize", "100", 10},
    {"FontSizeMissing", "UI", "FontSize", nullptr, 9},
    {"FontSizeEmpty", "UI", "FontSize", "", 9},
    {"OutputWindowSizeZero", "UI", "OutputWindowSize", "0", 170},
    {"RecSelWindowSizeNegative", "UI", "RecSelWindowSize", "-1", 300},
    {"ExportExcluded", "Export", "LogLine", "-1", -1},
    {"ExportOutOfRangeKept", "Export", "TypeDef", "40", 40},
    {"HistorySaveNegativeKept", "Path", "HistorySave", "-2", -2},
    {"TrailingJunk", "UI", "WindowLeft", "12abc", 12},
    {"NotANumber", "UI", "WindowLeft", "abc", 0},
    {"PlusSign", "UI", "WindowLeft", "+7", 7},
    {"Blanks", "UI", "WindowLeft", "  -7  ", -7},
    {"WrapsLikeARegister", "UI", "WindowLeft", "4294967297", 1},
    {"SignNegativeByte", "AnalisysCore", "ErrorSkipSign1", "-79", 0xB1},
    {"SignAsUnsignedByte", "AnalisysCore", "ErrorSkipSign2", "177", 0xB1},
    {"SignMissing", "AnalisysCore", "ErrorSkipSign2", nullptr, ' '},
    {"HexWithoutPrefix", "UI", "StructColor", "ff0000", 0},
    {"HexStopsAtJunk", "UI", "StructColor", "0x12zz", 0x12},
    {"HexEmpty", "UI", "StructColor", "", 0x00ff0000},
    {"HexMissing", "UI", "StructColor", nullptr, 0x00ff0000},
    {"HexPrefixOnly", "UI", "StructColor", "0x", 0},
    {"HexUpperCase", "UI", "StructColor", "0X00ABcdEF", 0x00abcdef},
    {"HexFirstElevenCharacters", "UI", "StructColor", "0x123456789A", 0x23456789},
    {"HexNegativeDecimal", "Search", "SourceFlag", "-1", 0},
};

// The case name becomes part of the test name, so it must be unique and made of letters, digits
// and underscores only.
INSTANTIATE_TEST_SUITE_P(Cases, SettingsLoad, ::testing::ValuesIn(kLoadCases),
                         [](const auto& tc) { return std::string(tc.param.name); });

TEST_F(Settings, TextKeys) {
  std::string longText(300, 'e');
  auto s = Load("[UI]\r\nFontFace=\r\n[Analisys]\r\nCobolExtension=\r\n[AnalisysCore]\r\nSmedFileExt=" + longText + "\r\n");
  EXPECT_STREQ(s->FontFace, "Meiryo UI") << "an empty face takes the default";
  EXPECT_STREQ(s->CobolExtension, "") << "other texts stay empty";
  EXPECT_EQ(std::string(s->SmedFileExt), std::string(9, 'e')) << "cut to the field";

  // A double-byte character is not cut in half.
  s = Load("[AnalisysCore]\r\nSmedFileExt=abcdefgh\x95\x5C\r\n");
  // Nine bytes fit. The eight letters leave room for one more, which would be the first half of
  // the character, so both halves are dropped.
  EXPECT_STREQ(s->SmedFileExt, "abcdefgh");
}

TEST_F(Settings, PathsThatAreNotFoundAreCleared) {
  std::filesystem::create_directory(dir.Path() / "gone");
  std::string gone = (dir.Path() / "gone").string();
  std::string app = dir.Write("app.exe", "");
  std::string folderWithSeparator = dir.Path().string() + static_cast<char>(platform::kPathSeparator);
  // One kind of path for each key: an existing folder, an existing file, an existing folder with a
  // separator at its end, and a name that does not exist.
  auto s = Load("[Path]\r\nDefaultOpenDirectory=" + gone + "\r\nCobolOpenApplication=" + app +
                "\r\nFormOpenApplication=" + folderWithSeparator + "\r\nTempDirectory=" + dir.File("none") + "\r\n");
  EXPECT_EQ(std::string(s->DefaultOpenDirectory), gone);
  EXPECT_EQ(std::string(s->CobolOpenApplication), app);
  EXPECT_STREQ(s->FormOpenApplication, "") << "a path ending in a separator counts as not found";
  EXPECT_STREQ(s->TempDirectory, "");

  // Nothing has been saved yet, so the file still names the folder that is now removed. The next
  // load clears the field, and the save after it empties the key in the file too.
  std::filesystem::remove(gone);
  s = Load(test::ReadAll(Ini()));
  EXPECT_STREQ(s->DefaultOpenDirectory, "");
  s->SaveSettings();
  EXPECT_NE(test::ReadAll(Ini()).find("\r\nDefaultOpenDirectory=\r\n"), std::string::npos);
}

TEST_F(Settings, SavingKeepsOtherContentAndUpdatesInPlace) {
  // Section and key are in lower case here, unlike the names the settings use. They must be
  // matched without regard to case and keep their spelling when saved.
  auto s = Load("; my notes\r\n[ui]\r\nfontsize=12\r\nMyKey=kept\r\n[Other]\r\nX=1\r\n");
  s->FontSize = 11;
  s->SaveSettings();
  std::string file = test::ReadAll(Ini());
  // Searching backwards from position 0 can only match at the start, so this is a test for the
  // beginning of the file. RestorWindowRect shows that keys missing from a section are added after
  // its last line.
  EXPECT_EQ(file.rfind("; my notes\r\n[ui]\r\nfontsize=11\r\nMyKey=kept\r\nRestorWindowRect=1\r\n", 0), 0u) << file;
  // Sections that the file lacks follow the last one it has, without disturbing the foreign
  // section.
  EXPECT_NE(file.find("[Other]\r\nX=1\r\n[Analisys]\r\n"), std::string::npos) << file;
}

TEST_F(Settings, UnwritableFileIsIgnored) {
  // The parent folder does not exist, so the file cannot be created. Saving still returns 0, makes
  // no folder and reports nothing.
  CRoskSetup s(test::NativePath(dir.File("missing/Rosk64.ini")), &sink);
  EXPECT_EQ(s.SaveSettings(), 0);
  EXPECT_FALSE(std::filesystem::exists(dir.File("missing")));
  EXPECT_TRUE(sink.Lines().empty());
}

TEST_F(Settings, AnalysisOptionsComeFromTheKeys) {
  auto s = Load("[AnalisysCore]\r\nSeqLength=1\r\nLineMaxLength=72\r\nMHostSize=1\r\nErrorSkipSign2=64\r\nComp1Byte=1\r\n");
  AnalysisOptions o = s->Analysis();
  EXPECT_EQ(o.SeqLength, 1);
  EXPECT_EQ(o.LineMaxLength, 72);
  EXPECT_EQ(o.MHostSize, 1);
  EXPECT_EQ(o.Comp1Byte, 1);
  // ErrorSkipSign1 is missing and takes its default, the hash sign. Code 64 is the at sign, and
  // the other three stay blank.
  EXPECT_EQ(std::string(o.SkipSigns), "#@   ");
}

#ifdef _WIN32
TEST_F(Settings, UserFolderIsTheRoamingApplicationData) {
  CRoskSetup s(&sink, HistoryUse::kNone);
  std::string folder = s.SettingsFolder;
  ASSERT_FALSE(folder.empty());
  // The separator at the end lets a file name be appended directly, as the next check does.
  EXPECT_EQ(folder.back(), '\\');
  EXPECT_EQ(std::string(s.IniPath), folder + "Rosk64.ini");
  EXPECT_EQ(platform::QueryPath(test::NativePath(folder)), platform::PathKind::kFolder);
  EXPECT_TRUE(sink.Lines().empty());
}
#else
// Sets an environment variable for the life of the object.
class EnvVar {
 public:
  EnvVar(const char* name, const char* value) : name_(name) {
    // The text is copied because the pointer from getenv may no longer be valid once the variable
    // is changed.
    if (const char* old = std::getenv(name)) old_ = old;
    if (value != nullptr)
      setenv(name, value, 1);
    else
      unsetenv(name);
  }
  // A variable that was not set before is removed again, not left behind with an empty value. This
  // also runs when an ASSERT leaves the test early.
  ~EnvVar() {
    if (old_)
      setenv(name_, old_->c_str(), 1);
    else
      unsetenv(name_);
  }

 private:
  // Only the pointer is kept, so the name must outlive the object. The callers here pass literals.
  const char* name_;
  std::optional<std::string> old_;
};

TEST_F(Settings, UserFolderFollowsTheConfigHome) {
  {
    EnvVar xdg("XDG_CONFIG_HOME", dir.Path().string().c_str());
    CRoskSetup s(&sink);
    EXPECT_EQ(std::string(s.SettingsFolder), dir.File("Rosk64") + "/");
    EXPECT_EQ(std::string(s.IniPath), dir.File("Rosk64/Rosk64.ini"));
    EXPECT_EQ(std::string(s.HistoryPath), dir.File("Rosk64/Rosk64.his"));
    EXPECT_TRUE(std::filesystem::is_directory(dir.File("Rosk64")));
  }
  {
    // XDG_CONFIG_HOME wins when it is set, as the block above shows, so it must be absent for HOME
    // to be used.
    EnvVar xdg("XDG_CONFIG_HOME", nullptr);
    // This folder does not exist yet, so the constructor has to create the whole chain home,
    // .config and Rosk64.
    EnvVar home("HOME", dir.File("home").c_str());
    CRoskSetup s(&sink);
    EXPECT_EQ(std::string(s.SettingsFolder), dir.File("home/.config/Rosk64") + "/");
    EXPECT_TRUE(std::filesystem::is_directory(dir.File("home/.config/Rosk64")));
  }
  EXPECT_TRUE(sink.Lines().empty());
}

TEST_F(Settings, NoUserFolderMeansTheCurrentFolder) {
  std::string blocker = dir.Write("file", "");  // a file where the folder would go
  std::filesystem::path cwd = std::filesystem::current_path();
  std::filesystem::create_directory(dir.Path() / "cwd");
  // The fallback is the current folder, so it is moved into the temporary one to keep the outcome
  // predictable and files out of the real one.
  std::filesystem::current_path(dir.Path() / "cwd");
  {
    EnvVar xdg("XDG_CONFIG_HOME", blocker.c_str());
    CRoskSetup s(&sink);
    EXPECT_EQ(std::string(s.IniPath), (dir.Path() / "cwd" / "Rosk64.ini").string());
  }
  // The current folder belongs to the whole process. It is put back before the ASSERT below, which
  // could leave the function, and before the temporary folder is cleared away.
  std::filesystem::current_path(cwd);
  ASSERT_EQ(sink.Lines().size(), 1u);
  EXPECT_EQ(sink.Lines()[0].text, "設定フォルダが見つからないため、カレントフォルダを使用します");
}
#endif

}  // namespace
}  // namespace rosk
