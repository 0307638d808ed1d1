/*
 * Writes a zip archive front to back without seeking: each entry is a local header, deflated data
 * and a descriptor, and a directory of all entries ends the archive. The calls for an entry are
 * BeginEntry, Write as often as needed, and EndEntry; Finish comes when none is open. All output
 * passes through Put, which advances position_, the source of the offsets and packed sizes. An
 * error or a call out of order sets failed_, and later calls then fail too.
 */
#include "export/zip_writer.h"

#include <zlib.h>

#include <algorithm>
#include <ctime>

namespace rosk {

namespace {

constexpr std::uint32_t kLocalHeader = 0x04034b50;
constexpr std::uint32_t kDataDescriptor = 0x08074b50;
constexpr std::uint32_t kCentralHeader = 0x02014b50;
constexpr std::uint32_t kEndOfCentral = 0x06054b50;
constexpr std::uint32_t kZip64EndOfCentral = 0x06064b50;
constexpr std::uint32_t kZip64Locator = 0x07064b50;
// Bit 3: sizes and CRC follow the data; bit 11: names are UTF-8.
constexpr std::uint16_t kFlags = 0x0808;
constexpr std::uint16_t kDeflated = 8;
constexpr std::uint16_t kVersion = 20;
constexpr std::uint16_t kVersionZip64 = 45;
constexpr std::size_t kOutChunk = std::size_t{1} << 18;
// zlib's CRC counts its input in 32-bit units.
constexpr std::size_t kInChunk = std::size_t{1} << 30;

// Fields are written low byte first whatever the machine: Put32 of 0x04034b50 gives the bytes 50
// 4B 03 04.
void Put16(std::string& s, std::uint32_t v) {
  s.push_back(static_cast<char>(v & 0xFF));
  s.push_back(static_cast<char>((v >> 8) & 0xFF));
}
void Put32(std::string& s, std::uint32_t v) {
  Put16(s, v & 0xFFFF);
  Put16(s, v >> 16);
}
void Put64(std::string& s, std::uint64_t v) {
  Put32(s, static_cast<std::uint32_t>(v));
  Put32(s, static_cast<std::uint32_t>(v >> 32));
}

// Now, in the date and time fields of the format (UTC, two-second steps).
// (<chrono> cannot be built with the program's character set.)
void DosNow(std::uint16_t& time, std::uint16_t& date) {
  const std::int64_t now = static_cast<std::int64_t>(std::time(nullptr));
  const std::int64_t seconds = ((now % 86400) + 86400) % 86400;
  // Days since 1970-01-01 to a civil date (proleptic Gregorian).
  const std::int64_t z = (now - seconds) / 86400 + 719468;
  // Years are counted from 1 March, which puts a leap day last, in eras of 400 years or 146097
  // days. Day 0 gives z = 719468, era 4, doe 135080, yoe 369, doy 306 and mp 10, so 1 January of
  // 369 + 1600 + 1 = 1970.
  const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const std::int64_t doe = z - era * 146097;
  const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const std::int64_t mp = (5 * doy + 2) / 153;
  const std::int64_t day = doy - (153 * mp + 2) / 5 + 1;
  const std::int64_t month = mp < 10 ? mp + 3 : mp - 9;
  // The year field has seven bits counted from 1980, so a clock outside 1980 to 2107 is clamped to
  // what fits.
  const std::int64_t year = std::clamp<std::int64_t>(yoe + era * 400 + (month <= 2 ? 1 : 0), 1980, 2107);
  date = static_cast<std::uint16_t>(((year - 1980) << 9) | (month << 5) | day);
  time = static_cast<std::uint16_t>(((seconds / 3600) << 11) | (((seconds / 60) % 60) << 5) | ((seconds % 60) / 2));
}

}  // namespace

ZipWriter::ZipWriter(IExportOutput& out, std::uint64_t before)
    : out_(out), deflater_(std::make_unique<BlockDeflater>()), position_(before) {
  // One time stamp serves the whole archive, so the directory repeats what the local headers say.
  DosNow(dosTime_, dosDate_);
  // Compressed blocks go through Put as well, so position_ counts them. The lambda holds this, so
  // the writer has to stay at its address.
  sink_ = [this](std::string_view block) { return Put(block); };
}

ZipWriter::~ZipWriter() = default;

bool ZipWriter::Fail() {
  failed_ = true;
  return false;
}

bool ZipWriter::Put(std::string_view bytes) {
  if (failed_ || !out_.Write(bytes)) return Fail();
  position_ += bytes.size();
  return true;
}

bool ZipWriter::BeginEntry(std::string_view name) {
  if (failed_ || open_ || name.empty() || name.size() > 0xFFFF) return Fail();
  // position_ is still the start of the local header here, which is the offset the directory must
  // give.
  entries_.push_back({std::string(name), 0, 0, 0, position_});
  std::string header;
  Put32(header, kLocalHeader);
  Put16(header, kVersion);
  Put16(header, kFlags);
  Put16(header, kDeflated);
  Put16(header, dosTime_);
  Put16(header, dosDate_);
  Put32(header, 0);  // CRC and sizes: in the descriptor
  Put32(header, 0);
  Put32(header, 0);
  Put16(header, static_cast<std::uint32_t>(name.size()));
  Put16(header, 0);
  header.append(name);
  open_ = true;
  entryBytes_ = 0;
  crc_ = 0;
  const bool ok = Put(header);
  // Taken after the header, so that the packed size leaves it out.
  dataStart_ = position_;
  return ok;
}

bool ZipWriter::Write(std::string_view bytes) {
  if (failed_ || !open_) return Fail();
  if (bytes.empty()) return true;
  // Tested before the bytes are counted. kMaxEntryBytes has to fit 32 bits, as the size fields do.
  if (entryBytes_ + bytes.size() > kMaxEntryBytes) return Fail();
  entryBytes_ += bytes.size();
  for (std::string_view rest = bytes; !rest.empty();) {
    const std::size_t take = std::min(rest.size(), kInChunk);
    crc_ = static_cast<std::uint32_t>(crc32(crc_, reinterpret_cast<const Bytef*>(rest.data()), static_cast<uInt>(take)));
    rest.remove_prefix(take);
  }
  return deflater_->Write(bytes, sink_) || Fail();
}

bool ZipWriter::EndEntry() {
  if (failed_ || !open_) return Fail();
  // The deflater's last output must be written before position_ is read: data from 1000 to 1500
  // has a packed size of 500.
  if (!deflater_->Finish(sink_)) return Fail();
  const std::uint64_t packed = position_ - dataStart_;
  if (packed > kMaxEntryBytes) return Fail();
  open_ = false;
  Entry& e = entries_.back();
  e.crc = crc_;
  e.packed = static_cast<std::uint32_t>(packed);
  e.size = static_cast<std::uint32_t>(entryBytes_);
  std::string descriptor;
  Put32(descriptor, kDataDescriptor);
  Put32(descriptor, e.crc);
  Put32(descriptor, e.packed);
  Put32(descriptor, e.size);
  return Put(descriptor);
}

bool ZipWriter::Finish() {
  if (failed_ || open_) return Fail();
  const std::uint64_t directoryStart = position_;
  std::string block;
  for (const Entry& e : entries_) {
    // An entry that starts past 4 GiB keeps its offset in a zip64 field.
    const bool far = e.offset >= 0xFFFFFFFFu;
    Put32(block, kCentralHeader);
    Put16(block, far ? kVersionZip64 : kVersion);  // made by: MS-DOS attributes
    Put16(block, far ? kVersionZip64 : kVersion);
    Put16(block, kFlags);
    Put16(block, kDeflated);
    Put16(block, dosTime_);
    Put16(block, dosDate_);
    Put32(block, e.crc);
    Put32(block, e.packed);
    Put32(block, e.size);
    Put16(block, static_cast<std::uint32_t>(e.name.size()));
    // Two bytes of id, two of length and eight of offset make the 12.
    Put16(block, far ? 12 : 0);
    Put16(block, 0);  // comment
    Put16(block, 0);  // disk
    Put16(block, 0);  // internal attributes
    Put32(block, 0);  // external attributes
    // 0xFFFFFFFF sends a reader to the zip64 field, which is why far includes that very value.
    Put32(block, far ? 0xFFFFFFFFu : static_cast<std::uint32_t>(e.offset));
    block.append(e.name);
    if (far) {
      Put16(block, 0x0001);
      Put16(block, 8);
      Put64(block, e.offset);
    }
    if (block.size() >= kOutChunk) {
      if (!Put(block)) return false;
      block.clear();
    }
  }
  // Full blocks may have gone out already, so the size is what was written plus what still waits
  // in block.
  const std::uint64_t directorySize = position_ + block.size() - directoryStart;
  const std::uint64_t count = entries_.size();
  const bool zip64 = count >= 0xFFFF || directoryStart >= 0xFFFFFFFFu || directorySize >= 0xFFFFFFFFu;
  if (zip64) {
    // Taken before the record is appended, as the locator has to point at its first byte.
    const std::uint64_t recordAt = position_ + block.size();
    Put32(block, kZip64EndOfCentral);
    Put64(block, 44);  // the record's size after this field
    Put16(block, kVersionZip64);
    Put16(block, kVersionZip64);
    Put32(block, 0);
    Put32(block, 0);
    Put64(block, count);
    Put64(block, count);
    Put64(block, directorySize);
    Put64(block, directoryStart);
    Put32(block, kZip64Locator);
    Put32(block, 0);
    Put64(block, recordAt);
    Put32(block, 1);
  }
  Put32(block, kEndOfCentral);
  Put16(block, 0);
  Put16(block, 0);
  // A field at its largest value tells a reader to take the real one from the zip64 record.
  Put16(block, zip64 ? 0xFFFF : static_cast<std::uint32_t>(count));
  Put16(block, zip64 ? 0xFFFF : static_cast<std::uint32_t>(count));
  Put32(block, zip64 ? 0xFFFFFFFFu : static_cast<std::uint32_t>(directorySize));
  Put32(block, zip64 ? 0xFFFFFFFFu : static_cast<std::uint32_t>(directoryStart));
  Put16(block, 0);
  return Put(block);
}

}  // namespace rosk
