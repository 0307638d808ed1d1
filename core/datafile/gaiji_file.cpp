/*
 * Loads a gaiji table from disk and hands it to an open data file, tracing how that went.
 * AttachGaijiTable drops the old table, lets LoadGaijiFile fill a fresh one, and stores it only
 * after a successful load. It looks at the file's Format, so that must be set before the call.
 */
#include "datafile/gaiji_file.h"

#include <cstdio>

#include "platform/platform.h"

namespace rosk {

namespace {

constexpr std::uint64_t kMaxGaijiFileBytes = std::uint64_t{4} << 20;

// The problems are English ("line N: why"), like the rest of them.
const char* ErrorName(platform::FileError error) {
  switch (error) {
    case platform::FileError::kNotFound: return "no such file";
    case platform::FileError::kDenied: return "permission denied";
    case platform::FileError::kIsFolder: return "it is a folder";
    case platform::FileError::kNoWriter: return "no process writes to the pipe";
    default: return "read error";
  }
}

}  // namespace

bool LoadGaijiFile(const platform::FilePath& path, host::UserGaiji& gaiji, std::vector<std::string>& problems) {
  platform::SharedReadFile file;
  if (path.Empty() || !file.Open(path)) {
    problems.push_back(std::string("the file cannot be opened: ") + ErrorName(file.Error()));
    return false;
  }
  std::string text;
  switch (file.ReadWhole(text, kMaxGaijiFileBytes)) {
    case platform::SharedReadFile::Whole::kRead:
      break;
    case platform::SharedReadFile::Whole::kTooLarge:
      problems.push_back("the file is larger than 4 MiB");
      return false;
    case platform::SharedReadFile::Whole::kFailed:
      problems.push_back("the file cannot be read");
      return false;
  }
  // A parse that succeeds but leaves no entries counts as a failure, so an empty table is never
  // attached.
  return gaiji.Parse(text, problems) && !gaiji.Empty();
}

void AttachGaijiTable(CDataFile& file, const platform::FilePath& path, IUserMessages& ui) {
  // Comes before the early returns, so a failed load leaves the file with no table instead of the
  // previous one.
  file.Gaiji.reset();
  if (path.Empty() || file.Format.Encoding == nullptr) return;
  const std::string shown = path.Display();
  auto gaiji = std::make_shared<host::UserGaiji>();
  std::vector<std::string> problems;
  const bool loaded = LoadGaijiFile(path, *gaiji, problems);
  // Traced before the result is looked at, since a table can load with some of its lines skipped.
  for (const std::string& p : problems) ui.Trace(("外字表 " + shown + ": " + p).c_str());
  char line[384];
  if (!loaded) {
    std::snprintf(line, sizeof line, "外字表を読み込めません: %s", shown.c_str());
    ui.Trace(line);
    return;
  }
  std::snprintf(line, sizeof line, "外字表を読み込みました: %s (%zu 件)", shown.c_str(), gaiji->Size());
  ui.Trace(line);
  // Moved last: the message above still needs gaiji->Size(), and a moved-from shared_ptr is null.
  file.Gaiji = std::move(gaiji);
}

}  // namespace rosk
