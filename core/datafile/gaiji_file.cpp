#include "datafile/gaiji_file.h"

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

}  // namespace rosk
