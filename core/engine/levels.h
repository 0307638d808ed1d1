// Level numbers with a meaning of their own: 66 renames, 77 stands alone,
// 78 names a constant, 88 names a condition. How the structure reads them.
#pragma once

#include <cstdint>

#include "engine/cbl_records.h"

namespace rosk {

inline constexpr std::uint32_t kLevelRenames = 66;
inline constexpr std::uint32_t kLevelIndependent = 77;
inline constexpr std::uint32_t kLevelConstant = 78;
inline constexpr std::uint32_t kLevelCondition = 88;

// The level as blocks and groups see it: a 77 is a record of its own, as an
// 01 is, and so stands a 78 constant; a 66 belongs to its record and to
// nothing below it.
constexpr std::uint32_t StructuralLevel(std::uint32_t level) {
  return level == kLevelIndependent || level == kLevelConstant ? 1 : level == kLevelRenames ? 2 : level;
}
inline std::uint32_t StructuralLevel(const CBLITEM& item) { return StructuralLevel(item.Level); }

// Condition names, renames and constants occupy no storage of their own.
constexpr bool HoldsNoStorage(std::uint32_t level) {
  return level == kLevelRenames || level == kLevelConstant || level == kLevelCondition;
}

// Levels of the entries that describe data: 01-49 and 77.
constexpr bool IsDataLevel(std::uint32_t level) { return (level >= 1 && level <= 49) || level == kLevelIndependent; }

}  // namespace rosk
