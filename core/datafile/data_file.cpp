#include "datafile/data_file.h"

#include <cstdint>
#include <cstring>
#include <new>

#include "text/cp932.h"
#include "util/heap.h"

namespace rosk {

void CDataFile::Clear() {
  Handle.Close();
  RecordBuffer.clear();
  scratch_.clear();
  FileName[0] = '\0';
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
  std::vector<unsigned char>().swap(RecordBuffer);
  std::vector<unsigned char>().swap(scratch_);
}

bool CDataFile::OpenFile(const char* fileName, std::uint32_t recordLength) {
  Clear();
  if (fileName == nullptr || fileName[0] == '\0' || recordLength == 0) return false;
  std::uint64_t size = 0;
  if (!Handle.Open(fileName) || !Handle.Size(size)) {
    Clear();
    return false;
  }
  try {
    if (!heap::CanAllocate()) throw std::bad_alloc();
    RecordBuffer.assign(recordLength, 0);
    scratch_.assign(recordLength, 0);
  } catch (const std::bad_alloc&) {
    Clear();
    return false;
  }
  RecordLength = recordLength;
  FileSize = size;
  RecordCount = size / recordLength;
  CurrentRecord = 0;
  cp932::CopyField(FileName, fileName);
  return true;
}

bool CDataFile::OpenFile(const char* fileName, std::uint32_t recordLength, const DataFileFormat& format) {
  if (!OpenFile(fileName, recordLength)) return false;
  Format = format;
  if (IsVariable()) RecordCount = 0;
  return true;
}

IndexResult CDataFile::BuildIndex(IIndexProgress* progress) {
  const IndexResult result = Index.Build(Handle, FileSize, {Format.Records, RecordLength, Format.Blank()}, progress);
  RecordCount = Index.Count();
  return result;
}

void CDataFile::AdoptIndex(RecordIndex& found) {
  Index.Swap(found);
  RecordCount = Index.Count();
}

bool CDataFile::ReadRecord(std::uint64_t index) {
  if (!IsOpen() || index >= RecordCount || RecordBuffer.empty()) return false;
  if (IsVariable()) {
    RecordReader reader(Handle, RandomAccessShape({Format.Records, RecordLength, Format.Blank()}));
    Record r;
    if (!ReadIndexed(Index, index, reader, r)) return false;
    std::memcpy(RecordBuffer.data(), r.data, r.length);
    std::memset(RecordBuffer.data() + r.length, 0, RecordLength - r.length);
    CurrentLength = r.length;
    CurrentFlags = r.flags;
    CurrentRecord = index;
    return true;
  }
  if (!Handle.Seek(index * RecordLength)) return false;
  if (scratch_.size() != RecordBuffer.size()) return false;
  if (Handle.Read(scratch_.data(), RecordLength) != static_cast<std::int64_t>(RecordLength)) return false;
  RecordBuffer.swap(scratch_);
  CurrentLength = RecordLength;
  CurrentFlags = 0;
  CurrentRecord = index;
  return true;
}

std::int64_t CDataFile::ReadRecords(std::uint64_t index, std::uint64_t count, unsigned char* dest) {
  if (!IsOpen()) return -1;
  if (index >= RecordCount || count == 0) return 0;
  if (count > RecordCount - index) count = RecordCount - index;
  const std::uint64_t bytes = count * RecordLength;
  if (bytes > SIZE_MAX || !Handle.Seek(index * RecordLength)) return -1;
  std::int64_t got = Handle.Read(dest, static_cast<std::size_t>(bytes));
  if (got < 0) return -1;
  // A file cut short by another program since opening yields fewer records.
  return got / static_cast<std::int64_t>(RecordLength);
}

}  // namespace rosk
