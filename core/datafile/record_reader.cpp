/*
 * Walks a byte range of a file and gives one record per call to Next, which picks the way by
 * format. Each way asks Ensure for the bytes at pos_, works out where the record ends, moves pos_
 * past it and lets Present fill the Record and count its flags. Begin must come first, since it
 * sizes the buffer and resets the pass. A record's data points into buffer_ or side_, which the
 * next call may overwrite. After Stop, Next returns false until another Begin.
 */
#include "datafile/record_reader.h"

#include <algorithm>
#include <cstring>

namespace rosk {

namespace {

// The bytes 01 00 give 256 big-endian and 1 little-endian; the second loop runs from the last byte
// down, so the same shift serves both.
std::uint64_t ReadLength(const unsigned char* p, const LengthWord& w) {
  std::uint64_t v = 0;
  if (w.bigEndian) {
    for (unsigned i = 0; i < w.lengthSize; ++i) v = v << 8 | p[i];
  } else {
    for (unsigned i = w.lengthSize; i-- > 0;) v = v << 8 | p[i];
  }
  return v;
}

// A block descriptor word: 2 bytes of length and 2 zero bytes, or, with the
// top bit set, 31 bits of length.
std::uint64_t BlockLength(const unsigned char* p) {
  // 80 01 00 00 is the long form and gives 65536; 01 00 00 00 is the short form and gives 256.
  if (p[0] & 0x80) return (std::uint64_t{p[0] & 0x7Fu} << 24) | (std::uint64_t{p[1]} << 16) | (p[2] << 8) | p[3];
  return static_cast<std::uint64_t>(p[0] << 8 | p[1]);
}

constexpr std::size_t kBlockWord = 4;

}  // namespace

RecordReader::RecordReader(platform::SharedReadFile& file, const RecordShape& shape) : file_(file), shape_(shape) {
  if (auto w = LengthWordOf(shape.format)) word_ = *w;
  // Skip divides by this length, so 0 must not reach it.
  if (shape_.layoutLength == 0) shape_.layoutLength = 1;
}

void RecordReader::Begin(std::uint64_t start, std::uint64_t end, std::size_t bufferBytes) {
  // Room for a whole record's shown bytes with its length word or line end,
  // but never more than the bytes there are: a layout far longer than the
  // file takes no memory it cannot fill.
  const std::uint64_t bytes = end > start ? end - start : 0;
  // The 2 is for CR LF: a layout of 80 bytes with a 4-byte length word needs 80 + 4 + 4 + 2 = 90
  // bytes.
  const std::size_t least = std::size_t{shape_.layoutLength} + word_.headerSize + kBlockWord + 2;
  buffer_.assign(static_cast<std::size_t>(std::min<std::uint64_t>(std::max(bufferBytes, least), bytes)), 0);
  streaming_ = file_.IsStream();
  bufferAt_ = start;
  fill_ = 0;
  pos_ = start;
  // An end before the start gives an empty pass; end_ - pos_ is unsigned and would otherwise wrap
  // round.
  end_ = std::max(start, end);
  blockStart_ = blockEnd_ = start;
  blockNoted_ = false;
  stopped_ = false;
  count_ = 0;
  findings_ = {};
}

void RecordReader::Stop(RecordStopKind kind, std::uint64_t offset, std::uint64_t value) {
  stopped_ = true;
  findings_.stop = {kind, offset, value};
}

// Returns how many file bytes lie ready at pos_, possibly more than want. Fewer means that the end
// was reached or a read failed, which callers tell apart by stopped_. It may move or reallocate
// buffer_, so pointers taken with At before the call no longer hold.
std::size_t RecordReader::Ensure(std::size_t want) {
  // pos_ lies beyond the buffer when a caller stepped over bytes it did not need; filling then
  // starts afresh from there.
  if (pos_ < bufferAt_ || pos_ > bufferAt_ + fill_) {
    bufferAt_ = pos_;
    fill_ = 0;
  }
  std::size_t available = static_cast<std::size_t>(bufferAt_ + fill_ - pos_);
  if (available >= want || bufferAt_ + fill_ >= end_ || stopped_) return available;
  // The unread tail moves to the front to make room: with 100 bytes buffered from offset 0 and
  // pos_ at 90, 10 bytes move and reading goes on at offset 100. The ranges may overlap, hence
  // memmove.
  if (pos_ != bufferAt_) {
    std::memmove(buffer_.data(), At(pos_), available);
    bufferAt_ = pos_;
    fill_ = available;
  }
  if (buffer_.size() < want) buffer_.resize(static_cast<std::size_t>(std::min<std::uint64_t>(want, end_ - pos_)));
  while (fill_ < want && bufferAt_ + fill_ < end_) {
    const std::uint64_t at = bufferAt_ + fill_;
    const std::size_t n = static_cast<std::size_t>(std::min<std::uint64_t>(buffer_.size() - fill_, end_ - at));
    const std::int64_t got = file_.Seek(at) ? file_.Read(buffer_.data() + fill_, n) : -1;
    if (got < 0) {
      Stop(RecordStopKind::kReadFailed, at, 0);
      break;
    }
    if (got == 0) {
      end_ = at;
      // A stream ends where its bytes do. A file cut short since its size
      // was taken has not the records promised, which a reader must hear of
      // rather than see a quiet end.
      if (!streaming_) Stop(RecordStopKind::kReadFailed, at, 0);
      break;
    }
    fill_ += static_cast<std::size_t>(got);
  }
  return fill_;
}

// Damage is counted once for a block, however many of its records show it; NextBlocked clears
// blockNoted_ when it opens the next one.
void RecordReader::NoteBadBlock() {
  if (blockNoted_) return;
  blockNoted_ = true;
  if (findings_.badBlocks++ == 0) findings_.firstBadBlock = blockStart_;
}

// available counts the data bytes at hand, fullLength those the record claims. With a layout of
// 80, a length word for 100 data bytes gives length 80 and kRecordLong; one for 60 gives length 60
// and kRecordShort, unpadded, as only lines are padded.
void RecordReader::Present(Record& r, std::uint64_t offset, const unsigned char* data, std::uint64_t available,
                           std::uint64_t fullLength, std::uint8_t flags) {
  const std::uint32_t layout = shape_.layoutLength;
  r.number = ++count_;
  r.offset = offset;
  r.fullLength = fullLength;
  if (fullLength > layout) flags |= kRecordLong;
  if (shape_.format == RecordFormat::kLine && available < layout && shape_.padShortLines) {
    // A COBOL read pads a short line with blanks. The padded record is kept
    // between lines, so a line costs its own length, not the layout's.
    if (side_.size() != layout) {
      side_.assign(layout, shape_.pad);
      sideDirty_ = 0;
    }
    const auto n = static_cast<std::size_t>(available);
    std::memcpy(side_.data(), data, n);
    // Only what the previous line left behind needs blanking: after a 7-byte line, a 4-byte one
    // resets bytes 4 to 6.
    if (sideDirty_ > n) std::memset(side_.data() + n, shape_.pad, sideDirty_ - n);
    sideDirty_ = n;
    r.data = side_.data();
    r.length = layout;
  } else if (shape_.format == RecordFormat::kLine && available < layout) {
    r.data = data;
    r.length = static_cast<std::uint32_t>(available);
  } else {
    if (available < layout) flags |= kRecordShort;
    r.data = data;
    r.length = static_cast<std::uint32_t>(std::min<std::uint64_t>(available, layout));
  }
  r.flags = flags;
  ++findings_.records;
  if (flags == 0) return;
  for (int bit = 0; bit < kRecordFlagCount; ++bit)
    if (flags & (1u << bit) && findings_.flagged[bit]++ == 0) findings_.firstFlagged[bit] = r.number;
}

bool RecordReader::NextFixed(Record& r) {
  const std::uint32_t length = shape_.layoutLength;
  const std::size_t available = Ensure(length);
  if (stopped_ || available == 0) return false;
  if (available < length) {
    Stop(RecordStopKind::kRemainder, pos_, available);
    return false;
  }
  Present(r, pos_, At(pos_), length, length, 0);
  pos_ += length;
  return true;
}

bool RecordReader::SkipLongLine(std::uint64_t lineStart, std::uint64_t& lineLength) {
  bool lastWasCr = false;
  for (;;) {
    const std::size_t available = Ensure(1);
    if (stopped_) return false;
    if (available == 0) {  // the last line, without a line end
      lineLength = pos_ - lineStart - (lastWasCr ? 1 : 0);
      return true;
    }
    const unsigned char* p = At(pos_);
    if (const void* lf = std::memchr(p, '\n', available)) {
      const auto k = static_cast<std::size_t>(static_cast<const unsigned char*>(lf) - p);
      const bool cr = k > 0 ? p[k - 1] == '\r' : lastWasCr;
      lineLength = pos_ + k - lineStart - (cr ? 1 : 0);
      pos_ += k + 1;
      return true;
    }
    lastWasCr = p[available - 1] == '\r';
    pos_ += available;
  }
}

bool RecordReader::NextLine(Record& r) {
  const std::uint32_t layout = shape_.layoutLength;
  // The 2 extra bytes let a line of exactly the layout's length show its CR LF, so it is not taken
  // for a long one.
  const std::size_t available = Ensure(std::size_t{layout} + 2);
  if (stopped_ || available == 0) return false;
  const std::uint64_t start = pos_;
  const unsigned char* p = At(start);
  const void* lf = std::memchr(p, '\n', available);
  if (lf != nullptr || start + available >= end_) {
    std::size_t length = lf != nullptr ? static_cast<std::size_t>(static_cast<const unsigned char*>(lf) - p) : available;
    const std::size_t extent = lf != nullptr ? length + 1 : length;
    if (length > 0 && p[length - 1] == '\r') --length;
    pos_ += extent;
    Present(r, start, p, length, length, 0);
    return true;
  }
  // Longer than the layout by more than a line end: keep what is shown,
  // then find where the line ends.
  side_.assign(p, p + layout);
  sideDirty_ = layout;
  pos_ += available;
  std::uint64_t length = 0;
  if (!SkipLongLine(start, length)) return false;
  Present(r, start, side_.data(), layout, length, 0);
  return true;
}

bool RecordReader::NextPrefixed(Record& r, std::uint64_t limit, bool inBlock) {
  const std::size_t h = word_.headerSize;
  const std::uint64_t left = limit - pos_;
  if (left == 0) return false;
  if (left < h) {
    // Inside a block the damage is contained: the rest of the block is given up and NextBlocked
    // goes on with the next. Without blocks nothing tells where another record starts, so the pass
    // stops.
    if (inBlock) {
      NoteBadBlock();
      pos_ = limit;
      return false;
    }
    Stop(RecordStopKind::kCutHeader, pos_, left);
    return false;
  }
  if (Ensure(h) < h) {
    if (!stopped_) Stop(RecordStopKind::kCutHeader, pos_, end_ - pos_);
    return false;
  }
  const unsigned char* p = At(pos_);
  const std::uint64_t word = ReadLength(p, word_);
  std::uint8_t flags = 0;
  if (word_.segmentBytes && (p[2] | p[3]) != 0) flags |= kRecordSegment;
  // A length that counts its own header cannot be less than it, and the subtraction below would
  // wrap. A word of 84 with a 4-byte header means 80 data bytes.
  if (word_.countsHeader && word < h) {
    if (inBlock) {
      NoteBadBlock();
      pos_ = limit;
      return false;
    }
    Stop(RecordStopKind::kBadLength, pos_, word);
    return false;
  }
  const std::uint64_t dataLength = word_.countsHeader ? word - h : word;
  const std::uint64_t room = left - h;
  std::uint64_t available = dataLength;
  // With 100 bytes claimed and 60 left before the limit, available becomes 60 while fullLength
  // stays 100, so the gap can be seen.
  if (dataLength > room) {
    available = room;
    if (inBlock) {
      NoteBadBlock();
      flags |= kRecordBadBlock;
    } else {
      flags |= kRecordCut;
    }
  }
  // Only the bytes the layout shows are loaded; the rest of a long record is stepped over through
  // pos_.
  const std::uint64_t shown = std::min<std::uint64_t>(available, shape_.layoutLength);
  if (Ensure(h + static_cast<std::size_t>(shown)) < h + shown) {
    if (!stopped_) Stop(RecordStopKind::kCutHeader, pos_, end_ - pos_);
    return false;
  }
  const std::uint64_t start = pos_;
  pos_ += h + available;
  Present(r, start, At(start) + h, available, dataLength, flags);
  return true;
}

bool RecordReader::NextBlocked(Record& r) {
  for (;;) {
    if (pos_ >= blockEnd_) {
      const std::uint64_t left = end_ - pos_;
      if (left == 0) return false;
      if (left < kBlockWord || Ensure(kBlockWord) < kBlockWord) {
        if (!stopped_) Stop(RecordStopKind::kCutHeader, pos_, left);
        return false;
      }
      const std::uint64_t length = BlockLength(At(pos_));
      if (length < kBlockWord) {
        Stop(RecordStopKind::kBadBlockLength, pos_, length);
        return false;
      }
      blockStart_ = pos_;
      blockNoted_ = false;
      blockEnd_ = pos_ + length;
      if (blockEnd_ > end_) {
        NoteBadBlock();  // a block longer than the file
        blockEnd_ = end_;
      }
      pos_ += kBlockWord;
      continue;
    }
    if (NextPrefixed(r, blockEnd_, true)) return true;
    if (stopped_) return false;
    pos_ = std::max(pos_, blockEnd_);  // the rest of a damaged block is passed over
  }
}

bool RecordReader::Next(Record& r) {
  if (stopped_) return false;
  switch (shape_.format) {
    case RecordFormat::kFixed:
      return NextFixed(r);
    case RecordFormat::kLine:
      return NextLine(r);
    case RecordFormat::kBdw:
      return NextBlocked(r);
    default:
      return NextPrefixed(r, end_, false);
  }
}

// The bytes are recognised by address and length, so the start of a long line kept in side_ is
// handed over too. After the swap record.data still points at the same bytes, now owned by into,
// and the emptied side_ makes Present build a new padded record.
bool RecordReader::TakeRecordBytes(const Record& record, std::vector<unsigned char>& into) {
  if (side_.empty() || record.data != side_.data() || record.length != side_.size()) return false;
  into.swap(side_);
  side_.clear();
  sideDirty_ = 0;
  return true;
}

std::uint64_t RecordReader::Skip(std::uint64_t count) {
  // A stream's records are counted as they come: its end is not known.
  if (shape_.format == RecordFormat::kFixed && !streaming_) {
    // Whole fixed records carry no flags, so counting them gives the same findings as reading
    // them. From offset 0 with 250 bytes and a layout of 80, Skip(5) returns 3 and leaves pos_ at
    // 240, where Next stops on the 10-byte remainder.
    const std::uint64_t n = std::min(count, (end_ - pos_) / shape_.layoutLength);
    pos_ += n * shape_.layoutLength;
    count_ += n;
    findings_.records += n;
    return n;
  }
  Record r;
  std::uint64_t n = 0;
  while (n < count && Next(r)) ++n;
  return n;
}

}  // namespace rosk
