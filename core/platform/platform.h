// The few operating-system services the core needs. One implementation per
// platform (posix/, win/); nothing else in core/ includes system headers.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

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

// Physical memory of the machine in bytes (0 when unknown).
std::uint64_t PhysicalMemoryBytes();

// Millisecond clock for stage timings (wraps like the system tick count).
std::uint32_t MilliClock();

// The 1 ms timer period a running stage holds. Begin returns 0 when held.
int BeginTimerPeriod();
void EndTimerPeriod();

// CP932 <-> UTF-8. Bytes that do not convert become U+FFFD / '?'; the
// result says whether everything converted.
bool Cp932ToUtf8(std::string_view cp932, std::string& utf8);
bool Utf8ToCp932(std::string_view utf8, std::string& cp932);

}  // namespace rosk::platform
