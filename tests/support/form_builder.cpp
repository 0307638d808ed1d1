/*
 * Lays out a binary form file in memory from the entries collected by the chained calls, and gives
 * it back with the offsets of its parts. Build first sizes and places the parts, then allocates
 * zero-filled bytes, then writes header words and tables into them. It leaves the builder
 * unchanged, so a test can alter or cut one result and still build another.
 */
#include "support/form_builder.h"

#include <stdexcept>

namespace rosk::test {

namespace {

void Put16(std::string& bytes, std::uint32_t offset, std::uint16_t value) {
  bytes[offset] = static_cast<char>(value >> 8);
  bytes[offset + 1] = static_cast<char>(value & 0xFF);
}

// The result is exactly width bytes, so the replace calls in Build overwrite in place and shift
// nothing behind them.
std::string Padded(const std::string& name, std::size_t width) {
  std::string out = name.substr(0, width);
  out.resize(width, ' ');
  return out;
}

}  // namespace

std::uint16_t FormFile::Word(std::uint32_t offset) const {
  return static_cast<std::uint16_t>((static_cast<unsigned char>(bytes[offset]) << 8) |
                                    static_cast<unsigned char>(bytes[offset + 1]));
}

void FormFile::PutWord(std::uint32_t offset, std::uint16_t value) { Put16(bytes, offset, value); }

// The offsets are copied unchanged and may point past the new end.
FormFile FormFile::Cut(std::size_t size) const {
  FormFile cut = *this;
  cut.bytes.resize(size);
  return cut;
}

FormBuilder& FormBuilder::Item(const std::string& name, char attribute, std::uint16_t length) {
  items_.push_back({name, attribute, length});
  return *this;
}

FormBuilder& FormBuilder::Record(std::uint8_t level, const std::string& name, std::uint8_t attribute,
                                 std::uint16_t length, std::uint16_t occurs) {
  records_.push_back({level, name, attribute, length, occurs});
  return *this;
}

FormBuilder& FormBuilder::AttributesLast() {
  attributesLast_ = true;
  return *this;
}

FormBuilder& FormBuilder::NoRecordTableEnd() {
  recordTableEnd_ = false;
  return *this;
}

FormFile FormBuilder::Build() const {
  // One global attribute record per attribute character, shared by the items.
  std::string globalChars;
  // Characters are kept in order of first use, and the position in this string is the index of the
  // global record.
  for (const ItemEntry& item : items_)
    if (globalChars.find(item.attribute) == std::string::npos) globalChars += item.attribute;

  const auto globalsSize = static_cast<std::uint32_t>(globalChars.size() * kGlobalSize);
  const auto attributesSize = static_cast<std::uint32_t>(items_.size() * kAttributeSize);
  const auto itemTableSize = static_cast<std::uint32_t>(items_.size() * kItemEntrySize + 2);
  const auto recordTableSize =
      static_cast<std::uint32_t>(records_.size() * kRecordEntrySize + (recordTableEnd_ ? 1 : 0));

  FormFile f;
  std::uint32_t at = kHeaderSize;
  // Hands out adjoining ranges. Two items sharing one character, in the default order, give
  // globals at 212, attributes at 220, the item table at 252 and its terminator at 268.
  auto place = [&at](std::uint32_t size) {
    std::uint32_t start = at;
    at += size;
    return start;
  };
  if (!attributesLast_) {
    f.globals = place(globalsSize);
    f.attributes = place(attributesSize);
  }
  f.itemTable = place(itemTableSize);
  f.terminator = f.itemTable + static_cast<std::uint32_t>(items_.size() * kItemEntrySize);
  if (!records_.empty()) f.recordTable = place(recordTableSize);
  if (attributesLast_) {
    f.attributes = place(attributesSize);
    f.globals = place(globalsSize);
  }
  // Offsets are stored in 16 bits, and an item entry also sets the top bit of its attribute
  // offset, so the attribute records have to end by 0x8000.
  if (at > 0xFFFF || f.attributes + attributesSize > 0x8000) throw std::length_error("FORM fixture too large");
  // Bytes not written below stay zero; the one ending the record table comes from here.
  f.bytes.assign(at, '\0');

  f.bytes.replace(0, 8, "FORMDEF1");
  for (std::uint32_t word : {0xA2u, 0xAEu, 0xB2u, 0xBEu}) f.PutWord(word, kHeaderSize);
  f.PutWord(0xA6, static_cast<std::uint16_t>(f.itemTable));
  f.PutWord(0xD2, static_cast<std::uint16_t>(f.recordTable));

  for (std::size_t g = 0; g < globalChars.size(); ++g)
    f.bytes[f.globals + g * kGlobalSize + 2] = globalChars[g];

  for (std::size_t k = 0; k < items_.size(); ++k) {
    const ItemEntry& item = items_[k];
    const auto attribute = static_cast<std::uint32_t>(f.attributes + k * kAttributeSize);
    const auto global = static_cast<std::uint32_t>(f.globals + globalChars.find(item.attribute) * kGlobalSize);
    f.attributeOf.push_back(attribute);
    f.PutWord(attribute, static_cast<std::uint16_t>(global));
    f.PutWord(attribute + 10, item.length);
    f.PutWord(attribute + 14, static_cast<std::uint16_t>(k + 1));

    const auto entry = static_cast<std::uint32_t>(f.itemTable + k * kItemEntrySize);
    f.bytes.replace(entry, 6, Padded(item.name, 6));
    // An attribute record at 220 (0xDC) is stored as 0x80DC.
    f.PutWord(entry + 6, static_cast<std::uint16_t>(0x8000 | attribute));
  }
  f.PutWord(f.terminator, 0xFFFF);

  for (std::size_t k = 0; k < records_.size(); ++k) {
    const RecordEntry& r = records_[k];
    const auto entry = static_cast<std::uint32_t>(f.recordTable + k * kRecordEntrySize);
    // An entry starts with its own size, so the zero byte after the last one cannot be taken for
    // another entry.
    f.PutByte(entry, kRecordEntrySize);
    f.PutByte(entry + 1, r.level);
    f.PutWord(entry + 2, r.length);
    f.PutByte(entry + 4, r.attribute);
    f.PutWord(entry + 6, r.occurs);
    f.bytes.replace(entry + 16, 8, Padded(r.name, 8));
  }
  return f;
}

}  // namespace rosk::test
