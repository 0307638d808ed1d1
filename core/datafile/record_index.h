// Where every record of a variable-format file starts, found in one pass, so
// that moving to record n is one seek and one read. Eight bytes a record: the
// offset, with the record's flags in the top byte.
#pragma once

#include <cstddef>
#include <cstdint>

#include "datafile/record_reader.h"
#include "platform/platform.h"
#include "util/chunked_vector.h"

namespace rosk {

// Told how far the pass is; answers false to stop it. Called from the
// thread that builds the index.
class IIndexProgress {
 public:
  virtual ~IIndexProgress() = default;
  virtual bool Continue(std::uint64_t bytesDone, std::uint64_t bytesTotal) = 0;
};

enum class IndexResult {
  kBuilt,      // every record that could be found (Findings says what stopped a pass early)
  kCancelled,  // the progress said stop
  kNoMemory,
};

class RecordIndex {
 public:
  static constexpr std::uint64_t kOffsetMask = (std::uint64_t{1} << 56) - 1;

  // The pass counts every record; it keeps where the first `keep` records
  // start (and the one after them, where the last of them ends), so asking
  // for an early record of a huge file takes little memory.
  IndexResult Build(platform::SharedReadFile& file, std::uint64_t fileSize, const RecordShape& shape,
                    IIndexProgress* progress = nullptr, std::uint64_t keep = UINT64_MAX);
  void Clear();
  void Swap(RecordIndex& other) noexcept;

  // The records the pass found.
  std::uint64_t Count() const { return count_; }
  // Whether record i can be read through the index.
  bool Kept(std::uint64_t i) const {
    return i < entries_.size() && (i + 1 < entries_.size() || entries_.size() == count_);
  }
  std::uint64_t Start(std::uint64_t i) const { return entries_[i] & kOffsetMask; }
  std::uint8_t Flags(std::uint64_t i) const { return static_cast<std::uint8_t>(entries_[i] >> 56); }
  // Where record i's bytes end at the latest.
  std::uint64_t End(std::uint64_t i) const;
  const RecordFindings& Findings() const { return findings_; }
  RecordFormat Format() const { return format_; }

 private:
  ChunkedVector<std::uint64_t> entries_;
  std::uint64_t count_ = 0;
  std::uint64_t end_ = 0;  // where the last record ends
  RecordFormat format_ = RecordFormat::kFixed;
  RecordFindings findings_;
};

// The shape a reader needs to read one record of an indexed file: a bdw
// record is read from its RDW, outside its block.
RecordShape RandomAccessShape(const RecordShape& shape);

// Record i (0-based) of an indexed file through `reader` (made with
// RandomAccessShape): one seek and one read of at most the record's length
// word, the layout's length and a line end. Its flags are the ones the
// index found. False when there is no such record or the read failed.
bool ReadIndexed(const RecordIndex& index, std::uint64_t i, RecordReader& reader, Record& record);

// Finds the records of a file opened by name, on whatever thread: the index
// is then handed to the data file (PrepareDataFile) on its own thread.
IndexResult FindRecords(const platform::FilePath& fileName, const RecordShape& shape, RecordIndex& index,
                        IIndexProgress* progress);

}  // namespace rosk
