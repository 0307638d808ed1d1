// One analysis history record: the set of source files one analysis read.
#pragma once

#include <cstdint>

namespace rosk {

inline constexpr int kHistoryPathCount = 100;
inline constexpr int kHistoryPathSize = 260;
// Sets kept in the list and the file: the newest, so the file stays bounded.
inline constexpr int kHistoryKeep = 100;

struct HistoryEntry {
  std::int32_t Count;  // paths stored, 1-100
  char Paths[kHistoryPathCount][kHistoryPathSize];  // zero after each terminator and from Count on
};

static_assert(sizeof(HistoryEntry) == 26004, "history files hold entries of exactly 26,004 bytes");

}  // namespace rosk
