// The steps that complete the item list after the first pass: OCCURS
// expansion, REDEFINES, groups, offsets and group sizes.
#pragma once

#include "engine/parser_cbl.h"

namespace rosk {

// The item that the 66 entry at index i renames first (the nearest of that
// name before it, within its record), or -1.
std::int32_t RenamedItem(const ItemList& items, std::size_t i);
// The item after THRU in that phrase: -1 when none of that name is found,
// kNoThru when the phrase has no THRU.
inline constexpr std::int32_t kNoThru = -2;
std::int32_t RenamedThruItem(const ItemList& items, std::size_t i);

class StructureSteps {
 public:
  explicit StructureSteps(CParserCBL& parser) : parser_(parser) {}
  // Each returns false when the stage was stopped.
  bool ExpandOccurs();
  bool ResolveRedefines();
  bool LinkGroups();
  // Offsets and group sizes in one walk (offset_step.cpp).
  bool AssignOffsets();

 private:
  // Stops the stage, before any copy is made, when the expansion would make
  // more items than can be held; true when it did.
  bool RefuseHopelessExpansion(std::size_t written);
  std::uint64_t GroupSum(std::size_t g) const;
  void PlaceEntriesWithoutStorage();
  bool OffsetOverflow();
  std::uint32_t SyncAlignment(const CBLITEM& item) const;

  CParserCBL& parser_;
};

}  // namespace rosk
