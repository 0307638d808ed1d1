// The few operating-system services the core needs. One implementation per
// platform (posix/, win/); nothing else in core/ includes system headers.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace rosk::platform {

// A file opened for reading while others may keep reading and writing it.
// Paths are CP932 text, like every text in the program.
class SharedReadFile {
 public:
  SharedReadFile() = default;
  ~SharedReadFile();
  SharedReadFile(const SharedReadFile&) = delete;
  SharedReadFile& operator=(const SharedReadFile&) = delete;

  bool Open(const char* path);  // existing files only
  bool IsOpen() const { return handle_ != kNoHandle; }
  bool Size(std::uint64_t& size) const;
  bool Seek(std::uint64_t offset);
  // Reads up to n bytes in one call; returns the count read, or -1.
  std::int64_t Read(void* buffer, std::size_t n);
  void Close();

 private:
  static constexpr std::intptr_t kNoHandle = -1;
  std::intptr_t handle_ = kNoHandle;
};

// Zero-filled memory for the large record stores, straight from the system
// (large pages where it can give them). nullptr when there is none.
void* AllocZeroedPages(std::size_t bytes);
void FreeZeroedPages(void* block, std::size_t bytes);

// Physical memory of the machine in bytes, or the address space the process
// is held to where that is less (0 when unknown).
std::uint64_t PhysicalMemoryBytes();

// Millisecond clock for stage timings (wraps like the system tick count).
std::uint32_t MilliClock();

// The 1 ms timer period a running stage holds. Begin returns 0 when held.
int BeginTimerPeriod();
void EndTimerPeriod();

// Whether standard output (1) or standard error (2) is a terminal.
bool IsTerminal(int stream);

// CP932 <-> UTF-8. Bytes that do not convert become U+FFFD / '?'; the
// result says whether everything converted.
bool Cp932ToUtf8(std::string_view cp932, std::string& utf8);
bool Utf8ToCp932(std::string_view utf8, std::string& cp932);

// A file created for writing, replacing any file of that name, not shared
// with other writers while open.
class OutputFile {
 public:
  OutputFile() = default;
  ~OutputFile();
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;

  bool Create(const char* path);
  bool IsOpen() const { return handle_ != kNoHandle; }
  // All n bytes or false.
  bool Write(const void* data, std::size_t n);
  // Ends the file at the current write position.
  bool EndHere();
  void Close();

 private:
  static constexpr std::intptr_t kNoHandle = -1;
  std::intptr_t handle_ = kNoHandle;
};

// An output written in full or not at all: the bytes go to a new file beside
// the named one, which Commit puts in its place; a failed or abandoned
// output leaves no file behind and an existing file as it was. A name that
// exists as a device or pipe (/dev/stdout, NUL) is written directly.
class ReplacingFile {
 public:
  ReplacingFile() = default;
  ~ReplacingFile() { Abandon(); }
  ReplacingFile(const ReplacingFile&) = delete;
  ReplacingFile& operator=(const ReplacingFile&) = delete;

  bool Create(const char* path);
  bool IsOpen() const { return handle_ != kNoHandle; }
  // All n bytes or false.
  bool Write(const void* data, std::size_t n);
  // Puts the file in place; false (and nothing replaced) when that fails.
  bool Commit();
  void Abandon();

 private:
  static constexpr std::intptr_t kNoHandle = -1;
  std::intptr_t handle_ = kNoHandle;
  std::string target_;  // native path
  std::string temp_;    // empty when written directly
};

// Writes the whole file or leaves the old one as it was: the bytes go to a
// temporary file beside it, which then replaces it.
bool WriteFileAtomically(const char* path, std::string_view bytes);

enum class PathKind { kNone, kFile, kFolder };
// What the exact name names. A symbolic link or junction counts as a file,
// so nothing walks through it.
PathKind QueryPath(const char* path);

// Whether two names reach one existing file (another spelling, a link);
// false when either does not exist.
bool SameFile(const char* a, const char* b);

// Creates an empty file when none exists; true when the file exists after.
bool EnsureFile(const char* path);
bool RemoveFile(const char* path);  // a file or a link
bool CreateFolder(const char* path);  // one level; false when it cannot be made
bool RemoveFolder(const char* path);  // an empty folder

struct FolderEntry {
  std::string name;  // CP932
  bool isFolder;     // a real folder, not a link to one
};
// The entries of a folder without "." and "..". False when it cannot be read.
bool ListFolder(const char* path, std::vector<FolderEntry>& entries);

// The separator of folder and file names in paths.
#ifdef _WIN32
inline constexpr char kPathSeparator = '\\';
#else
inline constexpr char kPathSeparator = '/';
#endif

// The per-user folder for settings (Windows: the roaming application data
// folder; elsewhere $XDG_CONFIG_HOME/Rosk64 or ~/.config/Rosk64), made when
// missing. False when there is none.
bool UserSettingsFolder(std::string& folder);
std::string CurrentFolder();
// The system's folder for temporary files.
std::string TempFolder();

// The number that names this copy's work folder "RoskTmp.n" under base: the
// lowest n from 1 whose folder no running copy holds (see HoldFolder) and
// that is not a file; elsewhere than on Windows, also not another user's.
int WorkFolderNumber(const char* base);
// Marks the folder as in use by this process until ReleaseFolder (POSIX: a
// shared lock on it; Windows: the named lock WorkFolderNumber took for it).
void HoldFolder(const char* path);
void ReleaseFolder();

// Default colours of lists (0x00BBGGRR): window text and window background.
std::uint32_t WindowTextColour();
std::uint32_t WindowColour();

}  // namespace rosk::platform
