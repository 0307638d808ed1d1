/*
 * Reads a zip archive held in memory, checking it strictly, and picks rows, cells and values out
 * of sheet XML by plain text search. ReadZip starts at the end record, walks the central directory
 * and compares each entry with its local header and data descriptor before inflating it; the first
 * mismatch stops the reading with a reason. The XML helpers build on each other: RowValues splits
 * a row with RowCells, finds each column through Attribute and takes the content from CellValue.
 */
#include "support/zip_reader.h"

#include <zlib.h>

#include <cstdint>

namespace rosk::test {

namespace {

std::uint32_t Get16(std::string_view s, std::size_t at) {
  return static_cast<unsigned char>(s[at]) | static_cast<std::uint32_t>(static_cast<unsigned char>(s[at + 1])) << 8;
}
std::uint32_t Get32(std::string_view s, std::size_t at) { return Get16(s, at) | Get16(s, at + 2) << 16; }

bool Inflate(std::string_view packed, std::size_t size, std::string& out) {
  out.assign(size, '\0');
  z_stream z{};
  // Negative window bits make zlib expect raw deflate data without its own header, which is how
  // zip entries hold it.
  if (inflateInit2(&z, -MAX_WBITS) != Z_OK) return false;
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(packed.data()));
  z.avail_in = static_cast<uInt>(packed.size());
  z.next_out = reinterpret_cast<Bytef*>(out.data());
  z.avail_out = static_cast<uInt>(out.size());
  const int status = inflate(&z, Z_FINISH);
  // The stream has to end exactly where both buffers do, so a wrong size in the directory fails in
  // either direction.
  const bool ok = status == Z_STREAM_END && z.avail_out == 0 && z.avail_in == 0;
  inflateEnd(&z);
  return ok;
}

}  // namespace

ZipContents ReadZip(std::string_view a) {
  ZipContents zip;
  // Returns a copy of what was gathered so far, so entries read before the failure stay beside the
  // reason.
  auto fail = [&](const std::string& why) {
    zip.error = why;
    return zip;
  };
  if (a.size() < 22) return fail("too short");
  const std::size_t end = a.size() - 22;  // the writer adds no comment
  if (Get32(a, end) != 0x06054b50) return fail("no end record at the end");
  const std::uint32_t count = Get16(a, end + 10);
  std::size_t at = Get32(a, end + 16);
  if (at + Get32(a, end + 12) != end) return fail("the directory does not end where the end record starts");
  for (std::uint32_t k = 0; k < count; ++k) {
    if (at + 46 > end || Get32(a, at) != 0x02014b50) return fail("bad central header");
    const std::uint32_t crc = Get32(a, at + 16), packed = Get32(a, at + 20), size = Get32(a, at + 24);
    const std::uint32_t nameLength = Get16(a, at + 28), extra = Get16(a, at + 30), comment = Get16(a, at + 32);
    const std::size_t local = Get32(a, at + 42);
    const std::string name(a.substr(at + 46, nameLength));
    // Steps over the 46 fixed bytes and the three variable fields: a 10-byte name with neither
    // extra nor comment moves on by 56.
    at += 46 + nameLength + extra + comment;
    if (local + 30 > a.size() || Get32(a, local) != 0x04034b50) return fail(name + ": bad local header");
    if (Get16(a, local + 8) != 8) return fail(name + ": not deflated");
    if (a.substr(local + 30, Get16(a, local + 26)) != name) return fail(name + ": names differ");
    // The local header has its own extra length, which may differ from the one in the directory,
    // so it is read afresh.
    const std::size_t data = local + 30 + Get16(a, local + 26) + Get16(a, local + 28);
    const std::size_t descriptor = data + packed;
    // The descriptor is 16 bytes: signature, CRC, packed size and full size.
    if (descriptor + 16 > a.size() || Get32(a, descriptor) != 0x08074b50 || Get32(a, descriptor + 4) != crc ||
        Get32(a, descriptor + 8) != packed || Get32(a, descriptor + 12) != size)
      return fail(name + ": the data descriptor disagrees with the directory");
    std::string bytes;
    if (!Inflate(a.substr(data, packed), size, bytes)) return fail(name + ": does not inflate to its size");
    if (crc32(0, reinterpret_cast<const Bytef*>(bytes.data()), static_cast<uInt>(bytes.size())) != crc)
      return fail(name + ": CRC differs");
    if (zip.parts.count(name) != 0) return fail(name + ": twice");
    // Keeps the order of the directory.
    zip.names.push_back(name);
    zip.parts[name] = std::move(bytes);
  }
  return zip;
}

std::vector<std::string> SheetRows(const std::string& xml) {
  std::vector<std::string> rows;
  for (std::size_t at = xml.find("<row"); at != std::string::npos; at = xml.find("<row", at)) {
    const std::size_t close = xml.find("</row>", at);
    if (close == std::string::npos) break;
    rows.push_back(xml.substr(at, close + 6 - at));
    // Resuming at the closing tag is enough, as its slash keeps it from matching the search text.
    at = close;
  }
  return rows;
}

std::vector<std::string> RowCells(const std::string& row) {
  std::vector<std::string> cells;
  for (std::size_t at = row.find("<c"); at != std::string::npos; at = row.find("<c", at)) {
    const std::size_t tagEnd = row.find('>', at);
    if (tagEnd == std::string::npos) break;
    // A self-closing cell ends with its own tag; otherwise the cell runs through the 4 characters
    // of the closing tag.
    const std::size_t end = row[tagEnd - 1] == '/' ? tagEnd + 1 : row.find("</c>", tagEnd) + 4;
    cells.push_back(row.substr(at, end - at));
    at = end;
  }
  return cells;
}

std::string CellValue(const std::string& cell) {
  for (const char* open : {"<t>", "<t xml:space=\"preserve\">", "<v>"}) {
    const std::size_t at = cell.find(open);
    if (at == std::string::npos) continue;
    const std::size_t from = at + std::char_traits<char>::length(open);
    // The value ends at the next tag, and XML escapes in it are returned undecoded.
    return cell.substr(from, cell.find('<', from) - from);
  }
  return {};
}

std::vector<std::string> RowValues(const std::string& row, std::size_t width) {
  std::vector<std::string> values;
  std::size_t column = 0;
  for (const std::string& cell : RowCells(row)) {
    const std::string ref = Attribute(cell, "r");
    // Letters count in base 26 with A as 1: AB12 gives 1 * 26 + 2 = 28, less one is column 27. A
    // cell without a reference goes right after the previous one.
    if (!ref.empty()) {
      column = 0;
      for (char c : ref) {
        if (c < 'A' || c > 'Z') break;
        column = column * 26 + static_cast<std::size_t>(c - 'A' + 1);
      }
      --column;
    }
    // Columns skipped by the references become empty strings.
    if (values.size() <= column) values.resize(column + 1);
    values[column++] = CellValue(cell);
  }
  // Pads a short row but does not cut a longer one.
  if (values.size() < width) values.resize(width);
  return values;
}

std::string Attribute(std::string_view element, std::string_view name) {
  const std::string_view tag = element.substr(0, element.find('>'));
  // The leading blank keeps a search for r from matching the tail of a longer attribute name.
  const std::string key = " " + std::string(name) + "=\"";
  const std::size_t at = tag.find(key);
  if (at == std::string_view::npos) return {};
  const std::size_t from = at + key.size();
  return std::string(tag.substr(from, tag.find('"', from) - from));
}

}  // namespace rosk::test
