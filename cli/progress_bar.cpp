/*
 * Draws the bar over itself by starting each line with a carriage return. Update filters by record
 * count, Redraw then by time, and Finish blanks whatever was drawn.
 */
#include "progress_bar.h"

#include <cstdio>
#include <string>
#include <string_view>

#include "platform/platform.h"

namespace rosk::cli {

namespace {
constexpr int kWidth = 30;
constexpr std::uint32_t kRedrawMs = 100;
}  // namespace

// A total of 0 disables the bar, which keeps Redraw from dividing by it. The step is about a
// thousandth of the total, 51 for 50000, and the added 1 keeps it above zero.
ProgressBar::ProgressBar(std::ostream& out, bool enabled, std::uint64_t total, std::uint32_t unitBytes,
                         const char* unit)
    : out_(out),
      enabled_(enabled && total > 0),
      total_(total),
      recordLength_(unitBytes),
      unit_(unit),
      step_(total / 1000 + 1),
      started_(platform::MilliClock()),
      lastDraw_(started_) {}

void ProgressBar::Redraw(std::uint64_t done) {
  drawnAt_ = done;
  const std::uint32_t now = platform::MilliClock();
  // Unsigned subtraction stays right when the clock wraps. The last count is drawn however soon it
  // comes.
  if (now - lastDraw_ < kRedrawMs && done < total_) return;
  lastDraw_ = now;
  // Rounds down: 50 of 200 fills 50 * 30 / 200 = 7 cells.
  const int filled = static_cast<int>(done * kWidth / total_);
  const double seconds = static_cast<double>(now - started_) / 1000.0;
  const double mib = static_cast<double>(done) * recordLength_ / (1024.0 * 1024.0);
  char line[160];
  std::snprintf(line, sizeof line, "\r[%.*s%*s] %3d%% %llu/%llu %s %.1f MiB/s ", filled,
                "##############################", kWidth - filled, "", static_cast<int>(done * 100 / total_),
                static_cast<unsigned long long>(done), static_cast<unsigned long long>(total_), unit_,
                seconds > 0 ? mib / seconds : 0.0);
  out_ << line << std::flush;
  drawnLength_ = std::string_view(line).size() - 1;  // without the carriage return
}

void ProgressBar::Finish() {
  // Makes a second call harmless, as when the destructor follows an explicit Finish.
  if (drawnLength_ == 0) return;
  // Blank the line so what follows starts clean.
  out_ << '\r' << std::string(drawnLength_, ' ') << '\r' << std::flush;
  drawnLength_ = 0;
}

}  // namespace rosk::cli
