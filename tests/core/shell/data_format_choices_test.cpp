// The data file format dialog's lists without windows.
#include <gtest/gtest.h>

#include "shell/data_format_choices.h"
#include "text/host_code_page.h"

namespace rosk::shell {
namespace {

TEST(DataFormatChoices, EverySelectionIsAFormatAndBack) {
  const int encodings = static_cast<int>(EncodingEntries().size());
  const int records = static_cast<int>(RecordFormatEntries().size());
  ASSERT_EQ(encodings, 16);
  ASSERT_EQ(records, 9);
  ASSERT_EQ(SignEntries().size(), 2u);
  ASSERT_EQ(ByteOrderEntries().size(), 4u);
  for (int e = 0; e < encodings; ++e)
    for (int r = 0; r < records; ++r)
      for (int s = 0; s < 2; ++s)
        for (int b = 0; b < 4; ++b) {
          const DataFormatSelection selection{e, r, s, b};
          EXPECT_EQ(SelectionOf(FormatOf(selection)), selection);
        }
  EXPECT_EQ(SelectionOf(DataFileFormat{}), (DataFormatSelection{0, 0, 0, 0}));
  EXPECT_EQ(EncodingEntries()[3], "ibm930 - EBCDIC Japanese katakana + kanji (CCSID 930)");
  EXPECT_EQ(EncodingEntries()[8], "jef-ebcdik - Fujitsu JEF kanji + EBCDIK (katakana)");
  EXPECT_EQ(RecordFormatEntries()[2], "rdw - 可変長 (RDW、ビッグエンディアン)");
}

TEST(DataFormatChoices, AnotherCharacterSetBringsItsSignsAndByteOrder) {
  const DataFormatSelection plain{0, 2, 0, 0};
  const DataFormatSelection host = WithEncoding(plain, 3);
  EXPECT_EQ(host, (DataFormatSelection{3, 2, 1, 3})) << "record format kept, EBCDIC signs, big-endian";
  EXPECT_EQ(WithEncoding(host, 0), plain);
}

TEST(DataFormatChoices, Texts) {
  DataFileFormat f;
  EXPECT_EQ(FormatStatusText(f), "");
  ASSERT_TRUE(SetEncoding(f, "ibm930"));
  f.Records = RecordFormat::kRdw;
  EXPECT_EQ(FormatStatusText(f), "ibm930 / rdw / EBCDIC");
  EXPECT_EQ(SearchProgressText(42, 100), "レコードを探しています... 42%");
  EXPECT_EQ(SearchProgressText(0, 0), "レコードを探しています... 100%");
}

}  // namespace
}  // namespace rosk::shell
