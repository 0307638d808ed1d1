// Report lines of the stages, printed as UTF-8 lines or collected.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "engine/report_sink.h"

namespace rosk::cli {

class PrintingSink : public IReportSink {
 public:
  explicit PrintingSink(std::ostream& out) : out_(out) {}
  int Report(const char* text, int level, int line) override;

 private:
  std::ostream& out_;
};

struct ReportLine {
  int level;
  std::string text;  // CP932
};

class CollectingSink : public IReportSink {
 public:
  int Report(const char* text, int level, int line) override;
  const std::vector<ReportLine>& Lines() const { return lines_; }

 private:
  std::vector<ReportLine> lines_;
};

}  // namespace rosk::cli
