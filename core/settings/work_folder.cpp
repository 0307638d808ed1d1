#include "settings/work_folder.h"

#include <vector>

#include "engine/base_cbl.h"
#include "platform/platform.h"
#include "settings/paths.h"
#include "settings/setup.h"
#include "text/cp932.h"

namespace rosk {

namespace {

int RemoveTree(const std::string& folder, IReportSink* sink) {
  std::vector<platform::FolderEntry> entries;
  if (!platform::ListFolder(folder.c_str(), entries)) return 0;
  int count = 0;
  for (const platform::FolderEntry& e : entries) {
    std::string path = paths::Join(folder, e.name);
    if (e.isFolder) {
      count += RemoveTree(path, sink);
      continue;
    }
    ++count;
    if (!platform::RemoveFile(path.c_str()) && sink != nullptr) sink->Report(kMsgTempFileNotRemoved, kLevelError, -1);
  }
  if (!platform::RemoveFolder(folder.c_str()) && sink != nullptr)
    sink->Report(kMsgTempFolderNotRemoved, kLevelError, -1);
  return count;
}

}  // namespace

std::string WorkFolderPath(std::string_view base, int n) {
  return paths::Join(base, "RoskTmp." + std::to_string(n));
}

std::string CreateWorkFolder(const CRoskSetup& setup) {
  std::string base = setup.TempDirectory[0] != '\0' ? std::string(setup.TempDirectory) : platform::TempFolder();
  std::string folder = WorkFolderPath(base, platform::WorkFolderNumber(base.c_str()));
  if (platform::QueryPath(folder.c_str()) == platform::PathKind::kNone) platform::CreateFolder(folder.c_str());
  platform::HoldFolder(folder.c_str());
  return folder;
}

int RemoveWorkFolder(const char* path, IReportSink* sink) {
  char copy[260];
  cp932::CopyField(copy, path);
  std::string folder = copy;
  if (paths::EndsWithSeparator(folder)) folder.pop_back();
  const int files = RemoveTree(folder, sink);
  // Let go only when the folder is gone, so no copy starting meanwhile takes
  // its number and finds it half removed.
  platform::ReleaseFolder();
  return files;
}

}  // namespace rosk
