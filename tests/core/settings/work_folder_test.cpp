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
  WorkFolder() : setup(dir.File("Rosk64.ini").c_str(), nullptr, HistoryUse::kNone) {
    fs::create_directory(base());
    std::strcpy(setup.TempDirectory, base().string().c_str());
  }
  ~WorkFolder() override { platform::ReleaseFolder(); }
  fs::path base() const { return dir.Path() / "tmp"; }

  test::TempDir dir;
  test::RecordingSink sink;
  CRoskSetup setup;
};

TEST_F(WorkFolder, Names) {
  std::string sep(1, platform::kPathSeparator);
  EXPECT_EQ(WorkFolderPath("base", 1), "base" + sep + "RoskTmp.1");
  EXPECT_EQ(WorkFolderPath("base" + sep, 12), "base" + sep + "RoskTmp.12");
}

TEST_F(WorkFolder, RemovedWithEverythingInIt) {
  std::string folder = CreateWorkFolder(setup);
  ASSERT_TRUE(fs::is_directory(folder));
  fs::create_directories(fs::path(folder) / "sub" / "deeper");
  for (const char* name : {"a.cob", "sub/b.cob", "sub/deeper/c.cob"})
    std::ofstream(fs::path(folder) / name) << "x";
  EXPECT_EQ(RemoveWorkFolder((folder + platform::kPathSeparator).c_str(), &sink), 3);
  EXPECT_FALSE(fs::exists(folder));
  EXPECT_TRUE(sink.Lines().empty());
  EXPECT_EQ(RemoveWorkFolder(folder.c_str(), &sink), 0) << "a folder that is gone";
  EXPECT_TRUE(sink.Lines().empty());
}

TEST_F(WorkFolder, RunningCopiesGetTheirOwnNumbers) {
  std::string first = CreateWorkFolder(setup);
  EXPECT_EQ(fs::path(first).filename(), "RoskTmp.1");
  // The folder this process holds counts as another running copy's.
  std::string second = CreateWorkFolder(setup);
  EXPECT_EQ(fs::path(second).filename(), "RoskTmp.2");
  platform::ReleaseFolder();
  // A leftover that no copy holds is used again, as it is.
  std::ofstream(fs::path(first) / "left.cob") << "x";
  std::string again = CreateWorkFolder(setup);
  EXPECT_EQ(again, first);
  EXPECT_TRUE(fs::exists(fs::path(first) / "left.cob"));
  EXPECT_EQ(RemoveWorkFolder(again.c_str(), &sink), 1);
}

TEST_F(WorkFolder, AFileOfTheNameIsPassedOver) {
  std::ofstream(base() / "RoskTmp.1") << "not a folder";
  std::string folder = CreateWorkFolder(setup);
  EXPECT_EQ(fs::path(folder).filename(), "RoskTmp.2");
  EXPECT_TRUE(fs::is_directory(folder));
  RemoveWorkFolder(folder.c_str(), &sink);
}

#ifndef _WIN32
TEST_F(WorkFolder, AnotherUsersFolderIsPassedOver) {
  fs::create_directory(base() / "RoskTmp.1");
  if (chown((base() / "RoskTmp.1").c_str(), 65534, 65534) != 0) GTEST_SKIP() << "only the super-user can give a folder away";
  std::string folder = CreateWorkFolder(setup);
  EXPECT_EQ(fs::path(folder).filename(), "RoskTmp.2");
  RemoveWorkFolder(folder.c_str(), &sink);
}

TEST_F(WorkFolder, LinksAreRemovedNotFollowed) {
  std::string folder = CreateWorkFolder(setup);
  fs::create_directory(dir.Path() / "outside");
  std::ofstream(dir.Path() / "outside" / "keep.txt") << "x";
  fs::create_directory_symlink(dir.Path() / "outside", fs::path(folder) / "link");
  EXPECT_EQ(RemoveWorkFolder(folder.c_str(), &sink), 1);
  EXPECT_FALSE(fs::exists(folder));
  EXPECT_TRUE(fs::exists(dir.Path() / "outside" / "keep.txt"));
}

TEST_F(WorkFolder, FileThatCannotBeNamedIsReported) {
  // A name that is no text cannot be named in CP932, so it cannot be removed.
  std::string folder = CreateWorkFolder(setup);
  std::ofstream(fs::path(folder) / "\xff.cob") << "x";
  std::ofstream(fs::path(folder) / "ok.cob") << "x";
  EXPECT_EQ(RemoveWorkFolder(folder.c_str(), &sink), 2);
  EXPECT_EQ(sink.Texts(), (std::vector<std::string>{"テンポラリファイルの削除に失敗しました",
                                                    "テンポラリディレクトリの削除に失敗しました"}));
  EXPECT_FALSE(fs::exists(fs::path(folder) / "ok.cob"));
  fs::remove_all(folder);
}

TEST_F(WorkFolder, WhatCannotBeRemovedIsReported) {
  if (geteuid() == 0) GTEST_SKIP() << "permissions do not bind the super-user";
  std::string folder = CreateWorkFolder(setup);
  fs::create_directory(fs::path(folder) / "locked");
  std::ofstream(fs::path(folder) / "locked" / "a.cob") << "x";
  fs::permissions(fs::path(folder) / "locked", fs::perms::owner_read | fs::perms::owner_exec);
  EXPECT_EQ(RemoveWorkFolder(folder.c_str(), &sink), 1);
  EXPECT_EQ(sink.Texts(), (std::vector<std::string>{"テンポラリファイルの削除に失敗しました",
                                                    "テンポラリディレクトリの削除に失敗しました",
                                                    "テンポラリディレクトリの削除に失敗しました"}));
  fs::permissions(fs::path(folder) / "locked", fs::perms::owner_all);
}
#endif

TEST(TempFolder, IsAFolder) {
  EXPECT_EQ(platform::QueryPath(platform::TempFolder().c_str()), platform::PathKind::kFolder);
}

}  // namespace
}  // namespace rosk
