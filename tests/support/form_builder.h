// Builds FORM definition files byte by byte for the tests: the 212-byte
// header, global attribute records, attribute records, the item table and
// the record-definition table, all numbers big-endian 16-bit words.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace rosk::test {

// A built file and where its parts lie, so tests can cut or poke it.
struct FormFile {
  std::string bytes;
  std::uint32_t globals = 0;       // first global attribute record
  std::uint32_t attributes = 0;    // first attribute record
  std::uint32_t itemTable = 0;     // 0 when the file has no item entries
  std::uint32_t terminator = 0;    // the 0xFF 0xFF after the item entries
  std::uint32_t recordTable = 0;   // 0 when the file has no record definitions
  std::vector<std::uint32_t> attributeOf;  // attribute record of each item

  std::uint16_t Word(std::uint32_t offset) const;
  void PutWord(std::uint32_t offset, std::uint16_t value);
  void PutByte(std::uint32_t offset, std::uint8_t value) { bytes[offset] = static_cast<char>(value); }
  FormFile Cut(std::size_t size) const;
};

class FormBuilder {
 public:
  static constexpr std::uint32_t kHeaderSize = 212;
  static constexpr std::uint32_t kGlobalSize = 8;
  static constexpr std::uint32_t kAttributeSize = 16;
  static constexpr std::uint32_t kItemEntrySize = 8;
  static constexpr std::uint32_t kRecordEntrySize = 24;

  // An item-table entry: name (up to 6 bytes, blank padded), the attribute
  // character of its global record ('!' alphanumeric, '"' numeric,
  // '#' national, or any other byte) and its length.
  FormBuilder& Item(const std::string& name, char attribute, std::uint16_t length);
  // A record-definition entry; attribute is the code itself (0, 1, 2, 16 ...).
  FormBuilder& Record(std::uint8_t level, const std::string& name, std::uint8_t attribute, std::uint16_t length,
                      std::uint16_t occurs = 0);
  // Puts the attribute records and then the global records after the
  // tables instead of before them, so a cut file loses them first.
  FormBuilder& AttributesLast();
  // Ends the record table at the end of the file instead of a zero byte.
  FormBuilder& NoRecordTableEnd();

  FormFile Build() const;

 private:
  struct ItemEntry {
    std::string name;
    char attribute;
    std::uint16_t length;
  };
  struct RecordEntry {
    std::uint8_t level;
    std::string name;
    std::uint8_t attribute;
    std::uint16_t length;
    std::uint16_t occurs;
  };
  std::vector<ItemEntry> items_;
  std::vector<RecordEntry> records_;
  bool attributesLast_ = false;
  bool recordTableEnd_ = true;
};

}  // namespace rosk::test
