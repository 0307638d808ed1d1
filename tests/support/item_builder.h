// Items as the analysis gives them, built by hand for tests that need a
// layout but no analysis run.
#pragma once

#include <cstdint>

#include "engine/cbl_records.h"
#include "engine/text_store.h"

namespace rosk::test {

// A text for an item built by hand, kept until the tests end.
inline StoredText KeepText(const char* text) {
  static TextStore store;
  return store.Keep(text);
}

struct ItemShape {
  const char* pic;           // TypeDef
  std::uint32_t flags;       // TypeFlags
  std::uint32_t size;        // TypeSize
  std::int32_t intDigits;
  std::int32_t decDigits;
  std::uint8_t usage = kUsageDisplay;
  const char* compress = "";
  std::int32_t scale = 0;  // P positions: + on the right, - on the left

  // The same shape with another usage word.
  ItemShape WithUsage(const char* word) const {
    ItemShape s = *this;
    s.compress = word;
    return s;
  }
  // The same shape scaled by P.
  ItemShape WithScale(std::int32_t p) const {
    ItemShape s = *this;
    s.scale = p;
    return s;
  }
};

inline CBLITEM MakeItem(const ItemShape& s, std::int32_t pos = 0, const char* name = "ITEM") {
  CBLITEM item{};
  item.Descriptor = KeepText(name);
  item.TypeDef = KeepText(s.pic);
  item.Compress = KeepText(s.compress);
  item.TypeFlags = s.flags;
  item.TypeSize = s.size;
  item.IntDigits = s.intDigits;
  item.DecDigits = s.decDigits;
  item.Scale = s.scale;
  item.UsageKind = s.usage;
  item.TypePos = pos;
  item.StructLevel = -1;
  item.Level = 5;
  return item;
}

inline CBLITEM MakeGroup(const char* name, std::uint32_t size, std::int32_t pos = 0, std::uint32_t level = 1) {
  CBLITEM item{};
  item.Descriptor = KeepText(name);
  item.IsGroup = 1;
  item.TypeSize = size;
  item.TypePos = pos;
  item.StructLevel = -1;
  item.Level = level;
  return item;
}

// Flag sets the picture classes give.
inline constexpr std::uint32_t kUnsignedNum = kFlagNumeric | kFlagUnsigned;
inline constexpr std::uint32_t kSignedNum = kFlagNumeric | kFlagSigned;
inline constexpr std::uint32_t kPoint = kFlagDecimalPoint;
inline constexpr std::uint32_t kComp = kFlagCompressed;

inline ItemShape Packed(const char* pic, std::uint32_t flags, std::uint32_t size, std::int32_t i, std::int32_t d) {
  return {pic, flags | kComp, size, i, d, kUsagePacked, "COMP-3"};
}
inline ItemShape Binary(const char* pic, const char* word, std::uint32_t flags, std::uint32_t size, std::int32_t i,
                       std::int32_t d) {
  return {pic, flags | kComp, size, i, d, kUsageBinary, word};
}
inline ItemShape Display(const char* pic, std::uint32_t flags, std::uint32_t size, std::int32_t i, std::int32_t d) {
  return {pic, flags, size, i, d};
}
inline ItemShape Text(const char* pic, std::uint32_t size, bool doubleByte = false) {
  return {pic, kFlagCharacter | (doubleByte ? kFlagDoubleByte : 0u), size, static_cast<std::int32_t>(size), 0};
}

}  // namespace rosk::test
