// Reads the records of a data file in order, in large reads, whatever its
// record format: each record's bytes as the layout sees them, its flags, and
// what the pass met. Every length word is checked against the bytes there
// are; nothing is read past the end given.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "datafile/record_format.h"
#include "platform/platform.h"

namespace rosk {

// How a file's records are cut, and the layout they are shown against.
struct RecordShape {
  RecordFormat format = RecordFormat::kFixed;
  std::uint32_t layoutLength = 0;  // the analysed record size, at least 1
  unsigned char pad = ' ';         // a short line is padded with it (the character set's blank)
  bool padShortLines = true;       // false: a short line is given as it is (a pass that only counts)
};

// Why a pass ended before the end of the file.
enum class RecordStopKind : std::uint8_t {
  kNone,            // it did not
  kRemainder,       // fixed: bytes after the last whole record (value: how many)
  kCutHeader,       // a length word cut by the end of the file (value: the bytes left)
  kBadLength,       // a length word that cannot be (value: it); no record after it can be found
  kBadBlockLength,  // a block length that cannot be (value: it); the same
  kReadFailed,      // the file could not be read
};

struct RecordStop {
  RecordStopKind kind = RecordStopKind::kNone;
  std::uint64_t offset = 0;  // where in the file
  std::uint64_t value = 0;
};

// What a pass met: the records with each flag and the first of them, the
// blocks that disagree with their records, and why it stopped.
struct RecordFindings {
  std::uint64_t records = 0;
  std::uint64_t flagged[kRecordFlagCount] = {};
  std::uint64_t firstFlagged[kRecordFlagCount] = {};  // record numbers, 1-based
  std::uint64_t badBlocks = 0;
  std::uint64_t firstBadBlock = 0;  // the offset of the first one's BDW
  RecordStop stop;
};

struct Record {
  std::uint64_t number = 0;  // 1-based, counted from where the pass began
  std::uint64_t offset = 0;  // the record's first byte, its length word included
  const unsigned char* data = nullptr;
  std::uint32_t length = 0;  // bytes at `data`: at most the layout's length; a short line padded to it
  std::uint64_t fullLength = 0;  // the record's own data length (a cut record: as its length word says)
  std::uint8_t flags = 0;        // RecordFlag bits
};

class RecordReader {
 public:
  static constexpr std::size_t kDefaultBuffer = std::size_t{1} << 20;

  RecordReader(platform::SharedReadFile& file, const RecordShape& shape);

  // Starts a pass at `start` (the first byte of a record, or of a block for
  // bdw) that ends at `end`. `bufferBytes`: the most read at once.
  void Begin(std::uint64_t start, std::uint64_t end, std::size_t bufferBytes = kDefaultBuffer);
  // The next record, valid until the next call. False at the end, and when
  // the records cannot be followed further or a read failed (see Findings).
  bool Next(Record& record);
  // Passes over up to `count` records; the number passed.
  std::uint64_t Skip(std::uint64_t count);
  // Hands over the bytes of the record just returned when the reader made
  // them (a padded line): `into` takes them without a copy. False when the
  // record lies in the read buffer.
  bool TakeRecordBytes(const Record& record, std::vector<unsigned char>& into);

  // Where the record after the last one returned starts.
  std::uint64_t Position() const { return pos_; }
  const RecordFindings& Findings() const { return findings_; }
  std::uint32_t LayoutLength() const { return shape_.layoutLength; }

 private:
  std::size_t Ensure(std::size_t want);
  const unsigned char* At(std::uint64_t offset) const { return buffer_.data() + (offset - bufferAt_); }
  void Stop(RecordStopKind kind, std::uint64_t offset, std::uint64_t value);
  void NoteBadBlock();
  bool NextFixed(Record& r);
  bool NextLine(Record& r);
  bool SkipLongLine(std::uint64_t lineStart, std::uint64_t& lineLength);
  bool NextBlocked(Record& r);
  // A record behind a length word that must end by `limit`; `inBlock` makes
  // the damage the block's.
  bool NextPrefixed(Record& r, std::uint64_t limit, bool inBlock);
  void Present(Record& r, std::uint64_t offset, const unsigned char* data, std::uint64_t available,
               std::uint64_t fullLength, std::uint8_t flags);

  platform::SharedReadFile& file_;
  RecordShape shape_;
  LengthWord word_{};
  std::vector<unsigned char> buffer_;
  std::vector<unsigned char> side_;  // a padded short line, or the start of a long one
  std::size_t sideDirty_ = 0;        // bytes of side_ that may differ from the pad
  std::uint64_t bufferAt_ = 0;       // file offset of buffer_[0]
  std::size_t fill_ = 0;             // bytes of buffer_ holding file bytes
  std::uint64_t pos_ = 0;            // the next record's first byte
  std::uint64_t end_ = 0;
  std::uint64_t blockStart_ = 0, blockEnd_ = 0;
  bool blockNoted_ = false;
  bool stopped_ = false;
  bool streaming_ = false;  // read once in order, its end unknown until it comes
  std::uint64_t count_ = 0;
  RecordFindings findings_;
};

}  // namespace rosk
