// The few operating-system services the core needs. One implementation per
// platform (posix/, win/); nothing else in core/ includes system headers.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/file_path.h"

namespace rosk::platform {

// Why a file could not be opened, created or written.
enum class FileError {
  kNone,
  kNotFound,      // no such file, or no such folder on the way
  kDenied,        // the system refused access
  kIsFolder,
  kReadOnly,      // an output that exists and may not be written
  kNoWriter,      // a pipe nobody writes to
  kNoReader,      // a pipe nobody reads from
  kNameTooLong,
  kNotSeekable,   // a pipe or device where a file one can move in is needed
  kNoSpace,       // the device is full
  kTooLarge,      // the file may grow no further (a size limit)
  kClosed,        // a standard stream that is not open
  kOther,
};
// The reason as CP932 text for a message ("ファイルがありません").
const char* FileErrorText(FileError error);

// How long opening a pipe waits for the other end (a writer for an input,
// a reader for an output) before it fails, in milliseconds.
inline constexpr int kPipeWaitMs = 3000;

// A file opened for reading while others may keep reading and writing it.
// A pipe or device opens too, as a stream: it reads once, from its start to
// its end, and has no size.
class SharedReadFile {
 public:
  SharedReadFile() = default;
  ~SharedReadFile();
  SharedReadFile(const SharedReadFile&) = delete;
  SharedReadFile& operator=(const SharedReadFile&) = delete;

  bool Open(const FilePath& path);  // existing files only
  // The process's standard input, as a stream.
  bool OpenStandardInput();
  bool IsOpen() const { return handle_ != kNoHandle; }
  bool IsStream() const { return stream_; }
  // False for a stream.
  bool Size(std::uint64_t& size) const;
  // A stream moves only forward, by reading past the bytes in between.
  bool Seek(std::uint64_t offset);
  // Reads up to n bytes in one call; returns the count read, or -1.
  std::int64_t Read(void* buffer, std::size_t n);
  void Close();
  // Why the last Open failed, or why the last read failed.
  FileError Error() const { return error_; }

  enum class Whole { kRead, kTooLarge, kFailed };
  // The whole file, or a stream up to its end: at most `limit` bytes, taking
  // memory as the bytes arrive.
  Whole ReadWhole(std::string& bytes, std::uint64_t limit);

 private:
  static constexpr std::intptr_t kNoHandle = -1;
  std::intptr_t handle_ = kNoHandle;
  bool stream_ = false;
  std::uint64_t streamAt_ = 0;  // bytes a stream has given
  int pending_ = -1;            // a byte read ahead from a pipe, or -1
  FileError error_ = FileError::kNone;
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

  bool Create(const FilePath& path);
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
// output leaves no file behind and an existing file as it was, and so does
// an interrupt (Ctrl+C, a termination or hang-up signal), which removes the
// new file before the process ends. A name that exists as a device or pipe
// (/dev/stdout, NUL) is written directly. An existing file that may not be
// written is refused; a link is written through, its target replaced.
class ReplacingFile {
 public:
  ReplacingFile() = default;
  ~ReplacingFile() { Abandon(); }
  ReplacingFile(const ReplacingFile&) = delete;
  ReplacingFile& operator=(const ReplacingFile&) = delete;

  bool Create(const FilePath& path);
  bool IsOpen() const { return handle_ != kNoHandle; }
  // All n bytes or false.
  bool Write(const void* data, std::size_t n);
  // Puts the file in place; false (and nothing replaced) when that fails.
  bool Commit();
  void Abandon();
  // Why Create, Write or Commit failed.
  FileError Error() const { return error_; }

 private:
  static constexpr std::intptr_t kNoHandle = -1;
  std::intptr_t handle_ = kNoHandle;
  std::string target_;  // native path
  std::string temp_;    // empty when written directly
  int slot_ = -1;       // where an interrupt finds the new file
  FileError error_ = FileError::kNone;
};

// Removes the new files of every ReplacingFile not yet put in place: what an
// interrupt does before the process ends. For tests of that path.
void RemovePendingOutputs();

// Writes the whole file or leaves the old one as it was: the bytes go to a
// temporary file beside it, which then replaces it.
bool WriteFileAtomically(const FilePath& path, std::string_view bytes);

enum class PathKind { kNone, kFile, kFolder };
// What the exact name names. A symbolic link or junction counts as a file,
// so nothing walks through it.
PathKind QueryPath(const FilePath& path);

// Whether two names reach one existing file (another spelling, a link);
// false when either does not exist. Compares the file's identity: device and
// inode, on Windows the volume serial and the file index.
bool SameFile(const FilePath& a, const FilePath& b);

// Creates an empty file when none exists; true when the file exists after.
bool EnsureFile(const FilePath& path);
bool RemoveFile(const FilePath& path);  // a file or a link
bool CreateFolder(const FilePath& path);  // one level; false when it cannot be made
bool RemoveFolder(const FilePath& path);  // an empty folder

struct FolderEntry {
  std::string name;  // native
  bool isFolder;     // a real folder, not a link to one
};
// The entries of a folder without "." and "..". False when it cannot be read.
bool ListFolder(const FilePath& path, std::vector<FolderEntry>& entries);

// The separator of folder and file names in paths.
#ifdef _WIN32
inline constexpr char kPathSeparator = '\\';
#else
inline constexpr char kPathSeparator = '/';
#endif

// The per-user folder for settings (Windows: the roaming application data
// folder; elsewhere $XDG_CONFIG_HOME/Rosk64 or ~/.config/Rosk64), made when
// missing. False when there is none.
bool UserSettingsFolder(FilePath& folder);
FilePath CurrentFolder();
// The system's folder for temporary files.
FilePath TempFolder();

// The number that names this copy's work folder "RoskTmp.n" under base: the
// lowest n from 1 whose folder no running copy holds (see HoldFolder) and
// that is not a file; elsewhere than on Windows, also not another user's.
int WorkFolderNumber(const FilePath& base);
// Marks the folder as in use by this process until ReleaseFolder (POSIX: a
// shared lock on it; Windows: the named lock WorkFolderNumber took for it).
void HoldFolder(const FilePath& path);
void ReleaseFolder();

// Writes all n bytes to standard output (1) or standard error (2): kNone,
// or why it could not.
FileError WriteStandard(int stream, const void* data, std::size_t n);

#ifdef _WIN32
// The system's UTF-16 name, and a name from it.
std::wstring WideName(const FilePath& path);
FilePath PathFromWide(std::wstring_view wide);
#endif

// Default colours of lists (0x00BBGGRR): window text and window background.
std::uint32_t WindowTextColour();
std::uint32_t WindowColour();

}  // namespace rosk::platform
