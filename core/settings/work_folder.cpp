/*
 * Creates the numbered folder a running copy works in and deletes it with its contents at the end.
 * CreateWorkFolder takes the number from the platform layer and holds the folder; RemoveWorkFolder
 * empties it through the recursive RemoveTree and then gives up the hold.
 */
#include "settings/work_folder.h"

#include <vector>

#include "engine/base_cbl.h"
#include "platform/platform.h"
#include "settings/paths.h"
#include "settings/setup.h"
#include "text/cp932.h"

namespace rosk {

namespace {

int RemoveTree(const platform::FilePath& folder, IReportSink* sink) {
  std::vector<platform::FolderEntry> entries;
  // An unreadable folder ends this branch: it adds nothing to the count, is not reported and is
  // not itself removed.
  if (!platform::ListFolder(folder, entries)) return 0;
  int count = 0;
  for (const platform::FolderEntry& e : entries) {
    const platform::FilePath path = folder.Join(e.name);
    if (e.isFolder) {
      count += RemoveTree(path, sink);
      continue;
    }
    ++count;
    if (!platform::RemoveFile(path) && sink != nullptr) sink->Report(kMsgTempFileNotRemoved, kLevelError, -1);
  }
  // The folder goes last because it must be empty first. One file that stays therefore gives its
  // own message and usually one for each folder above it.
  if (!platform::RemoveFolder(folder) && sink != nullptr) sink->Report(kMsgTempFolderNotRemoved, kLevelError, -1);
  return count;
}

}  // namespace

std::string WorkFolderPath(std::string_view base, int n) {
  return paths::Join(base, "RoskTmp." + std::to_string(n));
}

platform::FilePath CreateWorkFolder(const CRoskSetup& setup) {
  const platform::FilePath base = setup.TempDirectory[0] != '\0' ? platform::FilePath::FromCp932(setup.TempDirectory)
                                                                  : platform::TempFolder();
  const platform::FilePath folder = base.Join("RoskTmp." + std::to_string(platform::WorkFolderNumber(base)));
  if (platform::QueryPath(folder) == platform::PathKind::kNone) platform::CreateFolder(folder);
  platform::HoldFolder(folder);
  return folder;
}

int RemoveWorkFolder(const platform::FilePath& path, IReportSink* sink) {
  // Trailing separators are cut, but a path of one character is kept, so "/" does not become
  // empty.
  std::string folder = path.Native();
  while (folder.size() > 1 && platform::IsPathSeparator(folder.back())) folder.pop_back();
  const int files = RemoveTree(platform::FilePath::FromNative(folder), sink);
  // Let go only when the folder is gone, so no copy starting meanwhile takes
  // its number and finds it half removed.
  platform::ReleaseFolder();
  return files;
}

}  // namespace rosk
