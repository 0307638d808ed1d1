#include "platform/platform.h"

#include <dirent.h>
#include <fcntl.h>
#include <iconv.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>

namespace rosk::platform {

namespace {

// File names on disk are UTF-8; the program speaks CP932.
std::string NativePath(const char* path) {
  std::string native;
  if (!Cp932ToUtf8(path, native)) return std::string(path);
  return native;
}

// One descriptor per direction and thread: opening one costs far more than a short conversion.
class Converter {
 public:
  Converter(const char* from, const char* to) : cd_(iconv_open(to, from)) {}
  ~Converter() {
    if (ok()) iconv_close(cd_);
  }
  Converter(const Converter&) = delete;
  Converter& operator=(const Converter&) = delete;
  bool ok() const { return cd_ != reinterpret_cast<iconv_t>(-1); }
  iconv_t get() const { return cd_; }

 private:
  iconv_t cd_;
};

bool IsAscii(std::string_view s) {
  for (unsigned char c : s)
    if (c >= 0x80) return false;
  return true;
}

bool Convert(const Converter& conv, std::string_view in, std::string& out,
             std::string_view replacement) {
  out.clear();
  if (IsAscii(in)) {
    out.assign(in);
    return true;
  }
  if (!conv.ok()) {
    out.assign(in);
    return false;
  }
  iconv_t cd = conv.get();
  iconv(cd, nullptr, nullptr, nullptr, nullptr);
  bool clean = true;
  char* src = const_cast<char*>(in.data());
  std::size_t left = in.size();
  char buffer[4096];
  while (left > 0) {
    char* dst = buffer;
    std::size_t room = sizeof buffer;
    std::size_t r = iconv(cd, &src, &left, &dst, &room);
    out.append(buffer, static_cast<std::size_t>(dst - buffer));
    if (r == static_cast<std::size_t>(-1)) {
      if (errno == E2BIG) continue;
      // EILSEQ or EINVAL (a lead byte cut at the end): replace one byte, go on.
      clean = false;
      out.append(replacement);
      ++src;
      --left;
      iconv(cd, nullptr, nullptr, nullptr, nullptr);
    }
  }
  char* dst = buffer;
  std::size_t room = sizeof buffer;
  iconv(cd, nullptr, nullptr, &dst, &room);
  out.append(buffer, static_cast<std::size_t>(dst - buffer));
  return clean;
}

}  // namespace

SharedReadFile::~SharedReadFile() { Close(); }

bool SharedReadFile::Open(const char* path) {
  Close();
  std::string native = NativePath(path);
  int fd = ::open(native.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat st {};
  if (::fstat(fd, &st) != 0 || S_ISDIR(st.st_mode)) {
    ::close(fd);
    return false;
  }
  handle_ = fd;
  return true;
}

bool SharedReadFile::Size(std::uint64_t& size) const {
  struct stat st {};
  if (handle_ == kNoHandle || ::fstat(static_cast<int>(handle_), &st) != 0) return false;
  size = static_cast<std::uint64_t>(st.st_size);
  return true;
}

bool SharedReadFile::Seek(std::uint64_t offset) {
  if (handle_ == kNoHandle) return false;
  return ::lseek(static_cast<int>(handle_), static_cast<off_t>(offset), SEEK_SET) >= 0;
}

std::int64_t SharedReadFile::Read(void* buffer, std::size_t n) {
  if (handle_ == kNoHandle) return -1;
  // One call from the caller's view; short reads from the kernel are retried.
  auto* out = static_cast<char*>(buffer);
  std::size_t done = 0;
  while (done < n) {
    ssize_t got = ::read(static_cast<int>(handle_), out + done, n - done);
    if (got < 0) {
      if (errno == EINTR) continue;
      return -1;
    }
    if (got == 0) break;
    done += static_cast<std::size_t>(got);
  }
  return static_cast<std::int64_t>(done);
}

void SharedReadFile::Close() {
  if (handle_ != kNoHandle) ::close(static_cast<int>(handle_));
  handle_ = kNoHandle;
}

namespace {
constexpr std::size_t kPage = 4096;
constexpr std::size_t kLargePage = std::size_t{2} << 20;
std::size_t RoundToPages(std::size_t bytes) { return (bytes + kPage - 1) & ~(kPage - 1); }
}  // namespace

void* AllocZeroedPages(std::size_t bytes) {
  bytes = RoundToPages(bytes);
  if (bytes < kLargePage) {
    void* p = ::mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    return p == MAP_FAILED ? nullptr : p;
  }
  // Map a large page more and trim both ends, so the block starts on a
  // large-page boundary and the kernel can back it with large pages.
  std::size_t span = bytes + kLargePage;
  void* raw = ::mmap(nullptr, span, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (raw == MAP_FAILED) return nullptr;
  auto base = reinterpret_cast<std::uintptr_t>(raw);
  std::uintptr_t aligned = (base + kLargePage - 1) & ~(kLargePage - 1);
  std::size_t head = aligned - base;
  std::size_t tail = span - head - bytes;
  if (head != 0) ::munmap(raw, head);
  if (tail != 0) ::munmap(reinterpret_cast<void*>(aligned + bytes), tail);
  ::madvise(reinterpret_cast<void*>(aligned), bytes, MADV_HUGEPAGE);
  return reinterpret_cast<void*>(aligned);
}

void FreeZeroedPages(void* block, std::size_t bytes) {
  if (block != nullptr) ::munmap(block, RoundToPages(bytes));
}

std::uint64_t PhysicalMemoryBytes() {
  long pages = ::sysconf(_SC_PHYS_PAGES);
  long size = ::sysconf(_SC_PAGE_SIZE);
  std::uint64_t bytes =
      pages > 0 && size > 0 ? static_cast<std::uint64_t>(pages) * static_cast<std::uint64_t>(size) : 0;
  // A process held to less (ulimit -v, a batch system) can use no more.
  rlimit limit{};
  if (::getrlimit(RLIMIT_AS, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY &&
      (bytes == 0 || limit.rlim_cur < bytes))
    bytes = static_cast<std::uint64_t>(limit.rlim_cur);
  return bytes;
}

std::uint32_t MilliClock() {
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<std::uint32_t>(static_cast<std::uint64_t>(ts.tv_sec) * 1000u +
                                    static_cast<std::uint64_t>(ts.tv_nsec) / 1000000u);
}

int BeginTimerPeriod() { return 0; }
void EndTimerPeriod() {}

bool IsTerminal(int stream) { return (stream == 1 || stream == 2) && ::isatty(stream) == 1; }

bool Cp932ToUtf8(std::string_view cp932, std::string& utf8) {
  thread_local const Converter conv("CP932", "UTF-8");
  return Convert(conv, cp932, utf8, "\xEF\xBF\xBD");
}

bool Utf8ToCp932(std::string_view utf8, std::string& cp932) {
  thread_local const Converter conv("UTF-8", "CP932");
  return Convert(conv, utf8, cp932, "?");
}

namespace {

// Native (UTF-8) text back to the program's CP932.
std::string ProgramText(const std::string& native) {
  std::string text;
  Utf8ToCp932(native, text);
  return text;
}

bool WriteAll(int fd, const char* data, std::size_t n) {
  while (n > 0) {
    ssize_t put = ::write(fd, data, n);
    if (put < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data += put;
    n -= static_cast<std::size_t>(put);
  }
  return true;
}

std::string FolderOf(const std::string& native) {
  std::size_t slash = native.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : native.substr(0, slash);
}

void SyncFolder(const std::string& folder) {
  int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

// mkdir -p; the folders made are private to the user.
bool MakeFolders(const std::string& native) {
  for (std::size_t i = 1; i <= native.size(); ++i) {
    if (i != native.size() && native[i] != '/') continue;
    std::string part = native.substr(0, i);
    if (::mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) return false;
  }
  struct stat st {};
  return ::stat(native.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::string JoinNative(const std::string& folder, const std::string& name) {
  if (!folder.empty() && folder.back() == '/') return folder + name;
  return folder + "/" + name;
}

int g_heldFolder = -1;

}  // namespace

OutputFile::~OutputFile() { Close(); }

bool OutputFile::Create(const char* path) {
  Close();
  std::string native = NativePath(path);
  int fd = ::open(native.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  handle_ = fd;
  return true;
}

bool OutputFile::Write(const void* data, std::size_t n) {
  if (handle_ == kNoHandle) return false;
  return WriteAll(static_cast<int>(handle_), static_cast<const char*>(data), n);
}

bool OutputFile::EndHere() {
  if (handle_ == kNoHandle) return false;
  int fd = static_cast<int>(handle_);
  off_t at = ::lseek(fd, 0, SEEK_CUR);
  if (at < 0) return false;
  struct stat st {};
  // Devices and pipes have no end to set.
  if (::fstat(fd, &st) == 0 && !S_ISREG(st.st_mode)) return true;
  return ::ftruncate(fd, at) == 0;
}

void OutputFile::Close() {
  if (handle_ != kNoHandle) ::close(static_cast<int>(handle_));
  handle_ = kNoHandle;
}

bool WriteFileAtomically(const char* path, std::string_view bytes) {
  ReplacingFile file;
  return file.Create(path) && file.Write(bytes.data(), bytes.size()) && file.Commit();
}

bool ReplacingFile::Create(const char* path) {
  Abandon();
  target_ = NativePath(path);
  struct stat st {};
  if (::stat(target_.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
    // A device or pipe has nothing to keep; a folder fails to open.
    int fd = ::open(target_.c_str(), O_WRONLY | O_CLOEXEC);
    if (fd < 0) return false;
    handle_ = fd;
    return true;
  }
  // Behind a link, its target is replaced and the link stays.
  struct stat link {};
  if (::lstat(target_.c_str(), &link) == 0 && S_ISLNK(link.st_mode)) {
    if (char* resolved = ::realpath(target_.c_str(), nullptr)) {
      target_ = resolved;
      std::free(resolved);
    }
  }
  temp_ = target_ + ".XXXXXX";
  int fd = ::mkstemp(temp_.data());
  if (fd < 0) {
    temp_.clear();
    return false;
  }
  const mode_t mode = ::stat(target_.c_str(), &st) == 0 ? (st.st_mode & 07777) : 0644;
  handle_ = fd;
  if (::fchmod(fd, mode) != 0) {
    Abandon();
    return false;
  }
  return true;
}

bool ReplacingFile::Write(const void* data, std::size_t n) {
  if (handle_ == kNoHandle) return false;
  return WriteAll(static_cast<int>(handle_), static_cast<const char*>(data), n);
}

bool ReplacingFile::Commit() {
  if (handle_ == kNoHandle) return false;
  const int fd = static_cast<int>(handle_);
  handle_ = kNoHandle;
  if (temp_.empty()) return ::close(fd) == 0;
  bool ok = ::fsync(fd) == 0;
  ok = ::close(fd) == 0 && ok;
  if (ok && ::rename(temp_.c_str(), target_.c_str()) == 0) {
    temp_.clear();
    SyncFolder(FolderOf(target_));
    return true;
  }
  Abandon();
  return false;
}

void ReplacingFile::Abandon() {
  if (handle_ != kNoHandle) ::close(static_cast<int>(handle_));
  handle_ = kNoHandle;
  if (!temp_.empty()) ::unlink(temp_.c_str());
  temp_.clear();
}

PathKind QueryPath(const char* path) {
  struct stat st {};
  if (::lstat(NativePath(path).c_str(), &st) != 0) return PathKind::kNone;
  return S_ISDIR(st.st_mode) ? PathKind::kFolder : PathKind::kFile;
}

bool SameFile(const char* a, const char* b) {
  struct stat sa {};
  struct stat sb {};
  if (::stat(NativePath(a).c_str(), &sa) != 0 || ::stat(NativePath(b).c_str(), &sb) != 0) return false;
  return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

bool EnsureFile(const char* path) {
  std::string native = NativePath(path);
  int fd = ::open(native.c_str(), O_RDONLY | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  struct stat st {};
  bool file = ::fstat(fd, &st) == 0 && !S_ISDIR(st.st_mode);
  ::close(fd);
  return file;
}

bool RemoveFile(const char* path) { return ::unlink(NativePath(path).c_str()) == 0; }
bool CreateFolder(const char* path) { return ::mkdir(NativePath(path).c_str(), 0700) == 0; }
bool RemoveFolder(const char* path) { return ::rmdir(NativePath(path).c_str()) == 0; }

bool ListFolder(const char* path, std::vector<FolderEntry>& entries) {
  entries.clear();
  std::string native = NativePath(path);
  DIR* dir = ::opendir(native.c_str());
  if (dir == nullptr) return false;
  while (dirent* d = ::readdir(dir)) {
    if (std::strcmp(d->d_name, ".") == 0 || std::strcmp(d->d_name, "..") == 0) continue;
    bool folder = d->d_type == DT_DIR;
    if (d->d_type == DT_UNKNOWN) {
      struct stat st {};
      folder = ::lstat(JoinNative(native, d->d_name).c_str(), &st) == 0 && S_ISDIR(st.st_mode);
    }
    entries.push_back({ProgramText(d->d_name), folder});
  }
  ::closedir(dir);
  return true;
}

bool UserSettingsFolder(std::string& folder) {
  std::string base;
  const char* xdg = std::getenv("XDG_CONFIG_HOME");
  const char* home = std::getenv("HOME");
  if (xdg != nullptr && xdg[0] == '/') {
    base = xdg;
  } else if (home != nullptr && home[0] == '/') {
    base = JoinNative(home, ".config");
  } else {
    passwd pw{};
    passwd* found = nullptr;
    char buffer[4096];
    if (getpwuid_r(::getuid(), &pw, buffer, sizeof buffer, &found) != 0 || found == nullptr ||
        found->pw_dir == nullptr || found->pw_dir[0] != '/')
      return false;
    base = JoinNative(found->pw_dir, ".config");
  }
  std::string native = JoinNative(base, "Rosk64");
  if (!MakeFolders(native)) return false;
  folder = ProgramText(native);
  return true;
}

std::string CurrentFolder() {
  char buffer[4096];
  if (::getcwd(buffer, sizeof buffer) == nullptr) return ".";
  return ProgramText(buffer);
}

std::string TempFolder() {
  const char* tmp = std::getenv("TMPDIR");
  if (tmp != nullptr && tmp[0] == '/') return ProgramText(tmp);
  return "/tmp";
}

int WorkFolderNumber(const char* base) {
  std::string nativeBase = NativePath(base);
  constexpr int kLast = 99999;
  for (int n = 1; n < kLast; ++n) {
    std::string folder = JoinNative(nativeBase, "RoskTmp." + std::to_string(n));
    struct stat st {};
    if (::lstat(folder.c_str(), &st) != 0) return n;
    // Not a folder, or another user's: the temporary folder is shared between users.
    if (!S_ISDIR(st.st_mode) || st.st_uid != ::getuid()) continue;
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) continue;
    bool free = ::flock(fd, LOCK_EX | LOCK_NB) == 0;
    ::close(fd);
    if (free) return n;  // a leftover of a copy that ended is reused
  }
  return kLast;
}

void HoldFolder(const char* path) {
  ReleaseFolder();
  int fd = ::open(NativePath(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  if (::flock(fd, LOCK_SH | LOCK_NB) != 0) {
    ::close(fd);
    return;
  }
  g_heldFolder = fd;
}

void ReleaseFolder() {
  if (g_heldFolder >= 0) ::close(g_heldFolder);
  g_heldFolder = -1;
}

std::uint32_t WindowTextColour() { return 0x00000000; }
std::uint32_t WindowColour() { return 0x00ffffff; }

}  // namespace rosk::platform
