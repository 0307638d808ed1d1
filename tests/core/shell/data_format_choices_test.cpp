// The data file format dialog's lists without windows.
#include <gtest/gtest.h>

#include "shell/data_format_choices.h"
#include "text/host_code_page.h"

namespace rosk::shell {
namespace {

TEST(DataFormatChoices, EverySelectionIsAFormatAndBack) {
  const int encodings = static_cast<int>(EncodingEntries().size());
  const int records = static_cast<int>(RecordFormatEntries().size());
  // The sizes are asserted, not just expected, because the loops and the fixed indexes below rely
  // on them.
  ASSERT_EQ(encodings, 36);
  ASSERT_EQ(records, 9);
  ASSERT_EQ(SignEntries().size(), 2u);
  ASSERT_EQ(ByteOrderEntries().size(), 4u);
  ASSERT_EQ(FloatEntries().size(), 2u);
  for (int e = 0; e < encodings; ++e)
    for (int r = 0; r < records; ++r)
      for (int s = 0; s < 2; ++s)
        for (int b = 0; b < 4; ++b)
          for (int f = 0; f < 2; ++f) {
            // Goes through all 36 * 9 * 2 * 4 * 2 = 5184 combinations, so two selections that gave
            // the same format would be noticed on the way back.
            const DataFormatSelection selection{e, r, s, b, f};
            EXPECT_EQ(SelectionOf(FormatOf(selection)), selection);
          }
  // A format nobody has changed must select the first entry of each list.
  EXPECT_EQ(SelectionOf(DataFileFormat{}), (DataFormatSelection{0, 0, 0, 0, 0}));
  EXPECT_EQ(EncodingEntries()[5], "ibm273 - EBCDIC Germany/Austria (CCSID 273)");
  EXPECT_EQ(EncodingEntries()[21], "ibm930 - EBCDIC Japanese katakana + kanji (CCSID 930)");
  EXPECT_EQ(EncodingEntries()[26], "jef-ebcdik - Fujitsu JEF kanji + EBCDIK (katakana)");
  EXPECT_EQ(EncodingEntries()[35], "utf-8 - UTF-8, files of open systems");
  EXPECT_EQ(RecordFormatEntries()[2], "rdw - 可変長 (RDW、ビッグエンディアン)");
}

TEST(DataFormatChoices, AnotherCharacterSetBringsItsSignsByteOrderAndFloats) {
  const DataFormatSelection plain{0, 2, 0, 0, 0};
  // Entry 21 is ibm930. Choosing it sets signs, byte order and floats together, and only the
  // record format, entry 2, is carried over.
  const DataFormatSelection host = WithEncoding(plain, 21);
  EXPECT_EQ(host, (DataFormatSelection{21, 2, 1, 3, 1})) << "record format kept, EBCDIC signs, big-endian, HFP";
  EXPECT_EQ(WithEncoding(host, 0), plain);
  // Data of open systems keeps ASCII signs, the setting's byte order and IEEE floats.
  EXPECT_EQ(WithEncoding(host, 34), (DataFormatSelection{34, 2, 0, 0, 0}));
}

TEST(DataFormatChoices, Texts) {
  DataFileFormat f;
  // The default format has no status text. Any part that differs brings up the whole text, as the
  // cp932 case below shows.
  EXPECT_EQ(FormatStatusText(f), "");
  ASSERT_TRUE(SetEncoding(f, "ibm930"));
  f.Records = RecordFormat::kRdw;
  EXPECT_EQ(FormatStatusText(f), "ibm930 / rdw / EBCDIC");
  f.Float = host::FloatFormat::kIeee;
  // The float format is named only when it is not the one that goes with the character set: IEEE
  // with ibm930, HFP with cp932.
  EXPECT_EQ(FormatStatusText(f), "ibm930 / rdw / EBCDIC / IEEE");
  DataFileFormat hex;
  hex.Float = host::FloatFormat::kHex;
  EXPECT_EQ(FormatStatusText(hex), "cp932 / fixed / ASCII / HFP");
  EXPECT_EQ(SearchProgressText(42, 100), "レコードを探しています... 42%");
  // A total of 0 counts as finished, so there is no division by zero.
  EXPECT_EQ(SearchProgressText(0, 0), "レコードを探しています... 100%");
}

}  // namespace
}  // namespace rosk::shell
