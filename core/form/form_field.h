// One item definition read from a FORM file: what one generated COBOL entry
// is made from.
#pragma once

#include <cstdint>

namespace rosk {

enum FormAttributeCode : std::uint16_t {
  kFormAlphanumeric = 0,
  kFormNumeric = 1,
  kFormNational = 2,
  kFormGroup = 16,
};

// Zero-filled, allocated singly from the engine heap.
struct FORMFIELD {
  std::uint8_t LevelNo;
  std::int32_t Indent;      // blanks between the sequence area and the level number
  char Name[128];           // NUL-terminated; at most 8 bytes come from the file
  std::uint16_t Length;     // bytes
  std::uint16_t Attribute;  // FormAttributeCode, or any other value as read
  std::uint16_t Occurs;     // 0: no OCCURS clause
};

}  // namespace rosk
