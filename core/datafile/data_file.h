// The one open data file: cut into records of the analysed record length
// (or, in a variable format, found through a record index), with exactly one
// record (the current one) in memory.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "datafile/data_file_format.h"
#include "datafile/record_index.h"
#include "platform/platform.h"
#include "text/user_gaiji.h"

namespace rosk {

// How a data file is read: record by record in any order (the program's
// panel, rosk view), or once from start to end (rosk dump, the CSV export),
// which a pipe or the standard input can serve.
enum class DataAccess { kRandom, kInOrder };

struct CDataFile {
  CDataFile() = default;
  ~CDataFile() { Release(); }
  CDataFile(const CDataFile&) = delete;
  CDataFile& operator=(const CDataFile&) = delete;

  // Clears first, whatever happens next; does not read a record, and takes
  // no memory for one (a record's bytes are taken when it is read, so a
  // layout longer than the file costs nothing). For random access a pipe or
  // device is refused (OpenError says why). In order, a pipe, a device or
  // the standard input (an empty name) opens as a stream, which has no size:
  // FileSize and RecordCount stay at their largest.
  bool OpenFile(const platform::FilePath& fileName, std::uint32_t recordLength);
  // The same for a file in `format`. A variable format has no records until
  // BuildIndex has found them.
  bool OpenFile(const platform::FilePath& fileName, std::uint32_t recordLength, const DataFileFormat& format,
                DataAccess access = DataAccess::kRandom);
  // One pass over a variable-format file; RecordCount becomes the records
  // found, of which the first `keep` can be read. May run on another thread
  // than the rest.
  IndexResult BuildIndex(IIndexProgress* progress = nullptr, std::uint64_t keep = UINT64_MAX);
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
  // Read once in order, with no size known (OpenStream of a pipe or device).
  bool IsStream() const { return Handle.IsStream(); }
  // Bytes after the last whole fixed record.
  std::uint64_t Remainder() const {
    return RecordLength == 0 || IsVariable() || IsStream() ? 0 : FileSize % RecordLength;
  }

  platform::SharedReadFile Handle;
  char FileName[260] = {};        // the name to show (CP932)
  platform::FilePath Path;        // the name it was opened by
  // Why the last open failed, and the name it was given (CP932, to show).
  platform::FileError OpenError = platform::FileError::kNone;
  std::string OpenFailedName;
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
