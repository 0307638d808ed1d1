#include "datafile/gaiji_file.h"

#include <cstdio>

#include "platform/platform.h"

namespace rosk {

namespace {

constexpr std::uint64_t kMaxGaijiFileBytes = std::uint64_t{4} << 20;

}  // namespace

bool LoadGaijiFile(const char* path, host::UserGaiji& gaiji, std::vector<std::string>& problems) {
  platform::SharedReadFile file;
  std::uint64_t size = 0;
  if (path == nullptr || !file.Open(path) || !file.Size(size)) {
    problems.push_back("the file cannot be opened");
    return false;
  }
  if (size > kMaxGaijiFileBytes) {
    problems.push_back("the file is larger than 4 MiB");
    return false;
  }
  std::string text(static_cast<std::size_t>(size), '\0');
  std::size_t got = 0;
  while (got < text.size()) {
    const std::int64_t n = file.Read(text.data() + got, text.size() - got);
    if (n <= 0) {
      problems.push_back("the file cannot be read");
      return false;
    }
    got += static_cast<std::size_t>(n);
  }
  return gaiji.Parse(text, problems) && !gaiji.Empty();
}

void AttachGaijiTable(CDataFile& file, const char* path, IUserMessages& ui) {
  file.Gaiji.reset();
  if (path == nullptr || path[0] == '\0' || file.Format.Encoding == nullptr) return;
  auto gaiji = std::make_shared<host::UserGaiji>();
  std::vector<std::string> problems;
  const bool loaded = LoadGaijiFile(path, *gaiji, problems);
  for (const std::string& p : problems) ui.Trace(("外字表 " + std::string(path) + ": " + p).c_str());
  char line[384];
  if (!loaded) {
    std::snprintf(line, sizeof line, "外字表を読み込めません: %s", path);
    ui.Trace(line);
    return;
  }
  std::snprintf(line, sizeof line, "外字表を読み込みました: %s (%zu 件)", path, gaiji->Size());
  ui.Trace(line);
  file.Gaiji = std::move(gaiji);
}

}  // namespace rosk
