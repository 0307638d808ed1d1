/*
 * Holds one open data file and reads its records by number. OpenFile settles the size and, for
 * fixed records, the count, so reading can start at once; a variable format has no records until
 * BuildIndex or AdoptIndex supplies the index. ReadRecord replaces the current record, whereas
 * ReadRecords fills the caller's memory and leaves the current one alone. Clear brings back the
 * closed state and runs before each open and after a failed one.
 */
#include "datafile/data_file.h"

#include <cstdint>
#include <cstring>
#include <new>

#include "text/cp932.h"
#include "util/heap.h"

namespace rosk {

// OpenError and OpenFailedName are left alone, so a caller can still tell why an open failed after
// the file was cleared. Gaiji stays as well.
void CDataFile::Clear() {
  Handle.Close();
  RecordBuffer.clear();
  scratch_.clear();
  FileName[0] = '\0';
  Path = {};
  RecordLength = 0;
  FileSize = 0;
  RecordCount = 0;
  CurrentRecord = 0;
  Format = {};
  Index.Clear();
  CurrentLength = 0;
  CurrentFlags = 0;
}

void CDataFile::Release() {
  Clear();
  // clear() keeps a vector's capacity; swapping with an empty temporary gives it back.
  std::vector<unsigned char>().swap(RecordBuffer);
  std::vector<unsigned char>().swap(scratch_);
}

bool CDataFile::OpenFile(const platform::FilePath& fileName, std::uint32_t recordLength) {
  return OpenFile(fileName, recordLength, DataFileFormat{});
}

bool CDataFile::OpenFile(const platform::FilePath& fileName, std::uint32_t recordLength,
                         const DataFileFormat& format, DataAccess access) {
  // This empties Path too, so `fileName` must not refer to this object's own Path.
  Clear();
  OpenError = platform::FileError::kNone;
  OpenFailedName = fileName.Empty() && access == DataAccess::kInOrder ? "-" : fileName.Display();
  const auto fail = [this](platform::FileError error) {
    OpenError = error;
    Clear();
    return false;
  };
  if (recordLength == 0) return fail(platform::FileError::kOther);
  if (fileName.Empty() && access == DataAccess::kRandom) return fail(platform::FileError::kNotFound);
  const bool opened = fileName.Empty() ? Handle.OpenStandardInput() : Handle.Open(fileName);
  if (!opened) return fail(Handle.Error());
  // The largest value stands for an unknown size and stays for a stream, which is not asked for
  // one.
  std::uint64_t size = UINT64_MAX;
  if (Handle.IsStream()) {
    if (access == DataAccess::kRandom) return fail(platform::FileError::kNotSeekable);
  } else if (!Handle.Size(size)) {
    return fail(platform::FileError::kOther);
  }
  Format = format;
  RecordLength = recordLength;
  FileSize = size;
  // Division drops a partial last record: 1050 bytes at length 100 give 10 records, and
  // Remainder() reports the other 50.
  RecordCount = IsVariable() ? 0 : size / recordLength;
  if (Handle.IsStream()) RecordCount = UINT64_MAX;
  CurrentRecord = 0;
  Path = fileName;
  cp932::CopyField(FileName, OpenFailedName.c_str());
  return true;
}

IndexResult CDataFile::BuildIndex(IIndexProgress* progress, std::uint64_t keep) {
  const IndexResult result =
      Index.Build(Handle, FileSize, {Format.Records, RecordLength, Format.Blank()}, progress, keep);
  // The count is taken over whatever the result was, so the caller has to look at the result
  // before using the records.
  RecordCount = Index.Count();
  return result;
}

void CDataFile::AdoptIndex(RecordIndex& found) {
  // A swap, so `found` is left with the index this file had before.
  Index.Swap(found);
  RecordCount = Index.Count();
}

bool CDataFile::ReadRecord(std::uint64_t index) {
  if (!IsOpen() || IsStream() || index >= RecordCount) return false;
  if (IsVariable()) {
    RecordReader reader(Handle, RandomAccessShape({Format.Records, RecordLength, Format.Blank()}));
    Record r;
    if (!ReadIndexed(Index, index, reader, r)) return false;
    // What the record holds, not what the layout could: fields past it are
    // absent. A padded line is taken over rather than copied.
    if (reader.TakeRecordBytes(r, RecordBuffer)) {
      CurrentLength = r.length;
      CurrentFlags = r.flags;
      CurrentRecord = index;
      return true;
    }
    // The buffer is only made larger here, so it may be longer than the record; CurrentLength
    // tells how many of its bytes belong to it.
    if (RecordBuffer.size() < r.length) {
      try {
        if (!heap::CanAllocate()) return false;
        RecordBuffer.resize(r.length);
      } catch (const std::bad_alloc&) {
        return false;
      }
    }
    std::memcpy(RecordBuffer.data(), r.data, r.length);
    CurrentLength = r.length;
    CurrentFlags = r.flags;
    CurrentRecord = index;
    return true;
  }
  // The record's bytes are taken at its first read: the file holds one.
  if (RecordBuffer.size() != RecordLength || scratch_.size() != RecordLength) {
    try {
      if (!heap::CanAllocate()) return false;
      RecordBuffer.assign(RecordLength, 0);
      scratch_.assign(RecordLength, 0);
    } catch (const std::bad_alloc&) {
      // Emptying both makes the size test above fail next time, so a later read tries for the
      // memory again.
      RecordBuffer.clear();
      scratch_.clear();
      return false;
    }
  }
  // The product cannot overflow, as index is below FileSize / RecordLength. The bytes go to
  // scratch_ and are swapped in only after a full read, which is what keeps the previous record
  // intact on failure.
  if (!Handle.Seek(index * RecordLength)) return false;
  if (Handle.Read(scratch_.data(), RecordLength) != static_cast<std::int64_t>(RecordLength)) return false;
  RecordBuffer.swap(scratch_);
  CurrentLength = RecordLength;
  CurrentFlags = 0;
  CurrentRecord = index;
  return true;
}

std::int64_t CDataFile::ReadRecords(std::uint64_t index, std::uint64_t count, unsigned char* dest) {
  if (!IsOpen() || IsStream()) return -1;
  if (index >= RecordCount || count == 0) return 0;
  // Written as a subtraction so that index + count cannot wrap: with 10 records, index 8 and count
  // 5 become 2 records.
  if (count > RecordCount - index) count = RecordCount - index;
  const std::uint64_t bytes = count * RecordLength;
  // The position is plain multiplication, which holds for fixed records only; `dest` must have
  // room for the reduced count times RecordLength.
  if (bytes > SIZE_MAX || !Handle.Seek(index * RecordLength)) return -1;
  std::int64_t got = Handle.Read(dest, static_cast<std::size_t>(bytes));
  if (got < 0) return -1;
  // A file cut short by another program since opening yields fewer records.
  return got / static_cast<std::int64_t>(RecordLength);
}

}  // namespace rosk
