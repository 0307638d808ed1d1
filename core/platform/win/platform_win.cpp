#include "platform/platform.h"

#include <windows.h>
#include <mmsystem.h>
#include <shlobj.h>

#include <cstdint>
#include <cwchar>

namespace rosk::platform {

namespace {

std::wstring Widen(std::string_view cp932) {
  if (cp932.empty()) return {};
  int n = MultiByteToWideChar(932, 0, cp932.data(), static_cast<int>(cp932.size()), nullptr, 0);
  std::wstring w(static_cast<std::size_t>(n), L'\0');
  MultiByteToWideChar(932, 0, cp932.data(), static_cast<int>(cp932.size()), w.data(), n);
  return w;
}

std::string Narrow(std::wstring_view wide) {
  if (wide.empty()) return {};
  int n = WideCharToMultiByte(932, 0, wide.data(), static_cast<int>(wide.size()), nullptr, 0, nullptr, nullptr);
  std::string s(static_cast<std::size_t>(n), '\0');
  WideCharToMultiByte(932, 0, wide.data(), static_cast<int>(wide.size()), s.data(), n, nullptr, nullptr);
  return s;
}

bool Transcode(UINT from, UINT to, std::string_view in, std::string& out) {
  out.clear();
  if (in.empty()) return true;
  int n = MultiByteToWideChar(from, MB_ERR_INVALID_CHARS, in.data(), static_cast<int>(in.size()), nullptr, 0);
  bool clean = n > 0;
  if (!clean) n = MultiByteToWideChar(from, 0, in.data(), static_cast<int>(in.size()), nullptr, 0);
  std::wstring w(static_cast<std::size_t>(n), L'\0');
  MultiByteToWideChar(from, 0, in.data(), static_cast<int>(in.size()), w.data(), n);
  BOOL lossy = FALSE;
  BOOL* lossyArg = to == CP_UTF8 ? nullptr : &lossy;
  int m = WideCharToMultiByte(to, 0, w.data(), n, nullptr, 0, nullptr, lossyArg);
  out.resize(static_cast<std::size_t>(m));
  WideCharToMultiByte(to, 0, w.data(), n, out.data(), m, nullptr, lossyArg);
  return clean && !lossy;
}

}  // namespace

SharedReadFile::~SharedReadFile() { Close(); }

bool SharedReadFile::Open(const char* path) {
  Close();
  HANDLE h = CreateFileW(Widen(path).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                         OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE) return false;
  handle_ = reinterpret_cast<std::intptr_t>(h);
  return true;
}

bool SharedReadFile::Size(std::uint64_t& size) const {
  LARGE_INTEGER li{};
  if (handle_ == kNoHandle || !GetFileSizeEx(reinterpret_cast<HANDLE>(handle_), &li)) return false;
  size = static_cast<std::uint64_t>(li.QuadPart);
  return true;
}

bool SharedReadFile::Seek(std::uint64_t offset) {
  if (handle_ == kNoHandle) return false;
  LARGE_INTEGER li{};
  li.QuadPart = static_cast<LONGLONG>(offset);
  return SetFilePointerEx(reinterpret_cast<HANDLE>(handle_), li, nullptr, FILE_BEGIN) != 0;
}

std::int64_t SharedReadFile::Read(void* buffer, std::size_t n) {
  if (handle_ == kNoHandle) return -1;
  auto* out = static_cast<char*>(buffer);
  std::size_t done = 0;
  while (done < n) {
    DWORD chunk = static_cast<DWORD>(n - done > 0x40000000u ? 0x40000000u : n - done);
    DWORD got = 0;
    if (!ReadFile(reinterpret_cast<HANDLE>(handle_), out + done, chunk, &got, nullptr)) return -1;
    if (got == 0) break;
    done += got;
  }
  return static_cast<std::int64_t>(done);
}

void SharedReadFile::Close() {
  if (handle_ != kNoHandle) CloseHandle(reinterpret_cast<HANDLE>(handle_));
  handle_ = kNoHandle;
}

void* AllocZeroedPages(std::size_t bytes) {
  return VirtualAlloc(nullptr, bytes, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE);
}

void FreeZeroedPages(void* block, std::size_t /*bytes*/) {
  if (block != nullptr) VirtualFree(block, 0, MEM_RELEASE);
}

std::uint64_t PhysicalMemoryBytes() {
  MEMORYSTATUSEX status{};
  status.dwLength = sizeof status;
  return GlobalMemoryStatusEx(&status) ? status.ullTotalPhys : 0;
}

std::uint32_t MilliClock() { return timeGetTime(); }

int BeginTimerPeriod() { return static_cast<int>(timeBeginPeriod(1)); }
void EndTimerPeriod() { timeEndPeriod(1); }

bool IsTerminal(int stream) {
  if (stream != 1 && stream != 2) return false;
  DWORD mode = 0;
  return GetConsoleMode(GetStdHandle(stream == 1 ? STD_OUTPUT_HANDLE : STD_ERROR_HANDLE), &mode) != 0;
}

bool Cp932ToUtf8(std::string_view cp932, std::string& utf8) { return Transcode(932, CP_UTF8, cp932, utf8); }
bool Utf8ToCp932(std::string_view utf8, std::string& cp932) { return Transcode(CP_UTF8, 932, utf8, cp932); }

namespace {
// All n bytes, in pieces a single WriteFile takes; false on the first failure.
bool WriteWhole(HANDLE h, const void* data, std::size_t n) {
  auto* in = static_cast<const char*>(data);
  while (n > 0) {
    DWORD chunk = static_cast<DWORD>(n > 0x40000000u ? 0x40000000u : n);
    DWORD put = 0;
    if (!WriteFile(h, in, chunk, &put, nullptr) || put == 0) return false;
    in += put;
    n -= put;
  }
  return true;
}
}  // namespace

OutputFile::~OutputFile() { Close(); }

bool OutputFile::Create(const char* path) {
  Close();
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
  return SetEndOfFile(reinterpret_cast<HANDLE>(handle_)) != 0;
}

void OutputFile::Close() {
  if (handle_ != kNoHandle) CloseHandle(reinterpret_cast<HANDLE>(handle_));
  handle_ = kNoHandle;
}

bool ReplacingFile::Create(const char* path) {
  Abandon();
  target_ = path;
  std::wstring target = Widen(path);
  // A folder cannot be written to, and would only fail at the rename.
  const DWORD attributes = GetFileAttributesW(target.c_str());
  if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) return false;
  // A device (NUL, CON, a pipe) has nothing to keep: written directly.
  HANDLE probe = CreateFileW(target.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                             OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (probe != INVALID_HANDLE_VALUE) {
    const bool device = GetFileType(probe) != FILE_TYPE_DISK;
    CloseHandle(probe);
    if (device) {
      HANDLE h = CreateFileW(target.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                             FILE_ATTRIBUTE_NORMAL, nullptr);
      if (h == INVALID_HANDLE_VALUE) return false;
      handle_ = reinterpret_cast<std::intptr_t>(h);
      return true;
    }
  }
  std::wstring folder = L".";
  std::size_t cut = target.find_last_of(L"\\/");
  if (cut != std::wstring::npos) folder = target.substr(0, cut + 1);
  wchar_t temp[MAX_PATH + 16];
  if (GetTempFileNameW(folder.c_str(), L"rsk", 0, temp) == 0) return false;
  temp_.assign(reinterpret_cast<const char*>(temp), std::wcslen(temp) * sizeof(wchar_t));
  HANDLE h = CreateFileW(temp, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE) {
    Abandon();
    return false;
  }
  handle_ = reinterpret_cast<std::intptr_t>(h);
  return true;
}

bool ReplacingFile::Write(const void* data, std::size_t n) {
  if (handle_ == kNoHandle) return false;
  return WriteWhole(reinterpret_cast<HANDLE>(handle_), data, n);
}

namespace {
// temp_ holds the temporary file's UTF-16 name as bytes.
std::wstring TempName(const std::string& bytes) {
  return std::wstring(reinterpret_cast<const wchar_t*>(bytes.data()), bytes.size() / sizeof(wchar_t));
}
}  // namespace

bool ReplacingFile::Commit() {
  if (handle_ == kNoHandle) return false;
  HANDLE h = reinterpret_cast<HANDLE>(handle_);
  handle_ = kNoHandle;
  if (temp_.empty()) return CloseHandle(h) != 0;
  bool ok = FlushFileBuffers(h) != 0;
  ok = CloseHandle(h) && ok;
  if (ok && MoveFileExW(TempName(temp_).c_str(), Widen(target_).c_str(),
                        MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    temp_.clear();
    return true;
  }
  Abandon();
  return false;
}

void ReplacingFile::Abandon() {
  if (handle_ != kNoHandle) CloseHandle(reinterpret_cast<HANDLE>(handle_));
  handle_ = kNoHandle;
  if (!temp_.empty()) DeleteFileW(TempName(temp_).c_str());
  temp_.clear();
}

bool WriteFileAtomically(const char* path, std::string_view bytes) {
  ReplacingFile file;
  return file.Create(path) && file.Write(bytes.data(), bytes.size()) && file.Commit();
}

PathKind QueryPath(const char* path) {
  DWORD attributes = GetFileAttributesW(Widen(path).c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) return PathKind::kNone;
  if ((attributes & FILE_ATTRIBUTE_DIRECTORY) != 0 && (attributes & FILE_ATTRIBUTE_REPARSE_POINT) == 0)
    return PathKind::kFolder;
  return PathKind::kFile;
}

bool EnsureFile(const char* path) {
  HANDLE h = CreateFileW(Widen(path).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                         nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE) return false;
  CloseHandle(h);
  return true;
}

namespace {

// The volume and index of a file, which every name of it shares.
bool FileIdentity(const char* path, BY_HANDLE_FILE_INFORMATION& info) {
  HANDLE h = CreateFileW(Widen(path).c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                         OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (h == INVALID_HANDLE_VALUE) return false;
  const bool ok = GetFileInformationByHandle(h, &info) != 0;
  CloseHandle(h);
  return ok;
}

}  // namespace

bool SameFile(const char* a, const char* b) {
  BY_HANDLE_FILE_INFORMATION ia{};
  BY_HANDLE_FILE_INFORMATION ib{};
  if (!FileIdentity(a, ia) || !FileIdentity(b, ib)) return false;
  return ia.dwVolumeSerialNumber == ib.dwVolumeSerialNumber && ia.nFileIndexHigh == ib.nFileIndexHigh &&
         ia.nFileIndexLow == ib.nFileIndexLow;
}

bool RemoveFile(const char* path) {
  std::wstring wide = Widen(path);
  DWORD attributes = GetFileAttributesW(wide.c_str());
  // A junction or a link to a folder goes with the folder call; its target stays.
  if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0)
    return RemoveDirectoryW(wide.c_str()) != 0;
  return DeleteFileW(wide.c_str()) != 0;
}

bool CreateFolder(const char* path) { return CreateDirectoryW(Widen(path).c_str(), nullptr) != 0; }
bool RemoveFolder(const char* path) { return RemoveDirectoryW(Widen(path).c_str()) != 0; }

bool ListFolder(const char* path, std::vector<FolderEntry>& entries) {
  entries.clear();
  std::wstring pattern = Widen(path);
  if (!pattern.empty() && pattern.back() != L'\\' && pattern.back() != L'/') pattern += L'\\';
  pattern += L'*';
  WIN32_FIND_DATAW found{};
  HANDLE h = FindFirstFileW(pattern.c_str(), &found);
  if (h == INVALID_HANDLE_VALUE) return false;
  do {
    std::wstring_view name = found.cFileName;
    if (name == L"." || name == L"..") continue;
    bool folder = (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0 &&
                  (found.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) == 0;
    entries.push_back({Narrow(name), folder});
  } while (FindNextFileW(h, &found));
  FindClose(h);
  return true;
}

bool UserSettingsFolder(std::string& folder) {
  wchar_t buffer[MAX_PATH];
  if (FAILED(SHGetFolderPathW(nullptr, CSIDL_APPDATA | CSIDL_FLAG_CREATE, nullptr, SHGFP_TYPE_CURRENT, buffer)))
    return false;
  folder = Narrow(buffer);
  return !folder.empty();
}

std::string CurrentFolder() {
  wchar_t buffer[MAX_PATH];
  DWORD n = GetCurrentDirectoryW(MAX_PATH, buffer);
  if (n == 0 || n >= MAX_PATH) return ".";
  return Narrow(std::wstring_view(buffer, n));
}

std::string TempFolder() {
  wchar_t buffer[MAX_PATH + 1];
  DWORD n = GetTempPathW(MAX_PATH + 1, buffer);
  if (n == 0 || n > MAX_PATH) return ".";
  return Narrow(std::wstring_view(buffer, n));
}

namespace {

// This copy's work folder number is held by a named lock for the life of the
// process: WorkFolderNumber takes it, HoldFolder keeps it.
HANDLE g_takenLock = nullptr;
HANDLE g_heldLock = nullptr;

// One name per folder, however its path is spelt.
std::wstring FolderLockName(const std::string& folder) {
  std::wstring wide = Widen(folder);
  wchar_t full[MAX_PATH * 2];
  const DWORD n = GetFullPathNameW(wide.c_str(), MAX_PATH * 2, full, nullptr);
  if (n > 0 && n < MAX_PATH * 2) wide.assign(full, n);
  CharUpperBuffW(wide.data(), static_cast<DWORD>(wide.size()));
  std::uint64_t hash = 14695981039346656037ULL;  // FNV-1a
  for (wchar_t c : wide) {
    hash ^= static_cast<std::uint16_t>(c);
    hash *= 1099511628211ULL;
  }
  wchar_t name[64];
  swprintf(name, 64, L"Local\\Rosk64.WorkFolder.%016llx", static_cast<unsigned long long>(hash));
  return name;
}

// The folder's lock, or null when another running copy holds it.
HANDLE TakeFolderLock(const std::string& folder) {
  HANDLE lock = CreateMutexW(nullptr, FALSE, FolderLockName(folder).c_str());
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

int WorkFolderNumber(const char* base) {
  CloseLock(g_takenLock);
  std::string prefix = base;
  if (!prefix.empty() && prefix.back() != '\\' && prefix.back() != '/') prefix += '\\';
  constexpr int kLast = 99999;
  for (int n = 1; n < kLast; ++n) {
    const std::string folder = prefix + "RoskTmp." + std::to_string(n);
    if (QueryPath(folder.c_str()) == PathKind::kFile) continue;  // cannot become the folder
    if (HANDLE lock = TakeFolderLock(folder)) {
      g_takenLock = lock;
      return n;
    }
  }
  return kLast;
}

void HoldFolder(const char* path) {
  ReleaseFolder();
  g_heldLock = g_takenLock != nullptr ? g_takenLock : TakeFolderLock(path);
  g_takenLock = nullptr;
}

void ReleaseFolder() { CloseLock(g_heldLock); }

std::uint32_t WindowTextColour() { return GetSysColor(COLOR_WINDOWTEXT); }
std::uint32_t WindowColour() { return GetSysColor(COLOR_WINDOW); }

}  // namespace rosk::platform
