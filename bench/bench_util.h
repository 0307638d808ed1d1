// Small helpers for the timed programs.
#pragma once

#include <cstddef>
#include <string>

#include "engine/report_sink.h"
#include "layout/layout_rows.h"

namespace rosk::bench {

// Monotonic seconds. (<chrono> does not compile with -fexec-charset=CP932.)
double Now();

class Stopwatch {
 public:
  Stopwatch() : start_(Now()) {}
  double Seconds() const { return Now() - start_; }

 private:
  double start_;
};

// A fixed-format copybook of about targetBytes: sequence numbers, comments,
// groups, pictures, usages, VALUE literals and identification columns.
std::string GenerateCopybook(std::size_t targetBytes);

// Peak resident memory of this process so far, in MiB.
double PeakMemoryMiB();

// Swallows report lines, counting them.
class NullSink : public IReportSink {
 public:
  int Report(const char*, int, int) override {
    ++lines;
    return 0;
  }
  std::size_t lines = 0;
};

// A layout list host that says nothing and answers Yes.
class QuietLayoutHost : public ILayoutHost {
 public:
  void Trace(const char*) override {}
  bool AskYesNo(const char*, const char*) override { return true; }
  void ProgressRange(int) override {}
  void ProgressStep() override {}
  void ProgressShow(bool) override {}
};

inline constexpr double kMiB = 1024.0 * 1024.0;

}  // namespace rosk::bench
