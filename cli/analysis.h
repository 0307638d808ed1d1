// Analysing the operands of a command: register, run, route the report lines.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "cli.h"
#include "engine/ana_cbl.h"
#include "engine/cbl_records.h"
#include "report_printer.h"

namespace rosk::cli {

// Report lines of a run: every line is kept; heap and source problems are
// also printed to `err` at once, everything but findings when verbose.
class RunReport : public IReportSink {
 public:
  RunReport(std::ostream& err, bool verbose) : err_(err), verbose_(verbose) {}
  int Report(const char* text, int level, int line) override;
  const std::vector<ReportLine>& Lines() const { return lines_; }
  // Prints the lines that tell why a run failed.
  void PrintFailure() const;

 private:
  std::ostream& err_;
  bool verbose_;
  std::vector<ReportLine> lines_;
};

// With no line maximum, text past column 72 was read as code: says which option leaves it out.
void HintLineMax(const CLexCBL& lex, std::ostream& err);

// Registers the files with the driver (which must be initialised) and runs
// the analysis. Returns kExitOk, kExitBadInput (the analysis failed, or a FORM
// file is no FORM definition) or kExitEnvironment (a file could not be read);
// after a failed run the report's failure lines are printed.
int AnalyseFiles(CAnaCBL& driver, const std::vector<std::string>& files, const AnalysisOptions& options, Io io,
                 const RunReport* report);

}  // namespace rosk::cli
