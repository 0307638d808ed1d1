/*
 * Exercises the numbered work folders that running copies create under the configured temporary
 * directory. CreateWorkFolder picks the first RoskTmp number it can use and the process then holds
 * that folder until platform::ReleaseFolder is called. RemoveWorkFolder deletes the tree, returns
 * a count and reports failures to the sink. The tests prepare the base folder with leftovers,
 * plain files, links or locked folders and look at the number chosen, the count and what remains
 * on disk.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#ifndef _WIN32
#include <unistd.h>
#endif

#include "platform/platform.h"
#include "settings/setup.h"
#include "settings/work_folder.h"
#include "support/test_support.h"

namespace rosk {
namespace {

namespace fs = std::filesystem;

class WorkFolder : public ::testing::Test {
 protected:
  // dir is declared before setup, so it exists by the time its path is used here. The base folder
  // is made before its path goes into TempDirectory.
  WorkFolder() : setup(test::NativePath(dir.File("Rosk64.ini")), nullptr, HistoryUse::kNone) {
    fs::create_directory(base());
    std::strcpy(setup.TempDirectory, base().string().c_str());
  }
  // What the process holds outlives the fixture. Without the release, a folder from one test would
  // still count as held in the next.
  ~WorkFolder() override { platform::ReleaseFolder(); }
  fs::path base() const { return dir.Path() / "tmp"; }

  test::TempDir dir;
  test::RecordingSink sink;
  CRoskSetup setup;
};

TEST_F(WorkFolder, Names) {
  std::string sep(1, platform::kPathSeparator);
  // A separator is added only when the base does not already end in one.
  EXPECT_EQ(WorkFolderPath("base", 1), "base" + sep + "RoskTmp.1");
  EXPECT_EQ(WorkFolderPath("base" + sep, 12), "base" + sep + "RoskTmp.12");
}

TEST_F(WorkFolder, RemovedWithEverythingInIt) {
  const std::string folder = CreateWorkFolder(setup).Native();
  ASSERT_TRUE(fs::is_directory(folder));
  fs::create_directories(fs::path(folder) / "sub" / "deeper");
  for (const char* name : {"a.cob", "sub/b.cob", "sub/deeper/c.cob"})
    std::ofstream(fs::path(folder) / name) << "x";
  // The result counts the three files, not the three folders around them. The path is accepted
  // with a separator at its end.
  EXPECT_EQ(RemoveWorkFolder(test::NativePath((folder + platform::kPathSeparator)), &sink), 3);
  EXPECT_FALSE(fs::exists(folder));
  EXPECT_TRUE(sink.Lines().empty());
  EXPECT_EQ(RemoveWorkFolder(test::NativePath(folder), &sink), 0) << "a folder that is gone";
  EXPECT_TRUE(sink.Lines().empty());
}

TEST_F(WorkFolder, RunningCopiesGetTheirOwnNumbers) {
  const std::string first = CreateWorkFolder(setup).Native();
  EXPECT_EQ(fs::path(first).filename(), "RoskTmp.1");
  // The folder this process holds counts as another running copy's.
  const std::string second = CreateWorkFolder(setup).Native();
  EXPECT_EQ(fs::path(second).filename(), "RoskTmp.2");
  platform::ReleaseFolder();
  // A leftover that no copy holds is used again, as it is.
  std::ofstream(fs::path(first) / "left.cob") << "x";
  const std::string again = CreateWorkFolder(setup).Native();
  EXPECT_EQ(again, first);
  EXPECT_TRUE(fs::exists(fs::path(first) / "left.cob"));
  // The one file counted is left.cob, which taking the folder over did not remove.
  EXPECT_EQ(RemoveWorkFolder(test::NativePath(again), &sink), 1);
}

TEST_F(WorkFolder, AFileOfTheNameIsPassedOver) {
  std::ofstream(base() / "RoskTmp.1") << "not a folder";
  const std::string folder = CreateWorkFolder(setup).Native();
  EXPECT_EQ(fs::path(folder).filename(), "RoskTmp.2");
  EXPECT_TRUE(fs::is_directory(folder));
  RemoveWorkFolder(test::NativePath(folder), &sink);
}

#ifndef _WIN32
TEST_F(WorkFolder, AnotherUsersFolderIsPassedOver) {
  fs::create_directory(base() / "RoskTmp.1");
  if (chown((base() / "RoskTmp.1").c_str(), 65534, 65534) != 0) GTEST_SKIP() << "only the super-user can give a folder away";
  const std::string folder = CreateWorkFolder(setup).Native();
  // Nobody holds RoskTmp.1, which would be enough for reuse if it were this user's own folder. Its
  // owner alone makes the search go on to 2.
  EXPECT_EQ(fs::path(folder).filename(), "RoskTmp.2");
  RemoveWorkFolder(test::NativePath(folder), &sink);
}

TEST_F(WorkFolder, LinksAreRemovedNotFollowed) {
  const std::string folder = CreateWorkFolder(setup).Native();
  fs::create_directory(dir.Path() / "outside");
  std::ofstream(dir.Path() / "outside" / "keep.txt") << "x";
  fs::create_directory_symlink(dir.Path() / "outside", fs::path(folder) / "link");
  // The link itself counts as one removed entry, and the file behind it must stay.
  EXPECT_EQ(RemoveWorkFolder(test::NativePath(folder), &sink), 1);
  EXPECT_FALSE(fs::exists(folder));
  EXPECT_TRUE(fs::exists(dir.Path() / "outside" / "keep.txt"));
}

TEST_F(WorkFolder, NamesNoTextCanHoldAreRemovedToo) {
  // Files are named by their own bytes, not by what CP932 can show of them.
  const std::string folder = CreateWorkFolder(setup).Native();
  std::ofstream(fs::path(folder) / "\xff.cob") << "x";
  std::ofstream(fs::path(folder) / "ok.cob") << "x";
  // Both names are counted, also the one that cannot be shown as text.
  EXPECT_EQ(RemoveWorkFolder(test::NativePath(folder), &sink), 2);
  EXPECT_TRUE(sink.Texts().empty());
  EXPECT_FALSE(fs::exists(folder));
}

TEST_F(WorkFolder, WhatCannotBeRemovedIsReported) {
  if (geteuid() == 0) GTEST_SKIP() << "permissions do not bind the super-user";
  const std::string folder = CreateWorkFolder(setup).Native();
  fs::create_directory(fs::path(folder) / "locked");
  std::ofstream(fs::path(folder) / "locked" / "a.cob") << "x";
  // Without write permission the folder can be listed, but the entry in it cannot be deleted.
  fs::permissions(fs::path(folder) / "locked", fs::perms::owner_read | fs::perms::owner_exec);
  // The count is 1 although a.cob stays. The three messages come from the inside out: the file,
  // the locked folder that is not empty, then the work folder around it.
  EXPECT_EQ(RemoveWorkFolder(test::NativePath(folder), &sink), 1);
  EXPECT_EQ(sink.Texts(), (std::vector<std::string>{"テンポラリファイルの削除に失敗しました",
                                                    "テンポラリディレクトリの削除に失敗しました",
                                                    "テンポラリディレクトリの削除に失敗しました"}));
  // Write permission is given back so that the temporary folder can be cleaned up.
  fs::permissions(fs::path(folder) / "locked", fs::perms::owner_all);
}
#endif

TEST(TempFolder, IsAFolder) {
  EXPECT_EQ(platform::QueryPath(platform::TempFolder()), platform::PathKind::kFolder);
}

}  // namespace
}  // namespace rosk
