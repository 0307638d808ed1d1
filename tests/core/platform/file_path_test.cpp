// Names as the system spells them, and the files opened and made by them.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "support/test_support.h"

namespace rosk::platform {
namespace {

using test::U8;

struct ShownCase {
  const char* what;
  std::string native;  // UTF-8
  std::string shown;   // CP932
  bool fits;
};

// What CP932 cannot hold shows as the geta mark, and so does what it holds
// only one way (a look-alike that reads back as another character).
TEST(FilePath, ShownInCp932WithTheSubstitute) {
  const ShownCase cases[] = {
      {"ASCII", "rec/a.cpy", "rec/a.cpy", true},
      {"kanji", U8(u8"顧客.cpy"), "顧客.cpy", true},
      {"a trail byte like a backslash", U8(u8"表.cbl"), "\x95\x5C.cbl", true},
      {"the full-width tilde", U8(u8"～.cpy"), "\x81\x60.cpy", true},
      {"an accent", U8(u8"café.cpy"), "caf〓.cpy", false},
      {"the yen sign (read back as a backslash)", U8(u8"¥.cpy"), "〓.cpy", false},
      {"the wave dash (read back as the tilde)", U8(u8"〜.cpy"), "〓.cpy", false},
      {"the minus sign", U8(u8"−.cpy"), "〓.cpy", false},
      {"the overline", U8(u8"‾.cpy"), "〓.cpy", false},
      {"a byte that is no UTF-8", "a\xFF.cpy", "a〓.cpy", false},
  };
  for (const ShownCase& c : cases) {
    SCOPED_TRACE(c.what);
    const FilePath path = FilePath::FromNative(c.native);
    EXPECT_EQ(path.Display(), c.shown);
    EXPECT_EQ(path.FitsCp932(), c.fits);
  }
  // A name the program holds in CP932 is the same name on the system.
  EXPECT_EQ(FilePath::FromCp932("\x95\x5C.cbl").Native(), U8(u8"表.cbl"));
  EXPECT_EQ(FilePath::FromNative("dir").Join("a.cpy").FileName(), "a.cpy");
}

class NamedFiles : public ::testing::Test {
 protected:
  FilePath In(const std::string& name) const { return test::NativePath(dir.Path().string()).Join(name); }
  std::vector<std::string> Names() const {
    std::vector<FolderEntry> entries;
    EXPECT_TRUE(ListFolder(test::NativePath(dir.Path().string()), entries));
    std::vector<std::string> names;
    for (const FolderEntry& e : entries) names.push_back(e.name);
    std::sort(names.begin(), names.end());
    return names;
  }
  test::TempDir dir;
};

// A name CP932 cannot hold is written, listed and read back by its own bytes.
TEST_F(NamedFiles, ANameOutsideCp932IsWrittenAndReadAsItIs) {
  const std::string name = U8(u8"café〜.txt");
  ASSERT_TRUE(WriteFileAtomically(In(name), "bytes"));
  EXPECT_EQ(Names(), std::vector<std::string>{name});
  SharedReadFile file;
  ASSERT_TRUE(file.Open(In(name)));
  std::string read;
  EXPECT_EQ(file.ReadWhole(read, 100), SharedReadFile::Whole::kRead);
  EXPECT_EQ(read, "bytes");
  EXPECT_EQ(file.ReadWhole(read, 2), SharedReadFile::Whole::kTooLarge);
  const std::string lookAlike = U8(u8"café~.txt");
  EXPECT_FALSE(file.Open(In(lookAlike))) << "a look-alike is another file";
  EXPECT_EQ(file.Error(), FileError::kNotFound);
  EXPECT_TRUE(SameFile(In(name), In(name)));
  EXPECT_FALSE(SameFile(In(name), In("none.txt")));
}

// An output that may not be written stays as it is, whoever runs the program.
TEST_F(NamedFiles, AReadOnlyOutputIsRefused) {
  ASSERT_TRUE(WriteFileAtomically(In("ro.txt"), "kept"));
  std::filesystem::permissions(dir.Path() / "ro.txt", std::filesystem::perms::owner_read |
                                                          std::filesystem::perms::group_read |
                                                          std::filesystem::perms::others_read);
  ReplacingFile out;
  EXPECT_FALSE(out.Create(In("ro.txt")));
  EXPECT_EQ(out.Error(), FileError::kReadOnly);
  EXPECT_EQ(test::ReadAll(dir.File("ro.txt")), "kept");
  std::filesystem::permissions(dir.Path() / "ro.txt", std::filesystem::perms::owner_all);
}

// What an interrupt does: the new file goes, the old one stays.
TEST_F(NamedFiles, AnInterruptRemovesTheNewFile) {
  ASSERT_TRUE(WriteFileAtomically(In("out.csv"), "previous"));
  ReplacingFile out;
  ASSERT_TRUE(out.Create(In("out.csv")));
  ASSERT_TRUE(out.Write("half", 4));
  ASSERT_EQ(Names().size(), 2u) << "the new file beside the old";
  RemovePendingOutputs();
  // Gone, or (Windows, still open) deleted when its handle closes: either way
  // no longer to be opened by its name.
  for (const std::string& name : Names()) {
    if (name == "out.csv") continue;
    SharedReadFile left;
    EXPECT_FALSE(left.Open(In(name))) << name;
  }
  out.Abandon();
  EXPECT_EQ(Names(), std::vector<std::string>{"out.csv"});
  EXPECT_EQ(test::ReadAll(dir.File("out.csv")), "previous");
}

#ifndef _WIN32
// A link is written through, a dangling one too, and stays a link; a name as
// long as a name may be still finds room for its new file.
TEST_F(NamedFiles, LinksAndLongNames) {
  std::filesystem::create_symlink("target.txt", dir.Path() / "dangling.txt");
  ASSERT_TRUE(WriteFileAtomically(In("dangling.txt"), "through"));
  EXPECT_TRUE(std::filesystem::is_symlink(dir.Path() / "dangling.txt"));
  EXPECT_EQ(test::ReadAll(dir.File("target.txt")), "through");

  const std::string longName(252, 'n');
  ASSERT_TRUE(WriteFileAtomically(In(longName), "long"));
  EXPECT_EQ(test::ReadAll(dir.File(longName)), "long");
  EXPECT_EQ(Names().size(), 3u) << "nothing left beside them";
}
#else
// Every UTF-16 name survives the trip, an unpaired surrogate included.
TEST(FilePath, WideNamesRoundTrip) {
  const std::wstring wide = std::wstring(L"a") + wchar_t(0xD800) + L"b" + wchar_t(0xD83D) + wchar_t(0xDE00);
  EXPECT_EQ(WideName(PathFromWide(wide)), wide);
  EXPECT_EQ(PathFromWide(wide).Display(), "a〓b〓");
}
#endif

}  // namespace
}  // namespace rosk::platform
