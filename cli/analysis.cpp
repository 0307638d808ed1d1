#include "analysis.h"

#include "sources.h"

namespace rosk::cli {

int RunReport::Report(const char* text, int level, int /*line*/) {
  lines_.push_back({level, text});
  // Heap and source problems at once; the scan's level-3 lines (which
  // include a start line per source) are printed when the run fails.
  if (level == 1 || level == 2 || (verbose_ && level != 9)) err_ << Utf8(text) << '\n';
  return 0;
}

void RunReport::PrintFailure() const {
  if (verbose_) return;
  for (const ReportLine& l : lines_)
    if (l.level == 3) err_ << Utf8(l.text) << '\n';
}

void HintLineMax(const CLexCBL& lex, std::ostream& err) {
  if (lex.TextPastColumn72())
    err << "hint: columns 73-80 hold text that was read as code; "
           "give --line-max 72 to leave the identification area out\n";
}

int AnalyseFiles(CAnaCBL& driver, const std::vector<std::string>& files, const AnalysisOptions& options, Io io,
                 const RunReport* report) {
  WorkFolder work;  // COBOL generated from FORM files, removed on return
  bool refused = false;
  if (!RegisterSources(*driver.Lex(), *driver.Form(), work, files, io, kDefaultFormExtension, &refused)) {
    if (report != nullptr) report->PrintFailure();  // why a FORM file was refused
    return refused ? kExitBadInput : kExitEnvironment;
  }
  const bool ok = driver.Run(options).ok;
  HintLineMax(*driver.Lex(), io.err);
  if (ok && driver.Parser()->ItemCount() == 0) {
    // Nothing to show or write: a file of sequence numbers or comments only.
    io.err << "rosk: the sources hold no data description entry\n";
    return kExitBadInput;
  }
  if (ok) return kExitOk;
  if (report != nullptr) report->PrintFailure();
  return kExitBadInput;
}

}  // namespace rosk::cli
