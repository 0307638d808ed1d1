// Runs the whole analysis over copybook texts, for tests.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/ana_cbl.h"
#include "support/test_support.h"

namespace rosk::test {

struct Analysis {
  RecordingSink sink;
  CAnaCBL driver;
  StageResult result;

  const CParserCBL& Parser() const { return *driver.Parser(); }
  const RunTotals& Totals() const { return Parser().Totals(); }
  std::size_t Count() const { return Parser().Items().size(); }
  const CBLITEM& operator[](std::size_t i) const { return Parser().Items()[i]; }
  // The first item with this name; fails the test when there is none.
  const CBLITEM& Named(const std::string& name, int nth = 0) const;
  std::vector<std::string> Findings() const;  // level-9 lines
};

// Analyses the texts, each registered as typed code, with these options.
std::unique_ptr<Analysis> Analyse(const std::vector<std::string>& texts, const AnalysisOptions& options = {});
std::unique_ptr<Analysis> Analyse(const std::string& text, const AnalysisOptions& options = {});

// Fixed-format lines: every line gets the seven columns of sequence and indicator area.
std::string Cobol(const std::vector<std::string>& lines);

}  // namespace rosk::test
