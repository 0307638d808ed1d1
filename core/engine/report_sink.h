// Where a stage's report lines go. The Windows program forwards them to the
// output pane; the command line prints them; tests record them.
#pragma once

namespace rosk {

class IReportSink {
 public:
  virtual ~IReportSink() = default;
  // text is valid only during the call. Returns 0 when the line was taken,
  // -1 when there is nowhere to put it.
  virtual int Report(const char* text, int level, int line) = 0;
};

}  // namespace rosk
