/*
 * Checks how the fields of the settings pages read and write CRoskSetup. A field is found by the
 * key of its setting; the Shown functions turn the stored value into what the page displays, and
 * the Store functions turn the input back. Most tests set a value directly or through a Store
 * function and compare the other side, including values a page cannot produce but a file can hold.
 * The end covers cutting font face names and the list of font sizes.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "settings/face_name.h"
#include "settings/page_fields.h"
#include "settings/setting_keys.h"
#include "support/test_support.h"

namespace rosk {
namespace {

class PageFieldsTest : public ::testing::Test {
 protected:
  CRoskSetup& S() { return setup; }
  const PageField& Field(const char* key) {
    const PageField* f = FindPageField(key);
    EXPECT_NE(f, nullptr) << key;
    return *f;
  }

  test::TempDir dir;
  // Built on a file that does not exist and without history. As its initializer uses dir, dir has
  // to stay declared before it.
  CRoskSetup setup{test::NativePath(dir.File("Rosk64.ini")), nullptr, HistoryUse::kNone};
};

// Fields and settings are two separate tables joined by the key text. This catches a field whose
// key has no setting, or a text field on a number and the reverse.
TEST_F(PageFieldsTest, EveryFieldNamesASettingOfItsKind) {
  for (const PageField& f : PageFields()) {
    const SettingKey* key = nullptr;
    for (const SettingKey& k : SettingKeys())
      if (std::strcmp(k.key, f.key) == 0) key = &k;
    ASSERT_NE(key, nullptr) << f.key;
    EXPECT_EQ(key->type == KeyType::kText, f.kind == FieldKind::kText) << f.key;
    if (f.kind == FieldKind::kText) {
      // The length limit of a text field must be set, as a limit of 0 would let no character in.
      EXPECT_GT(f.maxChars, 0) << f.key;
    }
  }
}

struct TypedCase {
  const char* key;
  const char* typed;
  const char* stored;  // as the field then shows it
};

// Each value is stored and then read back through the same field, so the last column shows what
// the setting kept, not what was typed.
TEST_F(PageFieldsTest, TypedValuesAreStoredAsTypedWithinTheirLimits) {
  const TypedCase cases[] = {
      {"DefaultExpandLevel", "12", "12"},
      {"DefaultExpandLevel", "", "0"},  // an empty number field stores 0
      {"HistorySave", "99", "99"},       // the spin limits the arrows, not typing
      {"LineMaxLength", "2000", "2000"},
      {"SeqLength", "x1", "0"},  // not a number
      {"SmedFileExt", "abcdefghijk", "abcdefghi"},  // up to 9 characters are taken
      {"CobolExtension", "cbl;cpy", "cbl;cpy"},
      {"TempDirectory", "C:\\\x95\x5C\\work", "C:\\\x95\x5C\\work"},  // 表 kept whole
  };
  for (const TypedCase& c : cases) {
    StoreTyped(S(), Field(c.key), c.typed);
    EXPECT_EQ(ShownText(S(), Field(c.key)), c.stored) << c.key << " <- " << c.typed;
  }
}

TEST_F(PageFieldsTest, ATextIsCutOnACharacterBoundary) {
  // Nine characters of which the ninth is double-byte: 8 + 2 bytes do not fit
  // the 9-byte field, so the text ends before that character.
  StoreTyped(S(), Field("SmedFileExt"), "abcdefgh\x95\x5C");
  EXPECT_STREQ(S().SmedFileExt, "abcdefgh");
  std::string long_path(300, 'a');
  StoreTyped(S(), Field("DefaultOpenDirectory"), long_path);
  // The 300 characters are cut to the 260 the setting takes.
  EXPECT_EQ(std::strlen(S().DefaultOpenDirectory), 260u);
}

// The two boxes read their number differently: for Comp1Byte a negative value is off, for
// MHostSize it is on. Ticking stores 1 and clearing stores 0.
TEST_F(PageFieldsTest, CheckBoxesShowAndStore) {
  S().Comp1Byte = 4;  // a start offset written by hand
  EXPECT_TRUE(ShownChecked(S(), Field("Comp1Byte")));
  S().Comp1Byte = -1;
  EXPECT_FALSE(ShownChecked(S(), Field("Comp1Byte"))) << "checked only above 0";
  StoreChecked(S(), Field("Comp1Byte"), true);
  EXPECT_EQ(S().Comp1Byte, 1);
  S().MHostSize = -7;
  EXPECT_TRUE(ShownChecked(S(), Field("MHostSize"))) << "a flag is on when not 0";
  StoreChecked(S(), Field("MHostSize"), false);
  EXPECT_EQ(S().MHostSize, 0);
}

TEST_F(PageFieldsTest, ByteOrderIsAChoiceOfThree) {
  const PageField& f = Field("BinaryByteOrder");
  S().BinaryByteOrder = 2;
  EXPECT_EQ(ShownChoice(S(), f), 2);
  // A value outside the choices shows none selected, and showing it does not change it.
  S().BinaryByteOrder = 7;
  EXPECT_EQ(ShownChoice(S(), f), -1);
  StoreChoice(S(), f, 1);
  EXPECT_EQ(S().BinaryByteOrder, 1);
  // Having no choice selected is stored as 0, since -1 is not a byte order.
  StoreChoice(S(), f, -1);
  EXPECT_EQ(S().BinaryByteOrder, 0);
}

// The choice index is not the size: index 0 stands for 8 bytes and index 1 for 4. A stored 6
// selects neither, and storing an index other than these two falls back to 8.
TEST_F(PageFieldsTest, PointerSizeIsAChoiceOfItsTwoSizes) {
  const PageField& f = Field("PointerSize");
  const struct {
    std::int32_t stored;
    int shown;
  } shown[] = {{8, 0}, {4, 1}, {6, -1}};
  for (const auto& c : shown) {
    S().PointerSize = c.stored;
    EXPECT_EQ(ShownChoice(S(), f), c.shown) << c.stored;
  }
  const struct {
    int chosen;
    std::int32_t stored;
  } stored[] = {{1, 4}, {0, 8}, {-1, 8}, {2, 8}};
  for (const auto& c : stored) {
    StoreChoice(S(), f, c.chosen);
    EXPECT_EQ(S().PointerSize, c.stored) << c.chosen;
  }
}

TEST_F(PageFieldsTest, SignBoxesStoreOneSingleByteCharacterEach) {
  // The setting is one text with a character for each of the five boxes, and a space marks an
  // unused one.
  std::strcpy(S().ErrorSkipSigns, "#-   ");
  EXPECT_EQ(SignBoxText(S(), 0), "#");
  EXPECT_EQ(SignBoxText(S(), 2), "") << "a space shows as an empty box";
  // Box by box: "$" is kept, the empty box becomes a space, \xB1 is kept, the double-byte
  // character becomes a space and "%" is kept.
  const std::string boxes[kSkipSignCount] = {"$", "", "\xB1", "\x95\x5C", "%"};
  StoreSignBoxes(S(), boxes);
  EXPECT_STREQ(S().ErrorSkipSigns, "$ \xB1 %") << "half-width katakana is a sign; a double-byte character is not";

  // A shorter sign text (a zero byte read from the file) keeps its length.
  S().ErrorSkipSigns[2] = '\0';
  StoreSignBoxes(S(), boxes);
  EXPECT_EQ(std::string(S().ErrorSkipSigns), "$ ");
}

TEST(FaceName, CutToThirtyOneCharactersAndTheField) {
  EXPECT_EQ(FaceNameCut("Meiryo UI", 33), "Meiryo UI");
  // Here the limit of 31 characters applies before the field is full.
  EXPECT_EQ(FaceNameCut(std::string(40, 'F'), 33), std::string(31, 'F'));
  // Sixteen double-byte characters are 32 bytes: the field holds them.
  std::string wide;
  for (int i = 0; i < 20; ++i) wide += "\x82\xA0";  // あ
  // Here the field is the limit: 33 bytes less the terminator leave 32, which is 16 of the 20
  // characters and still below 31.
  EXPECT_EQ(FaceNameCut(wide, 33).size(), 32u);
  EXPECT_EQ(FaceNameCut("", 33), "");
}

TEST(FaceName, LoadCutsALongFaceAndFillsAnEmptyOne) {
  test::TempDir dir;
  // The face has 32 characters, one more than is allowed.
  dir.Write("Rosk64.ini", "[UI]\r\nFontFace=" + std::string(32, 'Q') + "\r\n");
  CRoskSetup a(test::NativePath(dir.File("Rosk64.ini")), nullptr, HistoryUse::kNone);
  EXPECT_EQ(std::string(a.FontFace), std::string(31, 'Q'));
  dir.Write("Rosk64.ini", "[UI]\r\nFontFace=\r\n");
  // The file is read on construction, so the changed text needs a second object. An empty face is
  // replaced by the default.
  CRoskSetup b(test::NativePath(dir.File("Rosk64.ini")), nullptr, HistoryUse::kNone);
  EXPECT_STREQ(b.FontFace, "Meiryo UI");
}

// The index is the size less 7, so 24 gives 17, the last of 18 entries. A size outside the list
// gives -1, meaning no entry is selected.
TEST(FontSizes, SevenToTwentyFourAreOffered) {
  EXPECT_EQ(FontSizeIndex(7), 0);
  EXPECT_EQ(FontSizeIndex(9), 2);
  EXPECT_EQ(FontSizeIndex(24), 17);
  EXPECT_EQ(FontSizeIndex(30), -1);
  EXPECT_EQ(FontSizeIndex(6), -1);
}

}  // namespace
}  // namespace rosk
