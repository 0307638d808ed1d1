// A one-line progress bar on a terminal: redrawn in place at most ten times
// a second, removed when the work ends.
#pragma once

#include <cstddef>
#include <cstdint>
#include <ostream>

namespace rosk::cli {

class ProgressBar {
 public:
  // Draws nothing unless `enabled` (the stream is a terminal). `total` and
  // the counts are of `unit`s of `unitBytes` bytes.
  ProgressBar(std::ostream& out, bool enabled, std::uint64_t total, std::uint32_t unitBytes,
              const char* unit = "records");
  ~ProgressBar() { Finish(); }
  ProgressBar(const ProgressBar&) = delete;
  ProgressBar& operator=(const ProgressBar&) = delete;

  void Update(std::uint64_t done) {
    if (enabled_ && done - drawnAt_ >= step_) Redraw(done);
  }
  void Finish();

 private:
  void Redraw(std::uint64_t done);

  std::ostream& out_;
  bool enabled_;
  std::uint64_t total_;
  std::uint32_t recordLength_;
  const char* unit_;
  std::uint64_t step_;       // records between looks at the clock
  std::uint64_t drawnAt_ = 0;
  std::uint32_t started_;
  std::uint32_t lastDraw_;
  std::size_t drawnLength_ = 0;  // of the line on screen, 0 when none
};

}  // namespace rosk::cli
