#include "platform/platform.h"

#include <windows.h>
#include <mmsystem.h>

namespace rosk::platform {

namespace {

std::wstring Widen(std::string_view cp932) {
  if (cp932.empty()) return {};
  int n = MultiByteToWideChar(932, 0, cp932.data(), static_cast<int>(cp932.size()), nullptr, 0);
  std::wstring w(static_cast<std::size_t>(n), L'\0');
  MultiByteToWideChar(932, 0, cp932.data(), static_cast<int>(cp932.size()), w.data(), n);
  return w;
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

bool Cp932ToUtf8(std::string_view cp932, std::string& utf8) { return Transcode(932, CP_UTF8, cp932, utf8); }
bool Utf8ToCp932(std::string_view utf8, std::string& cp932) { return Transcode(CP_UTF8, 932, utf8, cp932); }

}  // namespace rosk::platform
