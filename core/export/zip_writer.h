// A zip archive written front to back into an output, as Office Open XML
// packages are: entries one after another, each deflated (zlib, in blocks
// that helper threads compress) while it is written, its CRC and sizes in a
// data descriptor after its data, and the central directory at the end.
// Memory is a few blocks and a line per entry, whatever the entries hold. Archives past 4 GiB get the zip64 end
// records; an entry itself must stay below 4 GiB (EntryBytes tells).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "export/block_deflate.h"
#include "export/export_writers.h"

namespace rosk {

class ZipWriter {
 public:
  // The largest entry the archive holds (the sizes are 32-bit fields).
  static constexpr std::uint64_t kMaxEntryBytes = 0xFFFFFFFFu;

  // `before`: bytes the file already holds ahead of the archive (its offsets
  // count from the file's start).
  explicit ZipWriter(IExportOutput& out, std::uint64_t before = 0);
  ~ZipWriter();
  ZipWriter(const ZipWriter&) = delete;
  ZipWriter& operator=(const ZipWriter&) = delete;

  // Starts an entry (the one before must have ended). Names are UTF-8.
  bool BeginEntry(std::string_view name);
  bool Write(std::string_view bytes);
  bool EndEntry();
  // The central directory and the end records; no entry may be open.
  bool Finish();

  // Bytes given to the open entry so far.
  std::uint64_t EntryBytes() const { return entryBytes_; }
  // Whether a write failed or a limit was passed: nothing more is written.
  bool Failed() const { return failed_; }

 private:
  struct Entry {
    std::string name;
    std::uint32_t crc;
    std::uint32_t packed;
    std::uint32_t size;
    std::uint64_t offset;
  };
  bool Put(std::string_view bytes);
  bool Fail();

  IExportOutput& out_;
  std::unique_ptr<BlockDeflater> deflater_;
  BlockDeflater::Sink sink_;
  std::vector<Entry> entries_;
  std::uint64_t position_ = 0;  // bytes written to the output
  std::uint64_t dataStart_ = 0;  // where the open entry's data starts
  std::uint64_t entryBytes_ = 0;
  std::uint32_t crc_ = 0;
  bool open_ = false;
  bool failed_ = false;
  std::uint16_t dosTime_ = 0;
  std::uint16_t dosDate_ = 0;
};

}  // namespace rosk
