// The one open data file: cut into records of the analysed record length
// (or, in a variable format, found through a record index), with exactly one
// record (the current one) in memory.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "datafile/data_file_format.h"
#include "datafile/record_index.h"
#include "platform/platform.h"
#include "text/user_gaiji.h"

namespace rosk {

struct CDataFile {
  CDataFile() = default;
  ~CDataFile() { Release(); }
  CDataFile(const CDataFile&) = delete;
  CDataFile& operator=(const CDataFile&) = delete;

  // Clears first, whatever happens next; does not read a record.
  bool OpenFile(const char* fileName, std::uint32_t recordLength);
  // The same for a file in `format`. A variable format has no records until
  // BuildIndex has found them.
  bool OpenFile(const char* fileName, std::uint32_t recordLength, const DataFileFormat& format);
  // One pass over a variable-format file; RecordCount becomes the records
  // found. May run on another thread than the rest.
  IndexResult BuildIndex(IIndexProgress* progress = nullptr);
  // Takes an index found elsewhere (FindRecords) instead of building one.
  void AdoptIndex(RecordIndex& found);
  // One seek and one read: exactly RecordLength bytes, or for a variable
  // format the record's length word and at most RecordLength bytes of it.
  // The record is taken only when it was read whole, so a failed read leaves
  // the previous record's bytes beside its number.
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
  bool IsVariable() const { return Format.IsVariable(); }
  // Bytes after the last whole fixed record.
  std::uint64_t Remainder() const { return RecordLength == 0 || IsVariable() ? 0 : FileSize % RecordLength; }

  platform::SharedReadFile Handle;
  char FileName[260] = {};
  std::uint32_t RecordLength = 0;
  std::uint64_t FileSize = 0;     // taken once, at opening
  std::uint64_t RecordCount = 0;  // whole records only
  std::uint64_t CurrentRecord = 0;
  std::vector<unsigned char> RecordBuffer;
  DataFileFormat Format;             // how the bytes are read
  RecordIndex Index;                 // a variable format's records
  std::uint32_t CurrentLength = 0;   // bytes of RecordBuffer the current record fills; fields past them are absent
  std::uint8_t CurrentFlags = 0;     // the current record's RecordFlag bits
  std::shared_ptr<const host::UserGaiji> Gaiji;  // a site's gaiji table for its host text, or none

 private:
  std::vector<unsigned char> scratch_;  // the next record, until it is read whole
};

}  // namespace rosk
