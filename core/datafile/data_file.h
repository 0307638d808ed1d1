// The one open fixed-length data file: cut into records of the analysed
// record length, with exactly one record (the current one) in memory.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/platform.h"

namespace rosk {

struct CDataFile {
  CDataFile() = default;
  ~CDataFile() { Release(); }
  CDataFile(const CDataFile&) = delete;
  CDataFile& operator=(const CDataFile&) = delete;

  // Clears first, whatever happens next; does not read a record.
  bool OpenFile(const char* fileName, std::uint32_t recordLength);
  // One seek and one read of exactly RecordLength bytes into RecordBuffer.
  bool ReadRecord(std::uint64_t index);
  // Up to `count` whole records from `index` into `dest` with one seek and one
  // read, for streaming; the current record is left alone. The number of
  // records read, or -1.
  std::int64_t ReadRecords(std::uint64_t index, std::uint64_t count, unsigned char* dest);
  // Closes the file and zeroes the numbers; the buffer's storage is kept.
  void Clear();
  // Clear, and give the buffer's storage back.
  void Release();

  bool IsOpen() const { return Handle.IsOpen(); }
  std::uint64_t Remainder() const { return RecordLength == 0 ? 0 : FileSize % RecordLength; }

  platform::SharedReadFile Handle;
  char FileName[260] = {};
  std::uint32_t RecordLength = 0;
  std::uint64_t FileSize = 0;     // taken once, at opening
  std::uint64_t RecordCount = 0;  // whole records only
  std::uint64_t CurrentRecord = 0;
  std::vector<unsigned char> RecordBuffer;
};

}  // namespace rosk
