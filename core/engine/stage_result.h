// What a stage run gives back: whether it ran to its end, and how long it
// took. A fast run may take 0 ms, so the time alone never tells success.
#pragma once

#include <cstdint>

namespace rosk {

struct StageResult {
  bool ok = false;
  std::int32_t ms = 0;  // elapsed milliseconds of a completed run; 0 after a failure

  static constexpr StageResult Completed(std::int64_t ms) {
    return {true, static_cast<std::int32_t>(ms < 0 ? 0 : ms > INT32_MAX ? INT32_MAX : ms)};
  }
  static constexpr StageResult Failed() { return {false, 0}; }
};

}  // namespace rosk
