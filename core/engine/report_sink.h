// Where a stage's report lines go. The Windows program forwards them to the
// output pane; the command line prints them; tests record them.
#pragma once

namespace rosk {

// A place in the registered sources that a reported line is about: the
// source's position in the analysis order (its OrderNo) and a 0-based
// physical line, with a 0-based byte column when one is known.
struct SourcePlace {
  int source = -1;
  int line = -1;
  int column = -1;
  bool Known() const { return source >= 0 && line >= 0; }
  bool operator==(const SourcePlace&) const = default;
};

class IReportSink {
 public:
  virtual ~IReportSink() = default;
  // text is valid only during the call. Returns 0 when the line was taken,
  // -1 when there is nowhere to put it.
  virtual int Report(const char* text, int level, int line) = 0;
  // A line about a place in the sources (a finding, a syntax error, a source
  // that cannot be read). A sink that keeps no places takes it as a line.
  virtual int ReportAt(const char* text, int level, const SourcePlace& place) {
    return Report(text, level, place.line);
  }
};

}  // namespace rosk
