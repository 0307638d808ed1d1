/*
 * Checks the way of typed code into the source list and back out to the editor. StoreEditedCode
 * appends a text or replaces an entry and returns its position, or -1 when it refuses;
 * EditableSourceText hands an entry's text to the editor. The tests share one fixture, which reads
 * the stored entries back from the CLexCBL. The last test covers the file sizes the editor
 * accepts.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/lex_cbl.h"
#include "shell/edited_code.h"
#include "support/test_support.h"

namespace rosk {
namespace {

class EditedCode : public ::testing::Test {
 protected:
  // sink is declared before lex and so is destroyed after it, which keeps this address valid for
  // the whole life of lex.
  EditedCode() { lex.SetSink(&sink); }
  std::string Text(int position) const {
    CBLSRC src{};
    EXPECT_EQ(lex.CopyEntry(position, &src), 0);
    return std::string(src.Text, src.Size);
  }
  std::uint64_t Kind(int position) const {
    CBLSRC src{};
    lex.CopyEntry(position, &src);
    return src.SourceKind;
  }

  test::TempDir dir;
  test::RecordingSink sink;
  CLexCBL lex;
};

TEST_F(EditedCode, NewCodeGoesToTheEnd) {
  ASSERT_GE(lex.AddFile(test::NativePath(dir.Write("a.cpy", "       01 A PIC X.\r\n"))), 0);
  // Position -1 asks for a new entry; the result 1 is the place behind the file at 0.
  EXPECT_EQ(StoreEditedCode(lex, -1, "       01 B PIC 9.\r\n"), 1);
  EXPECT_EQ(lex.Count(), 2);
  EXPECT_EQ(Kind(1), kSourceEdited);
  EXPECT_EQ(Text(1), "       01 B PIC 9.\r\n");
}

TEST_F(EditedCode, AnEditedSourceIsReplacedInPlace) {
  ASSERT_EQ(lex.AddEditedCode("first", 5), 0);
  ASSERT_GE(lex.AddFile(test::NativePath(dir.Write("b.cpy", "       01 B PIC X.\r\n"))), 0);
  ASSERT_EQ(lex.AddEditedCode("third", 5), 2);
  // A file and another text follow position 0, so removing the entry and appending the new text
  // would show up as a changed order.
  EXPECT_EQ(StoreEditedCode(lex, 0, "changed"), 0);
  EXPECT_EQ(lex.Count(), 3) << "the old text is gone";
  EXPECT_EQ(Text(0), "changed");
  EXPECT_EQ(Kind(1), kSourceFile);
  EXPECT_EQ(Text(2), "third");
  EXPECT_EQ(StoreEditedCode(lex, 2, "last"), 2);
  EXPECT_EQ(Text(2), "last");
}

TEST_F(EditedCode, NothingChangesForAnEmptyOrOversizedTextOrAMissingSource) {
  ASSERT_EQ(lex.AddEditedCode("kept", 4), 0);
  EXPECT_EQ(StoreEditedCode(lex, 0, ""), -1);
  EXPECT_EQ(StoreEditedCode(lex, 5, "x"), -1);
  EXPECT_EQ(StoreEditedCode(lex, -1, std::string(kEditorTextLimit + 1, 'x')), -1);
  EXPECT_EQ(lex.Count(), 1);
  EXPECT_EQ(Text(0), "kept");
}

TEST_F(EditedCode, TheEditorLimitHoldsBothWays) {
  // A text of exactly the limit is opened and registered whole: the last
  // byte is not dropped on the way back.
  const std::string full(kEditorTextLimit - 1, ' ');
  // The last byte differs from the filler, so a lost or overwritten end is noticed.
  const std::string text = full + "Z";
  ASSERT_EQ(StoreEditedCode(lex, -1, text), 0);
  std::string shown;
  ASSERT_EQ(EditableSourceText(lex, 0, shown), EditorText::kOk);
  EXPECT_EQ(shown, text);
  ASSERT_EQ(StoreEditedCode(lex, 0, shown), 0);
  EXPECT_EQ(Text(0), text);

  // The text goes in through AddEditedCode directly, since StoreEditedCode refuses this length.
  ASSERT_EQ(lex.AddEditedCode(std::string(kEditorTextLimit + 1, 'x').c_str(), kEditorTextLimit + 1), 1);
  EXPECT_EQ(EditableSourceText(lex, 1, shown), EditorText::kTooLarge);
  EXPECT_EQ(EditableSourceText(lex, 9, shown), EditorText::kNoSource);
}

TEST(EditorFile, SizesTheEditorTakes) {
  EXPECT_EQ(CheckEditorFileSize(0), EditorFile::kEmpty);
  EXPECT_EQ(CheckEditorFileSize(1), EditorFile::kOk);
  // 65536 bytes are still accepted; 65537 is the first size refused.
  EXPECT_EQ(CheckEditorFileSize(65536), EditorFile::kOk);
  EXPECT_EQ(CheckEditorFileSize(65537), EditorFile::kTooLarge);
  EXPECT_STREQ(EditorFileMessage(EditorFile::kTooLarge), "ファイルサイズが大きすぎます");
  EXPECT_STREQ(EditorFileMessage(EditorFile::kEmpty), "ファイルサイズが0Byteのﾌｧｲﾙです");
  EXPECT_EQ(EditorFileMessage(EditorFile::kOk), nullptr);
}

}  // namespace
}  // namespace rosk
