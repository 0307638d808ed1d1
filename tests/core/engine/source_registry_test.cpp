/*
 * Exercises the lexer's list of sources from the outside: entries are added from files or from
 * edited text, then read back, removed, exchanged or reloaded by zero-based position. A fresh
 * fixture for each test holds a temporary directory, a recording sink and the lexer, so positions
 * start at 0 and messages do not carry over. Failures are checked twice, by the return value and
 * by the messages in the sink, and the list must keep its earlier state. Allocation and free
 * failures are forced through switches in the heap namespace, which the fixture resets when it
 * ends.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/lex_cbl.h"
#include "support/test_support.h"
#include "util/heap.h"

namespace rosk {
namespace {

// The lexer keeps a pointer to the sink, so the sink is declared before it: members are destroyed
// in reverse order, and the lexer goes first.
class SourceRegistry : public ::testing::Test {
 protected:
  SourceRegistry() { lex.SetSink(&sink); }
  // The body runs before the members are destroyed, so the lexer's own cleanup sees a heap with
  // both switches reset, even after a test that ended early.
  ~SourceRegistry() override {
    heap::FailAllocAfter(-1);
    heap::RefuseFrees(false);
  }

  // Builds the string from Size rather than up to a terminator, so a zero byte inside a source
  // would show up in a comparison.
  std::string Text(int position) const {
    CBLSRC src{};
    EXPECT_EQ(lex.CopyEntry(position, &src), 0);
    return std::string(src.Text, src.Size);
  }
  std::string Name(int position) const {
    // 260 bytes hold the longest path the registry takes, 259 bytes, and its terminator.
    char buffer[260];
    EXPECT_GE(lex.DisplayName(position, buffer, sizeof buffer), 0);
    return buffer;
  }
  // Makes a file of the given size without writing its bytes.
  std::string SparseFile(const std::string& name, std::uintmax_t size) const {
    std::string path = dir.Write(name, "");
    // Growing an empty file sets its reported size without a buffer of that length, which keeps
    // the 4 GB case cheap.
    std::filesystem::resize_file(path, size);
    return path;
  }

  test::TempDir dir;
  test::RecordingSink sink;
  CLexCBL lex;
};

TEST_F(SourceRegistry, FilesAndEditedCodeAreNumberedInOrder) {
  std::string a = dir.Write("a.cpy", "AAA");
  std::string b = dir.Write("b.cpy", "");
  EXPECT_EQ(lex.AddFile(test::NativePath(a)), 0);
  EXPECT_EQ(lex.AddFile(test::NativePath(b)), 1) << "an empty file registers";
  EXPECT_EQ(lex.AddEditedCode("01 X.", 5), 2);
  // The same path is taken a second time as a separate entry, and the given label replaces the
  // path as its display name.
  EXPECT_EQ(lex.AddFile(test::NativePath(a), "form.smd", kSourceForm), 3);
  ASSERT_EQ(lex.Count(), 4);

  EXPECT_EQ(Text(0), "AAA");
  EXPECT_EQ(Text(1), "");
  EXPECT_EQ(Text(2), "01 X.");
  EXPECT_EQ(Name(0), a);
  EXPECT_EQ(Name(2), "編集されたソースコード");
  EXPECT_EQ(Name(3), "form.smd");

  CBLSRC edited{};
  lex.CopyEntry(2, &edited);
  EXPECT_EQ(edited.SourceKind, kSourceEdited);
  EXPECT_EQ(edited.Path[0], '\0');
  // The byte after Size is a terminator that Size does not count.
  EXPECT_EQ(edited.Text[edited.Size], '\0');
  EXPECT_TRUE(sink.Lines().empty());
}

TEST_F(SourceRegistry, BadPositionsAndNamesThatDoNotFit) {
  std::string a = dir.Write("a.cpy", "AAA");
  lex.AddFile(test::NativePath(a));
  CBLSRC src{};
  EXPECT_EQ(lex.CopyEntry(1, &src), -1);
  EXPECT_EQ(lex.CopyEntry(-1, &src), -1);
  char small[4] = "xyz";
  // The return value is the length the name needs, not an error, so a caller can tell a short
  // buffer from a bad position, which gives -1.
  EXPECT_EQ(lex.DisplayName(0, small, sizeof small), static_cast<int>(a.size()));
  EXPECT_STREQ(small, "xyz") << "a name that does not fit is not copied";
  EXPECT_EQ(lex.DisplayName(1, small, sizeof small), -1);
  // Edited text of length 0 is refused, whereas an empty file is accepted.
  EXPECT_EQ(lex.AddEditedCode("x", 0), -1);
  EXPECT_TRUE(sink.Lines().empty());
}

TEST_F(SourceRegistry, SizeLimit) {
  std::string exact = SparseFile("exact.cpy", kSourceSizeLimit);
  std::string over = SparseFile("over.cpy", kSourceSizeLimit + 1ull);
  // 4294967306 bytes: cut to 32 bits this would be 10 and pass the limit, so the check must be
  // made on the full size.
  std::string huge = SparseFile("huge.cpy", (1ull << 32) + 10);
  EXPECT_EQ(lex.AddFile(test::NativePath(exact)), 0);
  EXPECT_TRUE(sink.Lines().empty());

  EXPECT_EQ(lex.AddFile(test::NativePath(over)), -1);
  // The cause comes first, then a general line saying that the read failed.
  EXPECT_EQ(sink.Texts(), (std::vector<std::string>{
                              "ソースファイルのサイズが大きすぎます (MAX 104857600 Byte) [" + over + "]",
                              "ソースファイルの読込みに失敗しました"}));
  sink.Clear();
  EXPECT_EQ(lex.AddFile(test::NativePath(huge)), -1);
  EXPECT_EQ(sink.Lines()[0], (test::Line{2, "ソースファイルのサイズが大きすぎます (2G OVER) [" + huge + "]"}));
  EXPECT_EQ(lex.Count(), 1);
}

TEST_F(SourceRegistry, OpenFailureAndOverlongPath) {
  std::string missing = dir.File("missing.cpy");
  EXPECT_EQ(lex.AddFile(test::NativePath(missing)), -1);
  EXPECT_EQ(sink.Lines(), (std::vector<test::Line>{{2, "ソースファイルのオープンに失敗しました [" + missing + "] (ファイルまたはフォルダがありません)"},
                                                   {2, "ソースファイルの読込みに失敗しました"}}));
  sink.Clear();
  std::string longPath = dir.Path().string() + "/" + std::string(300, 'x');
  EXPECT_EQ(lex.AddFile(test::NativePath(longPath)), -1);
  EXPECT_EQ(sink.Lines()[0].text, "ソースファイルのパスが長すぎます (MAX 259 Byte) [" + longPath + "]");
  EXPECT_EQ(lex.Count(), 0);
}

TEST_F(SourceRegistry, ShortReadIsReported) {
  // sysfs files claim a page of size and hold less.
  const char* candidates[] = {"/sys/kernel/mm/transparent_hugepage/enabled", "/sys/power/state",
                              "/sys/kernel/profiling"};
  for (const char* path : candidates) {
    std::error_code ec;
    // When the file cannot be queried, file_size returns the largest value of its type, so a
    // missing candidate is passed over as well.
    if (std::filesystem::file_size(path, ec) != 4096 || ec) continue;
    EXPECT_EQ(lex.AddFile(test::NativePath(path)), -1);
    EXPECT_EQ(sink.Lines()[0].text, std::string("ソースファイルの内容全てを読み込むことができません [") + path + "]");
    return;
  }
  GTEST_SKIP() << "no sysfs file to read short";
}

TEST_F(SourceRegistry, RemoveRenumbers) {
  // The content equals the name, so the text of a position tells which source now stands there.
  for (const char* name : {"a", "b", "c"}) lex.AddFile(test::NativePath(dir.Write(name, name)));
  // Returns how many sources are left, 3 - 1 = 2.
  EXPECT_EQ(lex.Remove(1), 2);
  EXPECT_EQ(Text(0), "a");
  EXPECT_EQ(Text(1), "c");
  CBLSRC src{};
  lex.CopyEntry(1, &src);
  EXPECT_EQ(src.OrderNo, 1);
  EXPECT_EQ(lex.Remove(5), -1);
}

TEST_F(SourceRegistry, MoveExchangesTwoSources) {
  for (const char* name : {"a", "b", "c"}) lex.AddFile(test::NativePath(dir.Write(name, name)));
  // An exchange, not a shift: a b c becomes c b a, where a shift would give b c a.
  EXPECT_EQ(lex.Move(0, 2), 0);
  EXPECT_EQ(Text(0), "c");
  EXPECT_EQ(Text(1), "b");
  EXPECT_EQ(Text(2), "a");
  EXPECT_EQ(lex.Move(0, 3), -1);
  EXPECT_EQ(lex.Move(-1, 0), -1);
}

TEST_F(SourceRegistry, ReloadReadsTheFileAgainInPlace) {
  std::string a = dir.Write("a", "old");
  lex.AddFile(test::NativePath(dir.Write("first", "1")));
  lex.AddFile(test::NativePath(a), "label", kSourceForm);
  lex.AddEditedCode("typed", 5);
  dir.Write("a", "newer");
  // The result is the new size in bytes, 5 for "newer"; position, label and neighbours stay as
  // they were.
  EXPECT_EQ(lex.Reload(1), 5);
  EXPECT_EQ(Text(1), "newer");
  EXPECT_EQ(Name(1), "label");
  EXPECT_EQ(lex.Reload(2), 0) << "edited code has no file";
  EXPECT_EQ(Text(2), "typed");
  EXPECT_EQ(lex.Reload(7), -1);
  EXPECT_TRUE(sink.Lines().empty());
}

TEST_F(SourceRegistry, FailedReloadKeepsTheOldText) {
  std::string a = dir.Write("a", "old");
  lex.AddFile(test::NativePath(a));
  std::filesystem::remove(a);
  EXPECT_EQ(lex.Reload(0), -1);
  EXPECT_EQ(sink.Lines().back(), (test::Line{2, a + "の読込みに失敗しました"}));
  EXPECT_EQ(Text(0), "old");
}

TEST_F(SourceRegistry, ReloadAllCountsTheSourcesThatDidNotFail) {
  std::string a = dir.Write("a", "A");
  std::string b = dir.Write("b", "B");
  lex.AddFile(test::NativePath(a));
  lex.AddFile(test::NativePath(b));
  lex.AddEditedCode("E", 1);
  // Edited code has nothing to read but counts as not failed: two files and one text give 3.
  EXPECT_EQ(lex.ReloadAll(), 3);
  EXPECT_TRUE(sink.Lines().empty());

  std::filesystem::remove(a);
  dir.Write("b", "BB");
  // The failure of the first source does not stop the pass: b is still read again, and 3 - 1 = 2.
  EXPECT_EQ(lex.ReloadAll(), 2);
  EXPECT_EQ(sink.Lines().back(),
            (test::Line{2, "読込みに失敗しています ファイルの存在等確認してください リロードは失敗している可能性があります"}));
  EXPECT_EQ(Text(0), "A");
  EXPECT_EQ(Text(1), "BB");
  EXPECT_EQ(Text(2), "E");
}

TEST_F(SourceRegistry, OutOfMemoryPaths) {
  std::string a = dir.Write("a", "AAA");
  // The argument is the number of allocations that still succeed, so 0 makes the first one fail.
  heap::FailAllocAfter(0);
  EXPECT_EQ(lex.AddFile(test::NativePath(a)), -1);
  EXPECT_EQ(sink.Lines().back(), (test::Line{2, "ソースファイルの読込み時にメモリ不足が発生しています"}));

  sink.Clear();
  heap::FailAllocAfter(1);  // the entry is admitted, its text block is not
  EXPECT_EQ(lex.AddFile(test::NativePath(a)), -1);
  EXPECT_EQ(sink.Texts(), (std::vector<std::string>{"メモリ不足が発生しています [" + a + "]",
                                                    "ソースファイルの読込みに失敗しました"}));

  // Edited code needs two allocations; whichever fails, there is one message at level 1.
  for (long skip : {0L, 1L}) {
    sink.Clear();
    heap::FailAllocAfter(skip);
    EXPECT_EQ(lex.AddEditedCode("x", 1), -1);
    EXPECT_EQ(sink.Lines(), (std::vector<test::Line>{{1, "メモリ不足が発生しています"}}));
  }
  EXPECT_EQ(lex.Count(), 0);
}

TEST_F(SourceRegistry, RefusedFreesAreReportedAndIgnored) {
  lex.AddEditedCode("a", 1);
  lex.AddEditedCode("b", 1);
  heap::RefuseFrees(true);
  // The entries leave the list and are counted even though their memory could not be given back,
  // with one message for each of the two.
  EXPECT_EQ(lex.RemoveAll(), 2);
  EXPECT_EQ(lex.Count(), 0);
  EXPECT_EQ(sink.Lines(), (std::vector<test::Line>{{1, "メモリ開放に失敗"}, {1, "メモリ開放に失敗"}}));
}

}  // namespace
}  // namespace rosk
