/*
 * Feeds source texts through one driver and hands back the driver, its sink and the result
 * together, so that a test can look at items and report lines after the run. The sink is attached
 * before the texts are registered, and Run comes last.
 */
#include "support/analysis.h"

#include <gtest/gtest.h>

namespace rosk::test {

const CBLITEM& Analysis::Named(const std::string& name, int nth) const {
  // nth counts down only on a name match, so 0 picks the first item of that name and 1 the second.
  for (std::size_t i = 0; i < Count(); ++i)
    if (name == (*this)[i].Descriptor && nth-- == 0) return (*this)[i];
  ADD_FAILURE() << "no item " << name;
  static const CBLITEM none{};
  return none;
}

std::vector<std::string> Analysis::Findings() const {
  std::vector<std::string> out;
  for (const Line& l : sink.Lines())
    if (l.level == 9) out.push_back(l.text);
  return out;
}

std::unique_ptr<Analysis> Analyse(const std::vector<std::string>& texts, const AnalysisOptions& options) {
  auto a = std::make_unique<Analysis>();
  a->driver.Init(&a->sink);
  for (const std::string& t : texts) a->driver.Lex()->AddEditedCode(t.data(), static_cast<std::uint32_t>(t.size()));
  a->result = a->driver.Run(options);
  return a;
}

std::unique_ptr<Analysis> Analyse(const std::string& text, const AnalysisOptions& options) {
  return Analyse(std::vector<std::string>{text}, options);
}

std::string Cobol(const std::vector<std::string>& lines) {
  std::string out;
  for (const std::string& l : lines) out += "       " + l + "\n";
  return out;
}

}  // namespace rosk::test
