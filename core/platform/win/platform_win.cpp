/*
 * Implements the platform layer on Win32. Paths are kept as WTF-8 and widened to UTF-16 for each
 * call, and names coming back take the opposite way. File handles are stored as integers in the
 * file classes, with failures translated into FileError values. ReplacingFile writes a temporary
 * file in the target's folder and moves it over the target on Commit; a table of pending slots
 * lets the console handler delete it if the process is ended first. Work folders are reserved by
 * named mutexes: WorkFolderNumber takes one, HoldFolder keeps it and ReleaseFolder gives it up.
 */
#include "platform/platform.h"

#include <windows.h>
#include <mmsystem.h>
#include <shlobj.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cwchar>

namespace rosk::platform {

namespace {

// Goes from one code page to the other by way of UTF-16. Returns true only if the input was valid
// and no character had to be replaced; `out` is filled either way.
bool Transcode(UINT from, UINT to, std::string_view in, std::string& out) {
  out.clear();
  // The conversion call treats a length of 0 as an error, so empty text is settled here.
  if (in.empty()) return true;
  // The strict pass only tests the input and measures it. If it fails, the text is measured again
  // with the lenient flags that the real conversion uses.
  int n = MultiByteToWideChar(from, MB_ERR_INVALID_CHARS, in.data(), static_cast<int>(in.size()), nullptr, 0);
  bool clean = n > 0;
  if (!clean) n = MultiByteToWideChar(from, 0, in.data(), static_cast<int>(in.size()), nullptr, 0);
  std::wstring w(static_cast<std::size_t>(n), L'\0');
  MultiByteToWideChar(from, 0, in.data(), static_cast<int>(in.size()), w.data(), n);
  BOOL lossy = FALSE;
  // The API rejects a used-default argument when the target is UTF-8, so it is passed only for
  // other code pages.
  BOOL* lossyArg = to == CP_UTF8 ? nullptr : &lossy;
  // The first call only returns the length needed; the second fills the string.
  int m = WideCharToMultiByte(to, 0, w.data(), n, nullptr, 0, nullptr, lossyArg);
  out.resize(static_cast<std::size_t>(m));
  WideCharToMultiByte(to, 0, w.data(), n, out.data(), m, nullptr, lossyArg);
  return clean && !lossy;
}

// ERROR_BROKEN_PIPE means a lost reader here, which suits writing; Read handles that code itself
// before asking.
FileError ErrorOf(DWORD error) {
  switch (error) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_DRIVE:
    case ERROR_BAD_NETPATH:
      return FileError::kNotFound;
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
      return FileError::kDenied;
    case ERROR_WRITE_PROTECT:
      return FileError::kReadOnly;
    case ERROR_FILENAME_EXCED_RANGE:
      return FileError::kNameTooLong;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
      return FileError::kNoSpace;
    case ERROR_FILE_TOO_LARGE:
      return FileError::kTooLarge;
    case ERROR_INVALID_HANDLE:
      return FileError::kClosed;
    case ERROR_BROKEN_PIPE:
    case ERROR_NO_DATA:
      return FileError::kNoReader;
    default:
      return FileError::kOther;
  }
}

// WTF-8: UTF-8 that also carries an unpaired surrogate, so every UTF-16 name
// survives the trip.
std::string WideToWtf8(std::wstring_view wide) {
  std::string out;
  // One unit needs at most three bytes, and a surrogate pair makes four out of two units, so the
  // string does not have to grow.
  out.reserve(wide.size() * 3);
  for (std::size_t i = 0; i < wide.size(); ++i) {
    std::uint32_t c = static_cast<std::uint16_t>(wide[i]);
    if (c >= 0xD800 && c <= 0xDBFF && i + 1 < wide.size()) {
      const std::uint32_t low = static_cast<std::uint16_t>(wide[i + 1]);
      if (low >= 0xDC00 && low <= 0xDFFF) {
        // The units D83D DE00 give 0x10000 + 0xF400 + 0x200 = 0x1F600, written below as F0 9F 98
        // 80.
        c = 0x10000 + ((c - 0xD800) << 10) + (low - 0xDC00);
        ++i;
      }
    }
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else if (c < 0x800) {
      out += static_cast<char>(0xC0 | (c >> 6));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
      // An unpaired surrogate comes through here as well: D800 becomes ED A0 80, which Wtf8ToWide
      // turns back into D800.
      out += static_cast<char>(0xE0 | (c >> 12));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
      out += static_cast<char>(0xF0 | (c >> 18));
      out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return out;
}

std::wstring Wtf8ToWide(std::string_view s) {
  std::wstring out;
  out.reserve(s.size());
  for (std::size_t i = 0; i < s.size();) {
    const auto b = static_cast<unsigned char>(s[i]);
    // The lead byte's top bits tell the length; 0 marks a byte that cannot start a character, such
    // as a stray continuation byte.
    const std::size_t n = b < 0x80 ? 1 : (b >> 5) == 0x6 ? 2 : (b >> 4) == 0xE ? 3 : (b >> 3) == 0x1E ? 4 : 0;
    bool whole = n != 0 && i + n <= s.size();
    for (std::size_t k = 1; whole && k < n; ++k) whole = (static_cast<unsigned char>(s[i + k]) & 0xC0) == 0x80;
    // Only the one bad byte is replaced, and decoding resumes at the next, so a broken sequence
    // does not swallow the valid text after it.
    if (!whole) {
      out += L'\xFFFD';
      ++i;
      continue;
    }
    std::uint32_t c = n == 1 ? b : n == 2 ? b & 0x1Fu : n == 3 ? b & 0x0Fu : b & 0x07u;
    // Each continuation byte adds six bits: E3 81 82 gives 3, then 0xC1, then 0x3042.
    for (std::size_t k = 1; k < n; ++k) c = c << 6 | (static_cast<unsigned char>(s[i + k]) & 0x3Fu);
    if (c >= 0x10000) {
      // Splits a code point into a surrogate pair: 0x1F600 less 0x10000 is 0xF600, giving D83D and
      // DE00.
      c -= 0x10000;
      out += static_cast<wchar_t>(0xD800 + (c >> 10));
      out += static_cast<wchar_t>(0xDC00 + (c & 0x3FF));
    } else {
      out += static_cast<wchar_t>(c);
    }
    i += n;
  }
  return out;
}

std::wstring Widen(const FilePath& path) { return Wtf8ToWide(path.Native()); }

}  // namespace

std::wstring WideName(const FilePath& path) { return Widen(path); }
FilePath PathFromWide(std::wstring_view wide) { return FilePath::FromNative(WideToWtf8(wide)); }

SharedReadFile::~SharedReadFile() { Close(); }

bool SharedReadFile::Open(const FilePath& path) {
  Close();
  // Others may go on reading and writing the file, but without FILE_SHARE_DELETE they cannot
  // delete or rename it while it is open here.
  HANDLE h = CreateFileW(Widen(path).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                         OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE) {
    const DWORD attributes = GetFileAttributesW(Widen(path).c_str());
    error_ = attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0
                 ? FileError::kIsFolder
                 : ErrorOf(GetLastError());
    return false;
  }
  handle_ = reinterpret_cast<std::intptr_t>(h);
  // Pipes and consoles are not disk files; they have no size and can only be read forward.
  stream_ = GetFileType(h) != FILE_TYPE_DISK;
  return true;
}

bool SharedReadFile::OpenStandardInput() {
  Close();
  HANDLE copy = nullptr;
  // Null when the process has no standard input, as is common for a windowed program.
  HANDLE in = GetStdHandle(STD_INPUT_HANDLE);
  if (in == nullptr || in == INVALID_HANDLE_VALUE ||
      !DuplicateHandle(GetCurrentProcess(), in, GetCurrentProcess(), &copy, 0, FALSE, DUPLICATE_SAME_ACCESS)) {
    error_ = FileError::kClosed;
    return false;
  }
  // The object owns a duplicate, so Close leaves the process's own input handle open.
  handle_ = reinterpret_cast<std::intptr_t>(copy);
  stream_ = true;
  return true;
}

bool SharedReadFile::Size(std::uint64_t& size) const {
  LARGE_INTEGER li{};
  if (handle_ == kNoHandle || stream_ || !GetFileSizeEx(reinterpret_cast<HANDLE>(handle_), &li)) return false;
  size = static_cast<std::uint64_t>(li.QuadPart);
  return true;
}

bool SharedReadFile::Seek(std::uint64_t offset) {
  if (handle_ == kNoHandle) return false;
  if (stream_) {
    if (offset < streamAt_) {
      error_ = FileError::kNotSeekable;
      return false;
    }
    char skip[4096];
    while (streamAt_ < offset) {
      // The last piece is only as long as the rest of the way, so the position lands exactly on
      // the offset.
      const std::size_t n = static_cast<std::size_t>(std::min<std::uint64_t>(sizeof skip, offset - streamAt_));
      if (Read(skip, n) <= 0) return false;
    }
    return true;
  }
  LARGE_INTEGER li{};
  li.QuadPart = static_cast<LONGLONG>(offset);
  return SetFilePointerEx(reinterpret_cast<HANDLE>(handle_), li, nullptr, FILE_BEGIN) != 0;
}

// Keeps reading until n bytes are there or the data ends. ReadWhole takes a short count as the
// end, so one must not be returned earlier.
std::int64_t SharedReadFile::Read(void* buffer, std::size_t n) {
  if (handle_ == kNoHandle) return -1;
  auto* out = static_cast<char*>(buffer);
  std::size_t done = 0;
  while (done < n) {
    // ReadFile counts in 32 bits, so a request is split into pieces of at most 1 GiB; 2.5 GiB
    // takes three calls or more.
    DWORD chunk = static_cast<DWORD>(n - done > 0x40000000u ? 0x40000000u : n - done);
    DWORD got = 0;
    if (!ReadFile(reinterpret_cast<HANDLE>(handle_), out + done, chunk, &got, nullptr)) {
      const DWORD error = GetLastError();
      if (error == ERROR_BROKEN_PIPE) break;  // the writer closed its end: the end of the stream
      error_ = ErrorOf(error);
      return -1;
    }
    if (got == 0) break;
    done += got;
  }
  streamAt_ += done;
  return static_cast<std::int64_t>(done);
}

// Resets the error and the stream position too, so Open and OpenStandardInput start from a fresh
// state.
void SharedReadFile::Close() {
  if (handle_ != kNoHandle) CloseHandle(reinterpret_cast<HANDLE>(handle_));
  handle_ = kNoHandle;
  stream_ = false;
  streamAt_ = 0;
  pending_ = -1;
  error_ = FileError::kNone;
}

SharedReadFile::Whole SharedReadFile::ReadWhole(std::string& bytes, std::uint64_t limit) {
  bytes.clear();
  if (handle_ == kNoHandle) return Whole::kFailed;
  std::uint64_t size = 0;
  if (!stream_) {
    if (!Size(size)) return Whole::kFailed;
    if (size > limit) return Whole::kTooLarge;
  }
  // A file is asked for one byte more than its size, so the first round normally comes back short
  // and ends the loop. A stream starts with 64 KiB.
  std::size_t step = stream_ ? std::size_t{64} << 10 : static_cast<std::size_t>(size) + 1;
  for (;;) {
    const std::size_t at = bytes.size();
    // Up to one byte past the limit is read. A stream with a limit of 100000 is asked for 65536
    // and then 34465 bytes; if both arrive, 100001 exceeds the limit and the result is kTooLarge.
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
    if (static_cast<std::size_t>(got) < want) return Whole::kRead;
    // Pieces double from 64 KiB to 16 MiB, so a long stream needs few rounds while a short one
    // costs little memory.
    if (stream_ && step < (std::size_t{16} << 20)) step *= 2;
  }
}

void* AllocZeroedPages(std::size_t bytes) {
  // Freshly committed pages are zero-filled by the system, which also rounds the size up to whole
  // pages.
  return VirtualAlloc(nullptr, bytes, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE);
}

void FreeZeroedPages(void* block, std::size_t /*bytes*/) {
  // MEM_RELEASE frees the entire reservation and demands a size of 0, which is why `bytes` goes
  // unused.
  if (block != nullptr) VirtualFree(block, 0, MEM_RELEASE);
}

std::uint64_t PhysicalMemoryBytes() {
  MEMORYSTATUSEX status{};
  // The call fails unless the structure's size is filled in first.
  status.dwLength = sizeof status;
  return GlobalMemoryStatusEx(&status) ? status.ullTotalPhys : 0;
}

// Wraps to 0 after about 49.7 days; compare two readings by unsigned 32-bit subtraction.
std::uint32_t MilliClock() { return timeGetTime(); }

// Asks for a timer step of 1 ms; 0 means success. Each successful call needs a matching
// EndTimerPeriod with the same value.
int BeginTimerPeriod() { return static_cast<int>(timeBeginPeriod(1)); }
void EndTimerPeriod() { timeEndPeriod(1); }

bool IsTerminal(int stream) {
  if (stream != 1 && stream != 2) return false;
  DWORD mode = 0;
  // GetConsoleMode succeeds only for a console handle, so output redirected to a file or pipe
  // gives false.
  return GetConsoleMode(GetStdHandle(stream == 1 ? STD_OUTPUT_HANDLE : STD_ERROR_HANDLE), &mode) != 0;
}

bool Cp932ToUtf8(std::string_view cp932, std::string& utf8) { return Transcode(932, CP_UTF8, cp932, utf8); }
bool Utf8ToCp932(std::string_view utf8, std::string& cp932) { return Transcode(CP_UTF8, 932, utf8, cp932); }

namespace {
// All n bytes, in pieces a single WriteFile takes; false on the first failure.
bool WriteWhole(HANDLE h, const void* data, std::size_t n, DWORD* error = nullptr) {
  auto* in = static_cast<const char*>(data);
  while (n > 0) {
    DWORD chunk = static_cast<DWORD>(n > 0x40000000u ? 0x40000000u : n);
    DWORD put = 0;
    // A write that succeeds without taking any bytes counts as a failure; otherwise the loop might
    // not end.
    if (!WriteFile(h, in, chunk, &put, nullptr) || put == 0) {
      if (error != nullptr) *error = GetLastError();
      return false;
    }
    in += put;
    n -= put;
  }
  return true;
}

// The new files of the outputs being written, where the console's Ctrl+C
// and Ctrl+Break handler finds them: a slot is free (0), being filled (1) or
// holds a name (2).
constexpr int kPendingSlots = 16;
struct PendingSlot {
  std::atomic<int> state{0};
  // As large as the name buffer in ReplacingFile::Create. A fixed array lets the handler read it
  // without any allocation.
  wchar_t path[MAX_PATH + 16];
};
PendingSlot g_pending[kPendingSlots];
std::atomic<bool> g_handlerSet{false};

void RemovePendingFiles() {
  // The files are open with delete sharing: they go when the process ends.
  for (PendingSlot& slot : g_pending)
    if (slot.state.load(std::memory_order_acquire) == 2) DeleteFileW(slot.path);
}

BOOL WINAPI OnConsoleEvent(DWORD event) {
  // The system runs this handler on a thread of its own while the writer may still be busy, hence
  // the atomic slot states.
  if (event == CTRL_C_EVENT || event == CTRL_BREAK_EVENT || event == CTRL_CLOSE_EVENT ||
      event == CTRL_LOGOFF_EVENT || event == CTRL_SHUTDOWN_EVENT)
    RemovePendingFiles();
  return FALSE;  // and the process ends as it would have
}

// Returns a slot index, or -1 when the name is too long or no slot is free; the output then goes
// on without removal on interrupt. The handler is registered once, by the first caller.
int HoldPending(const std::wstring& path) {
  if (path.size() >= MAX_PATH + 16) return -1;
  if (!g_handlerSet.exchange(true)) SetConsoleCtrlHandler(OnConsoleEvent, TRUE);
  for (int i = 0; i < kPendingSlots; ++i) {
    int expected = 0;
    if (!g_pending[i].state.compare_exchange_strong(expected, 1)) continue;
    std::wmemcpy(g_pending[i].path, path.c_str(), path.size() + 1);
    // Published only after the whole name is copied; the release order keeps the handler from
    // seeing 2 with half a name.
    g_pending[i].state.store(2, std::memory_order_release);
    return i;
  }
  return -1;
}

void ReleasePending(int& slot) {
  // The slot may be reused by another output from here on, so the caller's index is dropped as
  // well.
  if (slot >= 0) g_pending[slot].state.store(0, std::memory_order_release);
  slot = -1;
}

// temp_ holds the temporary file's UTF-16 name as bytes.
std::wstring TempName(const std::string& bytes) {
  return std::wstring(reinterpret_cast<const wchar_t*>(bytes.data()), bytes.size() / sizeof(wchar_t));
}

}  // namespace

OutputFile::~OutputFile() { Close(); }

bool OutputFile::Create(const FilePath& path) {
  Close();
  // The share mode of 0 keeps everyone else from opening the file until it is closed, and
  // CREATE_ALWAYS empties an existing one at once.
  HANDLE h = CreateFileW(Widen(path).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE) return false;
  handle_ = reinterpret_cast<std::intptr_t>(h);
  return true;
}

bool OutputFile::Write(const void* data, std::size_t n) {
  if (handle_ == kNoHandle) return false;
  return WriteWhole(reinterpret_cast<HANDLE>(handle_), data, n);
}

bool OutputFile::EndHere() {
  if (handle_ == kNoHandle) return false;
  if (GetFileType(reinterpret_cast<HANDLE>(handle_)) != FILE_TYPE_DISK) return true;
  // Cuts the file at the current position, dropping older contents beyond it.
  return SetEndOfFile(reinterpret_cast<HANDLE>(handle_)) != 0;
}

void OutputFile::Close() {
  if (handle_ != kNoHandle) CloseHandle(reinterpret_cast<HANDLE>(handle_));
  handle_ = kNoHandle;
}

// Ends in one of two states: a device opened directly with temp_ empty, or a temporary file beside
// the target with its name in temp_. Anything left from an earlier use is abandoned first.
bool ReplacingFile::Create(const FilePath& path) {
  Abandon();
  error_ = FileError::kNone;
  if (path.Empty()) {
    error_ = FileError::kNotFound;
    return false;
  }
  target_ = path.Native();
  std::wstring target = Widen(path);
  // A folder cannot be written to, and would only fail at the rename.
  const DWORD attributes = GetFileAttributesW(target.c_str());
  if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
    error_ = FileError::kIsFolder;
    return false;
  }
  // A device (NUL, CON, a pipe) has nothing to keep: written directly.
  HANDLE probe = CreateFileW(target.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                             OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (probe != INVALID_HANDLE_VALUE) {
    // The probe asks for no access rights, which is enough to learn the type without reading or
    // writing anything.
    const bool device = GetFileType(probe) != FILE_TYPE_DISK;
    CloseHandle(probe);
    if (device) {
      HANDLE h = CreateFileW(target.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                             FILE_ATTRIBUTE_NORMAL, nullptr);
      if (h == INVALID_HANDLE_VALUE) {
        error_ = ErrorOf(GetLastError());
        return false;
      }
      handle_ = reinterpret_cast<std::intptr_t>(h);
      return true;
    }
  }
  // A read-only file stays as it is.
  if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY) != 0) {
    error_ = FileError::kReadOnly;
    return false;
  }
  std::wstring folder = L".";
  std::size_t cut = target.find_last_of(L"\\/");
  // The separator is kept, so "C:\x.txt" gives the root "C:\" and not "C:", which would mean the
  // current folder of that drive.
  if (cut != std::wstring::npos) folder = target.substr(0, cut + 1);
  wchar_t temp[MAX_PATH + 16];
  // With 0 as its number the call picks an unused name and also creates the empty file. Being in
  // the target's folder, it can later be moved without copying.
  if (GetTempFileNameW(folder.c_str(), L"rsk", 0, temp) == 0) {
    // Saved first, because the attribute query below can replace the last error.
    const DWORD error = GetLastError();
    const DWORD folderAttributes = GetFileAttributesW(folder.c_str());
    error_ = folderAttributes == INVALID_FILE_ATTRIBUTES || (folderAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0
                 ? FileError::kNotFound
                 : ErrorOf(error);
    return false;
  }
  // Recorded before the file is opened, since it already exists on disk and Abandon needs the name
  // to delete it.
  temp_.assign(reinterpret_cast<const char*>(temp), std::wcslen(temp) * sizeof(wchar_t));
  // Delete sharing: an interrupt can remove it while it is open.
  HANDLE h = CreateFileW(temp, GENERIC_WRITE, FILE_SHARE_DELETE, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE) {
    error_ = ErrorOf(GetLastError());
    Abandon();
    return false;
  }
  slot_ = HoldPending(temp);
  handle_ = reinterpret_cast<std::intptr_t>(h);
  return true;
}

bool ReplacingFile::Write(const void* data, std::size_t n) {
  if (handle_ == kNoHandle) return false;
  DWORD error = 0;
  if (WriteWhole(reinterpret_cast<HANDLE>(handle_), data, n, &error)) return true;
  error_ = ErrorOf(error);
  return false;
}

bool ReplacingFile::Commit() {
  if (handle_ == kNoHandle) return false;
  HANDLE h = reinterpret_cast<HANDLE>(handle_);
  handle_ = kNoHandle;
  // Without a temporary file the data has already gone to the device, so closing is all that
  // remains.
  if (temp_.empty()) return CloseHandle(h) != 0;
  // The contents are flushed before the move, so that the target's name does not come to stand for
  // data still in the cache.
  bool ok = FlushFileBuffers(h) != 0;
  // CloseHandle stands first so that it runs even when the flush failed.
  ok = CloseHandle(h) && ok;
  if (ok && MoveFileExW(TempName(temp_).c_str(), Wtf8ToWide(target_).c_str(),
                        MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    // The temporary name no longer exists after the move; clearing it and the slot keeps later
    // cleanup away from it.
    temp_.clear();
    ReleasePending(slot_);
    return true;
  }
  error_ = ErrorOf(GetLastError());
  Abandon();
  return false;
}

// The handle is closed before the deletion, so the file goes at once and not when its last handle
// closes. Calling this with nothing open does no harm.
void ReplacingFile::Abandon() {
  if (handle_ != kNoHandle) CloseHandle(reinterpret_cast<HANDLE>(handle_));
  handle_ = kNoHandle;
  if (!temp_.empty()) DeleteFileW(TempName(temp_).c_str());
  temp_.clear();
  ReleasePending(slot_);
}

void RemovePendingOutputs() { RemovePendingFiles(); }

bool WriteFileAtomically(const FilePath& path, std::string_view bytes) {
  ReplacingFile file;
  return file.Create(path) && file.Write(bytes.data(), bytes.size()) && file.Commit();
}

// A junction or a link to a folder counts as a file, so a caller that walks folders does not enter
// its target.
PathKind QueryPath(const FilePath& path) {
  DWORD attributes = GetFileAttributesW(Widen(path).c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) return PathKind::kNone;
  if ((attributes & FILE_ATTRIBUTE_DIRECTORY) != 0 && (attributes & FILE_ATTRIBUTE_REPARSE_POINT) == 0)
    return PathKind::kFolder;
  return PathKind::kFile;
}

bool EnsureFile(const FilePath& path) {
  // OPEN_ALWAYS creates an empty file if there is none and opens an existing one without changing
  // it.
  HANDLE h = CreateFileW(Widen(path).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                         nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE) return false;
  CloseHandle(h);
  return true;
}

namespace {

// The volume and index of a file, which every name of it shares.
bool FileIdentity(const FilePath& path, BY_HANDLE_FILE_INFORMATION& info) {
  // No access rights are needed to read the identity, and FILE_FLAG_BACKUP_SEMANTICS is what
  // allows a folder to be opened.
  HANDLE h = CreateFileW(Widen(path).c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                         OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (h == INVALID_HANDLE_VALUE) return false;
  const bool ok = GetFileInformationByHandle(h, &info) != 0;
  CloseHandle(h);
  return ok;
}

}  // namespace

bool SameFile(const FilePath& a, const FilePath& b) {
  BY_HANDLE_FILE_INFORMATION ia{};
  BY_HANDLE_FILE_INFORMATION ib{};
  if (a.Empty() || b.Empty() || !FileIdentity(a, ia) || !FileIdentity(b, ib)) return false;
  // The index is unique only within a volume, so the volume's serial number has to match as well.
  return ia.dwVolumeSerialNumber == ib.dwVolumeSerialNumber && ia.nFileIndexHigh == ib.nFileIndexHigh &&
         ia.nFileIndexLow == ib.nFileIndexLow;
}

bool RemoveFile(const FilePath& path) {
  std::wstring wide = Widen(path);
  DWORD attributes = GetFileAttributesW(wide.c_str());
  // A junction or a link to a folder goes with the folder call; its target stays.
  if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0)
    return RemoveDirectoryW(wide.c_str()) != 0;
  return DeleteFileW(wide.c_str()) != 0;
}

bool CreateFolder(const FilePath& path) { return CreateDirectoryW(Widen(path).c_str(), nullptr) != 0; }
bool RemoveFolder(const FilePath& path) { return RemoveDirectoryW(Widen(path).c_str()) != 0; }

bool ListFolder(const FilePath& path, std::vector<FolderEntry>& entries) {
  entries.clear();
  std::wstring pattern = Widen(path);
  // "C:\x" becomes "C:\x\*", and a path already ending in a separator gets no second one. An empty
  // path gives "*", the current folder.
  if (!pattern.empty() && pattern.back() != L'\\' && pattern.back() != L'/') pattern += L'\\';
  pattern += L'*';
  WIN32_FIND_DATAW found{};
  HANDLE h = FindFirstFileW(pattern.c_str(), &found);
  if (h == INVALID_HANDLE_VALUE) return false;
  do {
    std::wstring_view name = found.cFileName;
    // In a do-while loop, continue goes on to the condition, so FindNextFileW still moves to the
    // next entry.
    if (name == L"." || name == L"..") continue;
    bool folder = (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0 &&
                  (found.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) == 0;
    // The name views the find buffer, which the next call overwrites, so it is converted to a
    // string of its own here.
    entries.push_back({WideToWtf8(name), folder});
  } while (FindNextFileW(h, &found));
  FindClose(h);
  return true;
}

bool UserSettingsFolder(FilePath& folder) {
  wchar_t buffer[MAX_PATH];
  // The call expects a buffer of at least MAX_PATH characters; the flag creates the folder if it
  // is missing.
  if (FAILED(SHGetFolderPathW(nullptr, CSIDL_APPDATA | CSIDL_FLAG_CREATE, nullptr, SHGFP_TYPE_CURRENT, buffer)))
    return false;
  folder = PathFromWide(buffer);
  return !folder.Empty();
}

FilePath CurrentFolder() {
  wchar_t buffer[MAX_PATH];
  DWORD n = GetCurrentDirectoryW(MAX_PATH, buffer);
  // On success n excludes the terminating zero. When the buffer is too small, n is the size
  // needed, and the buffer holds no usable path.
  if (n == 0 || n >= MAX_PATH) return FilePath::FromNative(".");
  return PathFromWide(std::wstring_view(buffer, n));
}

FilePath TempFolder() {
  wchar_t buffer[MAX_PATH + 1];
  DWORD n = GetTempPathW(MAX_PATH + 1, buffer);
  if (n == 0 || n > MAX_PATH) return FilePath::FromNative(".");
  return PathFromWide(std::wstring_view(buffer, n));
}

namespace {

// This copy's work folder number is held by a named lock for the life of the
// process: WorkFolderNumber takes it, HoldFolder keeps it.
HANDLE g_takenLock = nullptr;
// Separate from g_takenLock, so a lock taken for the next folder can exist while the current one
// is still held.
HANDLE g_heldLock = nullptr;

// One name per folder, however its path is spelt.
std::wstring FolderLockName(const FilePath& folder) {
  std::wstring wide = Widen(folder);
  wchar_t full[MAX_PATH * 2];
  // Makes a relative path absolute. If that fails or does not fit, the path is hashed as it was
  // given.
  const DWORD n = GetFullPathNameW(wide.c_str(), MAX_PATH * 2, full, nullptr);
  if (n > 0 && n < MAX_PATH * 2) wide.assign(full, n);
  // Windows normally ignores case in paths, so "c:\temp" and "C:\TEMP" must lead to the same lock.
  CharUpperBuffW(wide.data(), static_cast<DWORD>(wide.size()));
  std::uint64_t hash = 14695981039346656037ULL;  // FNV-1a
  for (wchar_t c : wide) {
    // Mixes in a whole UTF-16 unit per step, not a byte. Running copies find each other by this
    // name, so they must all compute it alike.
    hash ^= static_cast<std::uint16_t>(c);
    hash *= 1099511628211ULL;
  }
  wchar_t name[64];
  // A path cannot serve as the name itself, since backslashes are not allowed after the prefix.
  // The result has 40 characters and fits the 64.
  swprintf(name, 64, L"Local\\Rosk64.WorkFolder.%016llx", static_cast<unsigned long long>(hash));
  return name;
}

// The folder's lock, or null when another running copy holds it.
HANDLE TakeFolderLock(const FilePath& folder) {
  // The mutex is not owned by any thread; its mere existence is the lock. The system closes the
  // handle when the process ends, so a crash leaves no stale lock.
  HANDLE lock = CreateMutexW(nullptr, FALSE, FolderLockName(folder).c_str());
  // A valid handle comes back even when the mutex existed, so it has to be closed or it would keep
  // the other copy's lock alive.
  if (lock != nullptr && GetLastError() == ERROR_ALREADY_EXISTS) {
    CloseHandle(lock);
    return nullptr;
  }
  return lock;
}

void CloseLock(HANDLE& lock) {
  if (lock != nullptr) CloseHandle(lock);
  lock = nullptr;
}

}  // namespace

int WorkFolderNumber(const FilePath& base) {
  // Gives up the lock of an earlier call that no HoldFolder took over, so its number can be chosen
  // again.
  CloseLock(g_takenLock);
  constexpr int kLast = 99999;
  for (int n = 1; n < kLast; ++n) {
    const FilePath folder = base.Join("RoskTmp." + std::to_string(n));
    if (QueryPath(folder) == PathKind::kFile) continue;  // cannot become the folder
    // If another copy has locked RoskTmp.1 and nobody RoskTmp.2, the result is 2, with the lock
    // already taken. The folder itself need not exist yet.
    if (HANDLE lock = TakeFolderLock(folder)) {
      g_takenLock = lock;
      return n;
    }
  }
  // Reached when no number could be locked; g_takenLock is then null.
  return kLast;
}

void HoldFolder(const FilePath& path) {
  ReleaseFolder();
  // Reuses the lock from WorkFolderNumber, for asking again would find this process's own mutex
  // and report it as taken. The path is not compared, so it must be the folder that number was
  // meant for.
  g_heldLock = g_takenLock != nullptr ? g_takenLock : TakeFolderLock(path);
  // Ownership has moved to g_heldLock; leaving the handle here too would let the next
  // WorkFolderNumber close it.
  g_takenLock = nullptr;
}

void ReleaseFolder() { CloseLock(g_heldLock); }

FileError WriteStandard(int stream, const void* data, std::size_t n) {
  if (stream != 1 && stream != 2) return FileError::kOther;
  HANDLE h = GetStdHandle(stream == 1 ? STD_OUTPUT_HANDLE : STD_ERROR_HANDLE);
  // A process without a console or redirection may have no such handle, which is reported as a
  // closed stream.
  if (h == nullptr || h == INVALID_HANDLE_VALUE) return FileError::kClosed;
  DWORD error = 0;
  return WriteWhole(h, data, n, &error) ? FileError::kNone : ErrorOf(error);
}

// Follows the user's colour settings, so the value can change while the program runs. Red is in
// the lowest byte.
std::uint32_t WindowTextColour() { return GetSysColor(COLOR_WINDOWTEXT); }
std::uint32_t WindowColour() { return GetSysColor(COLOR_WINDOW); }

}  // namespace rosk::platform
