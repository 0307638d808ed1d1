/*
 * Runs a RecordReader once over the file and packs where each kept record starts, with its flags,
 * into 64-bit entries. Build empties the index at the start and again when it is cancelled or out
 * of memory, so a partial index is never left behind. ReadIndexed later takes a record's bounds
 * and flags from the index and uses the reader for its bytes.
 */
#include "datafile/record_index.h"

#include <algorithm>
#include <utility>

namespace rosk {

namespace {

constexpr std::uint64_t kProgressStep = std::uint64_t{1} << 20;  // bytes between progress calls
constexpr std::uint64_t kBlockWord = 4;

}  // namespace

void RecordIndex::Clear() {
  entries_.clear();
  count_ = 0;
  end_ = 0;
  findings_ = {};
}

IndexResult RecordIndex::Build(platform::SharedReadFile& file, std::uint64_t fileSize, const RecordShape& shape,
                               IIndexProgress* progress, std::uint64_t keep) {
  // One entry more than asked for, as a record's end comes from the next one's start. UINT64_MAX
  // is left alone because adding 1 would wrap to 0 and store nothing.
  const std::uint64_t stored = keep == UINT64_MAX ? keep : keep + 1;
  Clear();
  format_ = shape.format;
  // Counting needs no padded lines.
  RecordShape counting = shape;
  counting.padShortLines = false;
  RecordReader reader(file, counting);
  reader.Begin(0, fileSize);
  std::uint64_t nextReport = 0;
  Record r;
  while (reader.Next(r)) {
    ++count_;
    if (entries_.size() < stored) {
      std::uint64_t* entry = entries_.Append();
      if (entry == nullptr) {
        Clear();
        return IndexResult::kNoMemory;
      }
      *entry = (r.offset & kOffsetMask) | std::uint64_t{r.flags} << 56;
    }
    // nextReport starts at 0, so the first record reports at once; after that a stop request is
    // noticed about once per MiB.
    if (progress != nullptr && reader.Position() >= nextReport) {
      if (!progress->Continue(reader.Position(), fileSize)) {
        Clear();
        return IndexResult::kCancelled;
      }
      nextReport = reader.Position() + kProgressStep;
    }
  }
  end_ = reader.Position();
  findings_ = reader.Findings();
  // The answer is ignored here: the index is already complete.
  if (progress != nullptr) progress->Continue(fileSize, fileSize);
  return IndexResult::kBuilt;
}

void RecordIndex::Swap(RecordIndex& other) noexcept {
  entries_.swap(other.entries_);
  std::swap(count_, other.count_);
  std::swap(end_, other.end_);
  std::swap(format_, other.format_);
  std::swap(findings_, other.findings_);
}

IndexResult FindRecords(const platform::FilePath& fileName, const RecordShape& shape, RecordIndex& index,
                        IIndexProgress* progress) {
  index.Clear();
  platform::SharedReadFile file;
  std::uint64_t size = 0;
  // A file that cannot be read has no records; opening it says why.
  if (!file.Open(fileName) || !file.Size(size)) return IndexResult::kBuilt;
  return index.Build(file, size, shape, progress);
}

// The last entry gets end_, which is its true end only if no later record was counted; Kept
// refuses it otherwise. For a bdw record cut by its block, a next start of 184 gives an end of
// 180.
std::uint64_t RecordIndex::End(std::uint64_t i) const {
  if (i + 1 >= entries_.size()) return end_;
  const std::uint64_t next = Start(i + 1);
  // A record cut by its block's end ends where the next block's BDW starts.
  if (format_ == RecordFormat::kBdw && (Flags(i) & kRecordBadBlock) && next >= Start(i) + kBlockWord)
    return next - kBlockWord;
  return next;
}

RecordShape RandomAccessShape(const RecordShape& shape) {
  RecordShape s = shape;
  if (s.format == RecordFormat::kBdw) s.format = RecordFormat::kRdw;
  return s;
}

bool ReadIndexed(const RecordIndex& index, std::uint64_t i, RecordReader& reader, Record& record) {
  if (!index.Kept(i)) return false;
  const std::uint64_t start = index.Start(i);
  const std::uint64_t end = index.End(i);
  const std::uint64_t header = LengthWordOf(index.Format()) ? LengthWordOf(index.Format())->headerSize : 0;
  // Bounds the read for very long records: with a 4-byte header and a layout of 80, a 500-byte
  // record is read for 86 bytes at most.
  const std::uint64_t window = std::min(end - start, header + reader.LayoutLength() + 2);
  reader.Begin(start, start + window, static_cast<std::size_t>(window));
  if (!reader.Next(record)) return false;
  record.number = i + 1;
  // The reader saw only the window, not the whole record or its block, so the flags of the full
  // pass replace its own.
  record.flags = index.Flags(i);
  return true;
}

}  // namespace rosk
