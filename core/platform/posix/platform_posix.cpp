/*
 * Implements the platform layer on POSIX calls: text conversion through iconv, shared reading of
 * files and streams, page allocation, clocks, output files, and the lookup, listing and locking of
 * folders. Errors are turned from errno into FileError values, which the file classes keep in
 * error_. ReplacingFile writes beside the target under a temporary name and renames it on Commit;
 * until then that name sits in a table of pending slots, which the signal handler reads to remove
 * unfinished files. A work folder is first found by WorkFolderNumber and then locked by HoldFolder
 * through one descriptor kept for the process.
 */
#include "platform/platform.h"

#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <iconv.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <random>

namespace rosk::platform {

namespace {

// One descriptor per direction and thread: opening one costs far more than a short conversion.
class Converter {
 public:
  // iconv_open takes the target encoding first, so the two names change places here.
  Converter(const char* from, const char* to) : cd_(iconv_open(to, from)) {}
  ~Converter() {
    if (ok()) iconv_close(cd_);
  }
  // The descriptor has one owner; a copy would close it a second time.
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

// Fills `out` in every case and returns true only when nothing had to be replaced. `out` must not
// be the memory `in` views, since it is cleared first.
bool Convert(const Converter& conv, std::string_view in, std::string& out,
             std::string_view replacement) {
  out.clear();
  // Plain ASCII is copied as it stands, so it succeeds even when iconv knows no such converter.
  if (IsAscii(in)) {
    out.assign(in);
    return true;
  }
  if (!conv.ok()) {
    out.assign(in);
    return false;
  }
  iconv_t cd = conv.get();
  // The descriptor outlives the call, so a shift state left by earlier text is cleared before new
  // text goes in.
  iconv(cd, nullptr, nullptr, nullptr, nullptr);
  bool clean = true;
  // iconv wants a char** for its input, though it only moves the pointer and leaves the bytes
  // alone.
  char* src = const_cast<char*>(in.data());
  std::size_t left = in.size();
  char buffer[4096];
  while (left > 0) {
    char* dst = buffer;
    std::size_t room = sizeof buffer;
    std::size_t r = iconv(cd, &src, &left, &dst, &room);
    out.append(buffer, static_cast<std::size_t>(dst - buffer));
    if (r == static_cast<std::size_t>(-1)) {
      // The buffer is full, not the input bad: src and left have already moved on, and the next
      // round starts with an empty buffer.
      if (errno == E2BIG) continue;
      // EILSEQ or EINVAL (a lead byte cut at the end): replace one byte, go on.
      clean = false;
      // Skipping a single byte guarantees progress. A three-byte UTF-8 character that the target
      // lacks gives three replacements: its lead byte fails, then each of the two continuation
      // bytes fails alone.
      out.append(replacement);
      ++src;
      --left;
      iconv(cd, nullptr, nullptr, nullptr, nullptr);
    }
  }
  // A call without input writes out whatever the converter still needs to return to its initial
  // state.
  char* dst = buffer;
  std::size_t room = sizeof buffer;
  iconv(cd, nullptr, nullptr, &dst, &room);
  out.append(buffer, static_cast<std::size_t>(dst - buffer));
  return clean;
}

}  // namespace

namespace {

// Takes errno as an argument because a later call may overwrite it; callers pass it on at once or
// save it first.
FileError ErrorOf(int error) {
  switch (error) {
    case ENOENT:
    case ENOTDIR:
      return FileError::kNotFound;
    case EACCES:
    case EPERM:
      return FileError::kDenied;
    case EROFS:
      return FileError::kReadOnly;
    case EISDIR:
      return FileError::kIsFolder;
    case ENAMETOOLONG:
      return FileError::kNameTooLong;
    case ENOSPC:
    case EDQUOT:
      return FileError::kNoSpace;
    case EFBIG:
      return FileError::kTooLarge;
    case ESPIPE:
      return FileError::kNotSeekable;
    default:
      return FileError::kOther;
  }
}

void PauseMs(int ms) {
  // The whole pause goes into the nanosecond field, which must stay below one second, so ms must
  // be under 1000; 20 becomes 20,000,000. An interrupted sleep stores what is left in the same
  // variable, and the loop sleeps only that.
  timespec pause{0, static_cast<long>(ms) * 1000000L};
  while (::nanosleep(&pause, &pause) != 0 && errno == EINTR) {
  }
}

// Undoes the O_NONBLOCK used for opening, so that later reads and writes wait for the other end
// instead of failing with EAGAIN.
bool SetBlocking(int fd) {
  const int flags = ::fcntl(fd, F_GETFL);
  return flags >= 0 && ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) == 0;
}

// A pipe opened without waiting: waits a while for a writer to come. A byte
// read on the way is handed back in `pending`. False when none came.
bool AwaitWriter(int fd, int& pending) {
  // The limit counts the pauses of 20 ms, not the time spent in the calls between them.
  for (int waited = 0;; waited += 20) {
    unsigned char byte = 0;
    // Without a writer, a non-blocking read of a pipe returns 0, the same as at its end. Reading
    // one byte is thus the test, and that byte must be kept or the stream would lose its start.
    const ssize_t got = ::read(fd, &byte, 1);
    if (got == 1) {
      pending = byte;
      return true;
    }
    if (got < 0 && errno == EAGAIN) return true;  // a writer holds it, with nothing to say yet
    if (got < 0 && errno != EINTR) return false;
    if (got == 0) {
      // A writer that came and went leaves a hang-up behind: the pipe was empty.
      pollfd p{fd, POLLIN, 0};
      if (::poll(&p, 1, 0) > 0 && (p.revents & POLLHUP) != 0) return true;
    }
    if (waited >= kPipeWaitMs) return false;
    PauseMs(20);
  }
}

}  // namespace

SharedReadFile::~SharedReadFile() { Close(); }

bool SharedReadFile::Open(const FilePath& path) {
  Close();
  // Not waiting at the open: a pipe without a writer would hold it forever.
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) {
    error_ = ErrorOf(errno);
    return false;
  }
  // Zeroed first, so after a failed fstat the mode is no folder and the error becomes kOther.
  struct stat st {};
  if (::fstat(fd, &st) != 0 || S_ISDIR(st.st_mode)) {
    error_ = S_ISDIR(st.st_mode) ? FileError::kIsFolder : FileError::kOther;
    ::close(fd);
    return false;
  }
  // Only regular files and block devices are positioned with lseek; pipes, terminals and other
  // devices are read forward only.
  const bool stream = !S_ISREG(st.st_mode) && !S_ISBLK(st.st_mode);
  if (S_ISFIFO(st.st_mode) && !AwaitWriter(fd, pending_)) {
    error_ = FileError::kNoWriter;
    ::close(fd);
    return false;
  }
  if (!SetBlocking(fd)) {
    error_ = FileError::kOther;
    ::close(fd);
    // AwaitWriter may have stored a byte of the pipe just closed; it must not turn up in another
    // file.
    pending_ = -1;
    return false;
  }
  handle_ = fd;
  stream_ = stream;
  return true;
}

bool SharedReadFile::OpenStandardInput() {
  Close();
  // A copy numbered 3 or higher is taken, so Close ends the copy and leaves descriptor 0 open for
  // the process.
  const int fd = ::fcntl(0, F_DUPFD_CLOEXEC, 3);
  if (fd < 0) {
    error_ = ErrorOf(errno);
    return false;
  }
  handle_ = fd;
  // Treated as a stream even when redirected from a regular file: no size, and no seeking back.
  stream_ = true;
  return true;
}

// False for a stream, whose length is not known before its end; `size` is then left untouched.
bool SharedReadFile::Size(std::uint64_t& size) const {
  struct stat st {};
  if (handle_ == kNoHandle || stream_ || ::fstat(static_cast<int>(handle_), &st) != 0) return false;
  size = static_cast<std::uint64_t>(st.st_size);
  return true;
}

// A stream is moved forward by reading and dropping bytes. From 1000 to 10000 it reads 4096, 4096
// and 808 bytes, Read advancing streamAt_ each time. False when the stream ends before the offset.
bool SharedReadFile::Seek(std::uint64_t offset) {
  if (handle_ == kNoHandle) return false;
  if (stream_) {
    if (offset < streamAt_) {
      error_ = FileError::kNotSeekable;
      return false;
    }
    char skip[4096];
    while (streamAt_ < offset) {
      const std::size_t n = static_cast<std::size_t>(std::min<std::uint64_t>(sizeof skip, offset - streamAt_));
      const std::int64_t got = Read(skip, n);
      if (got <= 0) return false;
    }
    return true;
  }
  return ::lseek(static_cast<int>(handle_), static_cast<off_t>(offset), SEEK_SET) >= 0;
}

// Returns fewer than n bytes only at the end of the data, a rule ReadWhole relies on. An error
// gives -1 even if some bytes had already arrived.
std::int64_t SharedReadFile::Read(void* buffer, std::size_t n) {
  if (handle_ == kNoHandle) return -1;
  // One call from the caller's view; short reads from the kernel are retried.
  auto* out = static_cast<char*>(buffer);
  std::size_t done = 0;
  // The byte AwaitWriter took from the pipe comes first, and is handed out once.
  if (pending_ >= 0 && n > 0) {
    out[done++] = static_cast<char>(pending_);
    pending_ = -1;
  }
  while (done < n) {
    ssize_t got = ::read(static_cast<int>(handle_), out + done, n - done);
    if (got < 0) {
      if (errno == EINTR) continue;
      error_ = ErrorOf(errno);
      return -1;
    }
    if (got == 0) break;
    done += static_cast<std::size_t>(got);
  }
  streamAt_ += done;
  return static_cast<std::int64_t>(done);
}

// Also clears error_, so a failure must be asked for before the object is opened again. Open calls
// this first and sets its own error afterwards.
void SharedReadFile::Close() {
  if (handle_ != kNoHandle) ::close(static_cast<int>(handle_));
  handle_ = kNoHandle;
  stream_ = false;
  streamAt_ = 0;
  pending_ = -1;
  error_ = FileError::kNone;
}

// Reads from the current position to the end. `bytes` is left empty unless the result is kRead.
SharedReadFile::Whole SharedReadFile::ReadWhole(std::string& bytes, std::uint64_t limit) {
  bytes.clear();
  if (handle_ == kNoHandle) return Whole::kFailed;
  std::uint64_t size = 0;
  if (!stream_) {
    if (!Size(size)) return Whole::kFailed;
    if (size > limit) return Whole::kTooLarge;
  }
  // A stream's memory grows with what it gives; a file's is its size.
  std::size_t step = stream_ ? std::size_t{64} << 10 : static_cast<std::size_t>(size) + 1;
  for (;;) {
    const std::size_t at = bytes.size();
    // One byte beyond the limit may be read, just enough to prove that the data is too long. With
    // a limit of 100 and nothing read yet, room is 101.
    const std::uint64_t room = limit + 1 - at;
    const std::size_t want = static_cast<std::size_t>(std::min<std::uint64_t>(step, room));
    bytes.resize(at + want);
    const std::int64_t got = Read(bytes.data() + at, want);
    if (got < 0) {
      bytes.clear();
      return Whole::kFailed;
    }
    bytes.resize(at + static_cast<std::size_t>(got));
    if (bytes.size() > limit) {
      bytes.clear();
      return Whole::kTooLarge;
    }
    // A short count means the end was reached. A file of 100 bytes is asked for 101, gets 100 and
    // is done in one round; if it has grown meanwhile, the loop goes on.
    if (static_cast<std::size_t>(got) < want) return Whole::kRead;
    if (stream_ && step < (std::size_t{16} << 20)) step *= 2;
  }
}

namespace {
constexpr std::size_t kPage = 4096;
constexpr std::size_t kLargePage = std::size_t{2} << 20;
// Works because the page size is a power of two: 5000 becomes 8192, while 4096 stays 4096.
std::size_t RoundToPages(std::size_t bytes) { return (bytes + kPage - 1) & ~(kPage - 1); }
}  // namespace

void* AllocZeroedPages(std::size_t bytes) {
  // The mapping comes in whole pages, and FreeZeroedPages repeats this rounding to unmap the same
  // length. Zero bytes stay zero, which mmap refuses, so the result is null.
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
  // For a 2 MiB block mapped at an address of 3 MiB, the span is 4 MiB and aligned is 4 MiB; head
  // and tail are 1 MiB each.
  std::uintptr_t aligned = (base + kLargePage - 1) & ~(kLargePage - 1);
  std::size_t head = aligned - base;
  // Cannot go below zero, because head is always smaller than the extra large page in the span.
  std::size_t tail = span - head - bytes;
  if (head != 0) ::munmap(raw, head);
  if (tail != 0) ::munmap(reinterpret_cast<void*>(aligned + bytes), tail);
  ::madvise(reinterpret_cast<void*>(aligned), bytes, MADV_HUGEPAGE);
  return reinterpret_cast<void*>(aligned);
}

// `bytes` must be the size given to AllocZeroedPages, since munmap is told the length and keeps no
// record of it.
void FreeZeroedPages(void* block, std::size_t bytes) {
  if (block != nullptr) ::munmap(block, RoundToPages(bytes));
}

std::uint64_t PhysicalMemoryBytes() {
  long pages = ::sysconf(_SC_PHYS_PAGES);
  long size = ::sysconf(_SC_PAGE_SIZE);
  // 0 stands for unknown; the address space limit below then serves as the answer if there is one.
  std::uint64_t bytes =
      pages > 0 && size > 0 ? static_cast<std::uint64_t>(pages) * static_cast<std::uint64_t>(size) : 0;
  // A process held to less (ulimit -v, a batch system) can use no more.
  rlimit limit{};
  if (::getrlimit(RLIMIT_AS, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY &&
      (bytes == 0 || limit.rlim_cur < bytes))
    bytes = static_cast<std::uint64_t>(limit.rlim_cur);
  return bytes;
}

// Wraps to 0 after 2^32 ms, about 49.7 days, so only unsigned 32-bit differences are meaningful. 5
// s and 250,000,000 ns give 5250.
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
  // Per thread, because an iconv descriptor carries conversion state that two threads must not
  // change at once.
  thread_local const Converter conv("CP932", "UTF-8");
  return Convert(conv, cp932, utf8, "\xEF\xBF\xBD");
}

bool Utf8ToCp932(std::string_view utf8, std::string& cp932) {
  thread_local const Converter conv("UTF-8", "CP932");
  return Convert(conv, utf8, cp932, "?");
}

namespace {

// write may take only part of the data, so it is repeated with the rest. `error` is set only on
// failure, and bytes written before the failure stay written.
bool WriteAll(int fd, const char* data, std::size_t n, int* error = nullptr) {
  while (n > 0) {
    ssize_t put = ::write(fd, data, n);
    if (put < 0) {
      if (errno == EINTR) continue;
      if (error != nullptr) *error = errno;
      return false;
    }
    data += put;
    n -= static_cast<std::size_t>(put);
  }
  return true;
}

// "/a/b" gives "/a", "/a" gives "/", and a bare "a" gives ".", so the result can always be opened
// as a folder.
std::string FolderOf(const std::string& native) {
  std::size_t slash = native.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : native.substr(0, slash);
}

// A rename is an entry in the folder, so the folder itself must be flushed for it to outlast a
// power cut. Failure is ignored: the file is already in place.
void SyncFolder(const std::string& folder) {
  int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

// mkdir -p; the folders made are private to the user.
bool MakeFolders(const std::string& native) {
  // Starting at 1 steps over a leading slash. "/a/b" makes "/a" when i is 2 and "/a/b" when i is
  // 4.
  for (std::size_t i = 1; i <= native.size(); ++i) {
    if (i != native.size() && native[i] != '/') continue;
    std::string part = native.substr(0, i);
    if (::mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) return false;
  }
  // EEXIST was accepted above and also comes from a plain file of that name, so the last part is
  // checked to be a folder.
  struct stat st {};
  return ::stat(native.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::string JoinNative(const std::string& folder, const std::string& name) {
  if (!folder.empty() && folder.back() == '/') return folder + name;
  return folder + "/" + name;
}

// The locked descriptor of the work folder, or -1; the lock lasts as long as it stays open.
int g_heldFolder = -1;

// The new files of the outputs being written, where a signal handler can
// find them: a slot is free (0), being filled (1) or holds a name (2).
constexpr int kPendingSlots = 16;
// The path is a fixed array so that the signal handler can use it without allocating or taking a
// lock.
struct PendingSlot {
  std::atomic<int> state{0};
  char path[4096];
};
PendingSlot g_pending[kPendingSlots];
std::atomic<bool> g_handlersSet{false};

constexpr int kCleanSignals[] = {SIGINT, SIGTERM, SIGHUP};

// Runs inside a signal handler, so it must keep to calls allowed there, such as unlink. The
// acquire load pairs with the release store in HoldPending: seeing 2 means the whole path is
// visible.
void RemovePendingFiles() {
  for (PendingSlot& slot : g_pending)
    if (slot.state.load(std::memory_order_acquire) == 2) ::unlink(slot.path);
}

extern "C" void OnEndingSignal(int sig) {
  const int saved = errno;
  RemovePendingFiles();
  // Then end as the signal would have ended the process.
  ::signal(sig, SIG_DFL);
  ::raise(sig);
  // The raised signal stays blocked while this handler runs and takes effect when it returns.
  errno = saved;
}

// Only signals that would end the process are taken over; one ignored (nohup,
// a background job) stays ignored.
void SetCleanHandlers() {
  // The exchange lets a single thread install the handlers, once per process.
  if (g_handlersSet.exchange(true)) return;
  for (int sig : kCleanSignals) {
    struct sigaction old {};
    if (::sigaction(sig, nullptr, &old) != 0 || old.sa_handler != SIG_DFL || (old.sa_flags & SA_SIGINFO) != 0)
      continue;
    struct sigaction act {};
    act.sa_handler = OnEndingSignal;
    sigemptyset(&act.sa_mask);
    // The other ending signals wait while one is handled, so the cleanup is not entered twice.
    for (int other : kCleanSignals) sigaddset(&act.sa_mask, other);
    ::sigaction(sig, &act, nullptr);
  }
}

// Returns the slot's index, or -1 when the path is too long or all slots are taken. The output is
// then still written, but a signal will not remove it.
int HoldPending(const std::string& path) {
  if (path.size() >= sizeof(PendingSlot::path)) return -1;
  SetCleanHandlers();
  for (int i = 0; i < kPendingSlots; ++i) {
    int expected = 0;
    // Moving 0 to 1 claims the slot against other threads; a signal arriving during the copy below
    // skips it, as its state is not yet 2.
    if (!g_pending[i].state.compare_exchange_strong(expected, 1)) continue;
    std::memcpy(g_pending[i].path, path.c_str(), path.size() + 1);
    g_pending[i].state.store(2, std::memory_order_release);
    return i;
  }
  return -1;
}

// Sets the caller's index to -1, so releasing twice cannot free a slot that another output has
// since taken.
void ReleasePending(int& slot) {
  if (slot >= 0) g_pending[slot].state.store(0, std::memory_order_release);
  slot = -1;
}

// Where writing to a name ends up: through every symbolic link, a dangling
// one included, to the file it names (which need not exist).
std::string ThroughLinks(std::string path) {
  // The bound ends a loop of links that point at each other.
  for (int hops = 0; hops < 40; ++hops) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return path;
    // Some links, such as those in /proc, report size 0, hence the 255. The extra byte reveals a
    // target that grew since lstat: a completely filled buffer counts as cut off.
    std::string target(static_cast<std::size_t>(st.st_size > 0 ? st.st_size : 255) + 1, '\0');
    const ssize_t n = ::readlink(path.c_str(), target.data(), target.size());
    if (n <= 0 || static_cast<std::size_t>(n) >= target.size()) return path;
    target.resize(static_cast<std::size_t>(n));
    // A relative target counts from the folder of the link, not the current one: "/a/b" pointing
    // to "c" leads to "/a/c".
    path = target[0] == '/' ? target : JoinNative(FolderOf(path), target);
  }
  return path;
}

// The new file's name beside the target: the target's name with a random
// ending, or a short name when that would be longer than a name may be.
std::string TempPattern(const std::string& target) {
  const std::size_t slash = target.rfind('/');
  const std::string folder = slash == std::string::npos ? std::string() : target.substr(0, slash + 1);
  const std::string name = target.substr(folder.size());
  long nameMax = ::pathconf(folder.empty() ? "." : folder.c_str(), _PC_NAME_MAX);
  if (nameMax <= 0) nameMax = 255;
  // The ending is 7 characters long. With a limit of 255, a name of 248 still fits and one of 249
  // takes the short form.
  if (name.size() + 7 <= static_cast<std::size_t>(nameMax)) return target + ".XXXXXX";
  return folder + ".rosk.XXXXXX";
}

// The pattern with its trailing Xs made random letters and digits.
std::string RandomName(std::string pattern) {
  static constexpr char kChars[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  thread_local std::mt19937_64 random((static_cast<std::uint64_t>(std::random_device{}()) << 32) ^
                                      static_cast<std::uint64_t>(std::random_device{}()) ^
                                      static_cast<std::uint64_t>(::getpid()));
  // Runs backwards and stops at the dot before the Xs, so an X in the file's own name is not
  // touched.
  for (std::size_t i = pattern.size(); i-- > 0 && pattern[i] == 'X';)
    pattern[i] = kChars[random() % (sizeof kChars - 1)];
  return pattern;
}

// Waits a while for a reader of a pipe to come; the descriptor, or -1.
int AwaitReader(const std::string& path) {
  for (int waited = 0;; waited += 20) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC | O_NONBLOCK);
    // ENXIO is what a non-blocking open for writing gives while the pipe has no reader. On giving
    // up, errno still holds it for the caller to report.
    if (fd >= 0 || errno != ENXIO || waited >= kPipeWaitMs) return fd;
    PauseMs(20);
  }
}

}  // namespace

OutputFile::~OutputFile() { Close(); }

// Empties an existing file in place at once; ReplacingFile is the class that keeps the old
// contents until the end.
bool OutputFile::Create(const FilePath& path) {
  Close();
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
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

// Each step runs only if the one before it succeeded, so a partial write is not committed.
bool WriteFileAtomically(const FilePath& path, std::string_view bytes) {
  ReplacingFile file;
  return file.Create(path) && file.Write(bytes.data(), bytes.size()) && file.Commit();
}

bool ReplacingFile::Create(const FilePath& path) {
  Abandon();
  error_ = FileError::kNone;
  if (path.Empty()) {
    error_ = FileError::kNotFound;
    return false;
  }
  // rename replaces the very name it is given. Resolving links first keeps the link and replaces
  // the file behind it.
  target_ = ThroughLinks(path.Native());
  struct stat st {};
  const bool exists = ::stat(target_.c_str(), &st) == 0;
  if (exists && S_ISDIR(st.st_mode)) {
    error_ = FileError::kIsFolder;
    return false;
  }
  if (exists && !S_ISREG(st.st_mode)) {
    // A device or pipe has nothing to keep; a pipe is given a while to find
    // its reader rather than hold the process.
    const int fd = S_ISFIFO(st.st_mode) ? AwaitReader(target_) : ::open(target_.c_str(), O_WRONLY | O_CLOEXEC);
    if (fd < 0) {
      error_ = errno == ENXIO ? FileError::kNoReader : ErrorOf(errno);
      return false;
    }
    if (!SetBlocking(fd)) {
      ::close(fd);
      error_ = FileError::kOther;
      return false;
    }
    // temp_ is empty here, which tells Commit that the data went straight to the target and no
    // rename is due.
    handle_ = fd;
    return true;
  }
  // The file's own permission says whether it may be replaced, not only the
  // folder's: a read-only file stays, whoever runs the program.
  if (exists && ((st.st_mode & 0222) == 0 || ::access(target_.c_str(), W_OK) != 0)) {
    error_ = FileError::kReadOnly;
    return false;
  }
  // The name is where an interrupt finds it before the file exists: no
  // moment leaves a new file that a signal would not remove.
  const std::string pattern = TempPattern(target_);
  int fd = -1;
  for (int attempt = 0; fd < 0 && attempt < 100; ++attempt) {
    temp_ = RandomName(pattern);
    slot_ = HoldPending(temp_);
    // O_EXCL refuses a name that already exists, links included. The file stays private to the
    // user until its final mode is set.
    fd = ::open(temp_.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd >= 0) break;
    // Saved before ReleasePending. Only a name clash is worth another random name; any other error
    // would come again.
    const int error = errno;
    ReleasePending(slot_);
    if (error != EEXIST) {
      error_ = ErrorOf(error);
      temp_.clear();
      return false;
    }
  }
  if (fd < 0) {
    error_ = FileError::kOther;
    temp_.clear();
    return false;
  }
  // A replaced file hands its permissions on to the new one. fchmod ignores the umask, so a new
  // file gets exactly 0644.
  const mode_t mode = exists ? (st.st_mode & 07777) : 0644;
  // Set before fchmod, so that Abandon can close the descriptor if that fails.
  handle_ = fd;
  if (::fchmod(fd, mode) != 0) {
    error_ = ErrorOf(errno);
    Abandon();
    return false;
  }
  return true;
}

// The first failing errno ends up in error_; Commit does not look back at it, so the caller must
// heed the result.
bool ReplacingFile::Write(const void* data, std::size_t n) {
  if (handle_ == kNoHandle) return false;
  int error = 0;
  if (WriteAll(static_cast<int>(handle_), static_cast<const char*>(data), n, &error)) return true;
  error_ = ErrorOf(error);
  return false;
}

bool ReplacingFile::Commit() {
  if (handle_ == kNoHandle) return false;
  const int fd = static_cast<int>(handle_);
  // Cleared now because fd is closed below on each path; Abandon must not close it again.
  handle_ = kNoHandle;
  if (temp_.empty()) {
    if (::close(fd) == 0) return true;
    error_ = ErrorOf(errno);
    return false;
  }
  // The data must reach the disk before the rename, or a crash could leave the target's name on an
  // incomplete file.
  bool ok = ::fsync(fd) == 0;
  if (!ok) error_ = ErrorOf(errno);
  ok = ::close(fd) == 0 && ok;
  if (ok && ::rename(temp_.c_str(), target_.c_str()) == 0) {
    // The temporary name is gone after the rename, so it is forgotten both here and in the slot
    // before anything tries to delete it.
    temp_.clear();
    ReleasePending(slot_);
    SyncFolder(FolderOf(target_));
    return true;
  }
  if (error_ == FileError::kNone) error_ = ErrorOf(errno);
  Abandon();
  return false;
}

// The file is removed before its slot is released, so a signal in between still knows the name.
// The target stays as it was, except for a device or pipe already written to.
void ReplacingFile::Abandon() {
  if (handle_ != kNoHandle) ::close(static_cast<int>(handle_));
  handle_ = kNoHandle;
  if (!temp_.empty()) ::unlink(temp_.c_str());
  temp_.clear();
  ReleasePending(slot_);
}

void RemovePendingOutputs() { RemovePendingFiles(); }

// Links are not followed: one that points to a folder counts as a file, which RemoveFile can
// unlink.
PathKind QueryPath(const FilePath& path) {
  struct stat st {};
  if (::lstat(path.c_str(), &st) != 0) return PathKind::kNone;
  return S_ISDIR(st.st_mode) ? PathKind::kFolder : PathKind::kFile;
}

// Follows links and compares device and inode, so hard links match too. False if either path is
// empty or cannot be examined.
bool SameFile(const FilePath& a, const FilePath& b) {
  struct stat sa {};
  struct stat sb {};
  if (a.Empty() || b.Empty() || ::stat(a.c_str(), &sa) != 0 || ::stat(b.c_str(), &sb) != 0) return false;
  return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

// Creates an empty file if there is none and leaves existing contents alone. O_NONBLOCK keeps a
// pipe of that name from holding the call.
bool EnsureFile(const FilePath& path) {
  int fd = ::open(path.c_str(), O_RDONLY | O_CREAT | O_CLOEXEC | O_NONBLOCK, 0644);
  if (fd < 0) return false;
  struct stat st {};
  bool file = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
  ::close(fd);
  return file;
}

bool RemoveFile(const FilePath& path) { return ::unlink(path.c_str()) == 0; }
bool CreateFolder(const FilePath& path) { return ::mkdir(path.c_str(), 0700) == 0; }
bool RemoveFolder(const FilePath& path) { return ::rmdir(path.c_str()) == 0; }

bool ListFolder(const FilePath& path, std::vector<FolderEntry>& entries) {
  entries.clear();
  DIR* dir = ::opendir(path.c_str());
  if (dir == nullptr) return false;
  while (dirent* d = ::readdir(dir)) {
    if (std::strcmp(d->d_name, ".") == 0 || std::strcmp(d->d_name, "..") == 0) continue;
    bool folder = d->d_type == DT_DIR;
    // Some file systems do not fill in the type. lstat then decides, and a link to a folder is
    // still listed as no folder.
    if (d->d_type == DT_UNKNOWN) {
      struct stat st {};
      folder = ::lstat(JoinNative(path.Native(), d->d_name).c_str(), &st) == 0 && S_ISDIR(st.st_mode);
    }
    entries.push_back({d->d_name, folder});
  }
  ::closedir(dir);
  return true;
}

bool UserSettingsFolder(FilePath& folder) {
  std::string base;
  const char* xdg = std::getenv("XDG_CONFIG_HOME");
  const char* home = std::getenv("HOME");
  // Only absolute values count; a relative one would depend on the current folder.
  if (xdg != nullptr && xdg[0] == '/') {
    base = xdg;
  } else if (home != nullptr && home[0] == '/') {
    base = JoinNative(home, ".config");
  } else {
    passwd pw{};
    passwd* found = nullptr;
    char buffer[4096];
    // The strings found lie in `buffer`, so the path is copied into `base` before the buffer goes
    // out of scope.
    if (getpwuid_r(::getuid(), &pw, buffer, sizeof buffer, &found) != 0 || found == nullptr ||
        found->pw_dir == nullptr || found->pw_dir[0] != '/')
      return false;
    base = JoinNative(found->pw_dir, ".config");
  }
  std::string native = JoinNative(base, "Rosk64");
  if (!MakeFolders(native)) return false;
  folder = FilePath::FromNative(native);
  return true;
}

FilePath CurrentFolder() {
  char buffer[4096];
  // Also taken when the path does not fit the buffer.
  if (::getcwd(buffer, sizeof buffer) == nullptr) return FilePath::FromNative(".");
  return FilePath::FromNative(buffer);
}

FilePath TempFolder() {
  const char* tmp = std::getenv("TMPDIR");
  if (tmp != nullptr && tmp[0] == '/') return FilePath::FromNative(tmp);
  return FilePath::FromNative("/tmp");
}

// Finds a number but creates nothing. If a running copy holds RoskTmp.1 and RoskTmp.2 is an
// unlocked leftover, the result is 2. When nothing is free, kLast is returned unchecked.
int WorkFolderNumber(const FilePath& base) {
  constexpr int kLast = 99999;
  for (int n = 1; n < kLast; ++n) {
    std::string folder = JoinNative(base.Native(), "RoskTmp." + std::to_string(n));
    struct stat st {};
    if (::lstat(folder.c_str(), &st) != 0) return n;
    // Not a folder, or another user's: the temporary folder is shared between users.
    if (!S_ISDIR(st.st_mode) || st.st_uid != ::getuid()) continue;
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) continue;
    // The exclusive lock is refused while another descriptor has the shared lock of HoldFolder. It
    // is only a test: closing the descriptor gives it up.
    bool free = ::flock(fd, LOCK_EX | LOCK_NB) == 0;
    ::close(fd);
    if (free) return n;  // a leftover of a copy that ended is reused
  }
  return kLast;
}

// The shared lock marks the folder as in use for WorkFolderNumber in other copies. It disappears
// with the process, even after a crash. Failure is silent and leaves nothing held.
void HoldFolder(const FilePath& path) {
  ReleaseFolder();
  int fd = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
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

FileError WriteStandard(int stream, const void* data, std::size_t n) {
  if (stream != 1 && stream != 2) return FileError::kOther;
  int error = 0;
  if (WriteAll(stream, static_cast<const char*>(data), n, &error)) return FileError::kNone;
  // EBADF means that the process was started without this stream or has closed it.
  return error == EBADF ? FileError::kClosed : ErrorOf(error);
}


std::uint32_t WindowTextColour() { return 0x00000000; }
std::uint32_t WindowColour() { return 0x00ffffff; }

}  // namespace rosk::platform
