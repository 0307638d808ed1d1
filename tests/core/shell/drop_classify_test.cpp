/*
 * Checks how a dropped file is sorted into source, data or undetermined: first with pure functions
 * over an extension list and a block of bytes, then through ClassifyDroppedFile with files in a
 * temporary folder. The extension is asked first, and the content decides only when the extension
 * does not. The last tests cover whether a source can be opened for registration, and the texts
 * shown for a file's name, extension, size and time.
 */
#include <gtest/gtest.h>

#include <string>

#include "settings/setup.h"
#include "shell/drop_classify.h"
#include "shell/file_type_texts.h"
#include "support/test_support.h"
#include "text/cp932.h"

namespace rosk {
namespace {

// Entries are separated by semicolons and compared without regard to case. Blanks, tabs and a
// period are dropped only in front of an entry, so " .CBL" matches a.cbl while "cbl " does not.
TEST(DroppedFileExtension, MatchesTheEntriesOfTheSetting) {
  struct Case {
    const char* extensions;
    const char* path;
    bool cobol;
  };
  const Case cases[] = {
      {"cbl;cob;cobol;cpy;pco", "C:\\src\\a.cbl", true},
      {"cbl;cob;cobol;cpy;pco", "C:\\src\\A.CPY", true},
      {" .CBL", "a.cbl", true},  // a blank and a period in front, in capitals
      {"\t.cbl;cob", "a.cob", true},
      {"cbl ;cob", "a.cbl", false},  // trailing blanks stay part of the entry
      {"cbl;cob", "a.txt", false},
      {"cbl;cob", "a", false},
      {"cbl;cob", "a.", false},
      {"cbl;;cob", "a.cob", true},  // an empty entry matches nothing
      {"", "a.cbl", false},
      {"cbl", "dir.cbl/readme", false},  // a period of the folder is no extension
      {"cbl", "a.b.cbl", true},
      {"cpy", "顧客.cpy", true},
      // Compared on 31 bytes: a longer extension matches its first 31.
      {"abcdefghijabcdefghijabcdefghijk", "a.abcdefghijabcdefghijabcdefghijkLMN", true},
  };
  for (const Case& c : cases)
    EXPECT_EQ(HasCobolExtension(c.extensions, c.path), c.cobol) << '"' << c.extensions << "\" " << c.path;
}

// Size is the strongest rule: one byte over the limit gives data even when the text holds a
// picture entry. A single NUL also gives data, while other control bytes count by their share, 6
// in 100 being too many and 5 in 100 not. A source needs a level number and a separate PIC or
// PICTURE word in the same entry; either alone leaves the kind undetermined.
TEST(DroppedFileContent, ControlBytesSizeAndPictureEntries) {
  struct Case {
    const char* what;
    std::string head;
    // The size is passed apart from the head, so the 10 MiB limit can be tested with a few bytes.
    // In several rows it is only a rough figure, not the length of head.
    std::uint64_t size;
    DroppedKind kind;
  };
  // CR, LF, tab, form feed and the last LF are 5 of these 30 bytes, far more than 6 in 100. The
  // text still has to come out undetermined, which shows that such layout characters do not count
  // as control bytes.
  const std::string plain = "hello world\r\nsecond line\tend\f\n";
  const Case cases[] = {
      {"plain text", plain, plain.size(), kDroppedUndetermined},
      {"nothing read", "", 0, kDroppedUndetermined},
      {"a NUL", "ab" + std::string(1, '\0') + "cd", 5, kDroppedData},
      {"6 control bytes in 100", std::string(6, '\x01') + std::string(94, 'a'), 100, kDroppedData},
      {"5 control bytes in 100", std::string(5, '\x01') + std::string(95, 'a'), 100, kDroppedUndetermined},
      {"over 10 MiB of text", plain, kDropTextSizeLimit + 1, kDroppedData},
      {"exactly 10 MiB of text", plain, kDropTextSizeLimit, kDroppedUndetermined},
      {"a copybook", "       01  CUSTOMER-REC.\r\n           05  CUST-ID   PIC 9(6).\r\n", 60, kDroppedSource},
      {"sequence numbers", "000100 01 R.\n000200     05 F PICTURE X(3).\n", 40, kDroppedSource},
      {"letters in the sequence area", "CUST01 01  CUSTOMER-REC.\nCUST02     05  CUST-ID PIC 9(6).\n", 60,
       kDroppedSource},
      {"lower case, free format", "01 r.\n  05 name pic x(10).\n", 30, kDroppedSource},
      {"a REDEFINES line", "01 R.\n05 B REDEFINES A PIC 9(4).\n", 30, kDroppedSource},
      {"PIC in prose", "Each field has a PIC clause.\n", 30, kDroppedUndetermined},
      {"PIC without a level", "CUST-ID PIC 9(6).\n", 20, kDroppedUndetermined},
      {"88 levels carry no picture", "88 PIC-OK VALUE 'Y' PIC\n", 20, kDroppedUndetermined},
      {"PIC glued to its string", "05 A PIC(X).\n", 20, kDroppedUndetermined},
      {"a picture copybook over 10 MiB", "01 R.\n05 A PIC X.\n", kDropTextSizeLimit + 1, kDroppedData},
      {"text data records", "0000010YAMADA TARO         0012345\r\n0000020SUZUKI HANAKO       0067890\r\n", 72,
       kDroppedUndetermined},
  };
  for (const Case& c : cases) EXPECT_EQ(ClassifyContent(c.head, c.size), c.kind) << c.what;
}

class DroppedFileOnDisk : public ::testing::Test {
 protected:
  // dir has to stay in front of setup: members are initialised in the order of their declaration,
  // and the path of the ini file is built from dir.
  test::TempDir dir;
  CRoskSetup setup{test::NativePath(dir.File("Rosk64.ini")), nullptr, HistoryUse::kNone};
};

TEST_F(DroppedFileOnDisk, TheExtensionDecidesBeforeTheFileIsRead) {
  EXPECT_EQ(ClassifyDroppedFile(setup, test::NativePath(dir.File("missing.cbl"))), kDroppedSource) << "not read at all";
  // A file that cannot be opened and one without bytes both end as undetermined, not as data.
  EXPECT_EQ(ClassifyDroppedFile(setup, test::NativePath(dir.File("missing.txt"))), kDroppedUndetermined);
  EXPECT_EQ(ClassifyDroppedFile(setup, test::NativePath(dir.Write("empty.txt", ""))), kDroppedUndetermined);
  EXPECT_EQ(ClassifyDroppedFile(setup, test::NativePath(dir.Write("rec.txt", "01 R.\n 05 A PIC X.\n"))), kDroppedSource);
  // The length 4 is given because the bytes hold a NUL; without it the string would end after two
  // bytes and the NUL would never reach the file.
  EXPECT_EQ(ClassifyDroppedFile(setup, test::NativePath(dir.Write("a.dat", std::string("\x12\x34\x00\x01", 4)))), kDroppedData);
  // A FORM definition is binary, yet a source by its extension.
  const std::string form("FORMDEF1\0\0\0\0", 12);
  // The same 12 bytes are written under two names. As .SMD they are a source whatever they
  // contain; as .bin the NULs make them data.
  EXPECT_EQ(ClassifyDroppedFile(setup, test::NativePath(dir.Write("X.SMD", form))), kDroppedSource);
  EXPECT_EQ(ClassifyDroppedFile(setup, test::NativePath(dir.Write("form.bin", form))), kDroppedData);
}

TEST_F(DroppedFileOnDisk, OnlyTheFirstBlockIsLookedAt) {
  // The letters fill the block exactly, so the first NUL is the first byte behind it. Reading one
  // byte more would turn the result into kDroppedData.
  std::string text(kDropHeadBytes, 'a');
  text += std::string(10, '\0');  // past the bytes read
  EXPECT_EQ(ClassifyDroppedFile(setup, test::NativePath(dir.Write("long.txt", text))), kDroppedUndetermined);
}

TEST_F(DroppedFileOnDisk, ASourceCanBeRegisteredWhenItOpensAndFitsTheLimit) {
  EXPECT_TRUE(ReadableSource(test::NativePath(dir.Write("a.cbl", "01 A PIC X.\n"))));
  // Having no content is no reason to refuse a source; only the missing path and the folder below
  // fail.
  EXPECT_TRUE(ReadableSource(test::NativePath(dir.Write("empty.cbl", ""))));
  EXPECT_FALSE(ReadableSource(test::NativePath(dir.File("missing.cbl"))));
  EXPECT_FALSE(ReadableSource(test::NativePath(dir.Path().string()))) << "a folder";
}

TEST(FileTypeFields, NameExtensionSizeAndTime) {
  // Month, hour, minute and second are written without leading zeros, so 23:05:09 becomes 23時5分9秒.
  const FileFacts facts{1234567890123ULL, 2024, 2, 29, 23, 5, 9};
  const FileTypeFields f = MakeFileTypeFields("dir/sub/DATA.2024.dat", facts);
  EXPECT_EQ(f.Name, "DATA.2024.dat");
  EXPECT_EQ(f.Extension, ".dat");
  EXPECT_EQ(f.Size, "1234567890123 Byte");
  EXPECT_EQ(f.Time, "2024年2月29日 23時5分9秒");

  // Without facts the name and extension still come from the path, while size and time stay empty.
  const FileTypeFields none = MakeFileTypeFields("dir.v2/README", std::nullopt);
  EXPECT_EQ(none.Name, "README");
  EXPECT_EQ(none.Extension, "(none)") << "the folder's period is not the file's";
  EXPECT_EQ(none.Size, "");
  EXPECT_EQ(none.Time, "");
  EXPECT_EQ(MakeFileTypeFields("顧客ソ.txt", std::nullopt).Extension, ".txt");
}

}  // namespace
}  // namespace rosk
