// The findings of the last analysis run (report lines of level 9), kept for
// the exports that list them, while every line still goes to the sink the
// driver was given.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/report_sink.h"

namespace rosk {

struct Finding {
  std::int32_t line;  // 0-based physical line, or -1
  std::string text;   // CP932
};

class FindingLog : public IReportSink {
 public:
  // Findings kept at most; the rest are only counted.
  static constexpr std::size_t kMaxKept = 100000;

  void SetNext(IReportSink* next) { next_ = next; }
  int Report(const char* text, int level, int line) override;
  // Keeps the line as Report does and hands the whole place on.
  int ReportAt(const char* text, int level, const SourcePlace& place) override;
  void Clear() {
    kept_.clear();
    dropped_ = 0;
  }
  const std::vector<Finding>& Kept() const { return kept_; }
  std::uint64_t Dropped() const { return dropped_; }

 private:
  void Keep(const char* text, int level, int line);

  IReportSink* next_ = nullptr;
  std::vector<Finding> kept_;
  std::uint64_t dropped_ = 0;
};

}  // namespace rosk
