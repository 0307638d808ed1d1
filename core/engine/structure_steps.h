// The steps that complete the item list after the first pass: OCCURS
// expansion, REDEFINES, groups, offsets and group sizes.
#pragma once

#include "engine/parser_cbl.h"

namespace rosk {

class StructureSteps {
 public:
  explicit StructureSteps(CParserCBL& parser) : parser_(parser) {}
  // Each returns false when the stage was stopped.
  bool ExpandOccurs();
  bool ResolveRedefines();
  bool LinkGroups();
  bool AssignOffsets();
  bool SumGroups();

 private:
  std::uint64_t GroupSum(std::size_t g) const;
  bool OffsetOverflow();

  CParserCBL& parser_;
};

}  // namespace rosk
