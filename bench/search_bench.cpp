// The layout search over a million items, the way the search dialog runs it:
// every node, every field, a common letter, hit rows and trace lines made.
// Also the copy of a big record's start as COBOL text, and rosk search over
// the same copybook beside grep.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "bench_util.h"
#include "engine/ana_cbl.h"
#include "layout/cobol_copy.h"
#include "layout/layout_model.h"
#include "layout/layout_search.h"
#include "platform/platform.h"

namespace {

// Counts what the search hands over, as the output pane would take it.
class CountingOutput : public rosk::ISearchOutput {
 public:
  void Trace(const char* line) override {
    ++lines;
    bytes += std::string(line).size();
  }
  void ClearResults() override {}
  void AddResults(const std::vector<rosk::SearchHit>& hits) override { rows += hits.size(); }
  std::size_t lines = 0;
  std::size_t bytes = 0;
  std::size_t rows = 0;
};

// 100,000 customer groups of ten fields, with pictures, usages, values and
// comments: 1,000,001 items.
std::string Copybook() {
  // Each field's name, a blank, and the rest of its entry.
  static constexpr const char* kFields[] = {
      "ID PIC 9(8).",           "NAME PIC X(30). *> NAME OF THE CUSTOMER",
      "KANA PIC N(20).",        "BALANCE PIC S9(9)V99 COMP-3 VALUE 0.",
      "STATUS PIC X VALUE 'A'.", "COUNT PIC S9(4) BINARY.",
      "DATE PIC 9(8). *> YYYYMMDD", "MEMO PIC X(40).",
      "RANK PIC 9 VALUE 1.",
  };
  std::string text = "       01 CUSTOMER-FILE.\n";
  char number[16];
  for (int g = 0; g < 100000; ++g) {
    std::snprintf(number, sizeof number, "%06d", g);
    text += std::string("           05 CUSTOMER-") + number + ".\n";
    for (const char* field : kFields) {
      const std::string entry(field);
      const std::size_t blank = entry.find(' ');
      text += "              10 CUST-" + entry.substr(0, blank) + "-" + number + entry.substr(blank) + "\n";
    }
  }
  return text;
}

}  // namespace

int main(int argc, char** argv) {
  using namespace rosk;
  const std::string text = Copybook();
  bench::NullSink sink;
  CAnaCBL driver;
  driver.Init(&sink);
  driver.Lex()->AddEditedCode(text.data(), static_cast<std::uint32_t>(text.size()));
  bench::Stopwatch analyse;
  if (!driver.Run(AnalysisOptions{}).ok) return 1;
  const double analyseSeconds = analyse.Seconds();
  const CParserCBL& parser = *driver.Parser();

  RowVector rows;
  bench::QuietLayoutHost host;
  LayoutListModel model(rows, host);
  model.Fill(parser.Items(), parser.Totals().HighestLevel, parser.Totals().LowestLevel);
  std::printf("%d items (analysed in %.2f s)\n", model.NodeCount(), analyseSeconds);

  struct Case {
    const char* what;
    SearchOptions options;
  };
  const Case cases[] = {
      {"'A', every field, case kept", {"A", 0, 0, kSearchAllTargets}},
      {"'a', every field, case ignored", {"a", 1, 0, kSearchAllTargets}},
      {"'A', names only, first occurrences", {"A", 0, 1, 1u << kSearchDescriptor}},
      {"'CUST-MEMO-099999', every field", {"CUST-MEMO-099999", 0, 0, kSearchAllTargets}},
      {"a kanji word (not there), every field, no case", {"顧客", 1, 0, kSearchAllTargets}},
  };
  for (const Case& c : cases) {
    CountingOutput output;
    bench::Stopwatch search;
    const int hits = SearchLayout(model, c.options, output);
    const double seconds = search.Seconds();
    std::printf("search %-46s %8d hits, %5zu trace lines: %.3f s\n", c.what, hits, output.lines, seconds);
  }

  bench::Stopwatch copy;
  const CobolCopy copied = CopyAsCobolText(
      static_cast<std::size_t>(model.NodeCount()),
      [&model](std::size_t i) -> const CBLITEM& { return *model.Node(static_cast<int>(i)).Item; }, 0, 6,
      kCopyTextBytes);
  std::printf("copy the record as COBOL: %d entries, %zu bytes (cut: %s): %.3f s\n", copied.entries,
              copied.text.size(), copied.cut ? "yes" : "no", copy.Seconds());

  // The command line over the same copybook, beside grep on the text, when
  // the rosk binary is named.
  if (argc > 1) {
    const std::string path = platform::TempFolder().Native() + "/search_bench.cpy";
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (f == nullptr) return 1;
    std::fwrite(text.data(), 1, text.size(), f);
    std::fclose(f);
    for (const std::string& command :
         {std::string(argv[1]) + " search A " + path + " > /dev/null",
          std::string(argv[1]) + " search --ignore-case --fields name NAME-099 " + path + " > /dev/null",
          "grep -c A " + path + " > /dev/null"}) {
      bench::Stopwatch run;
      const int status = std::system(command.c_str());
      std::printf("%-70s status %d: %.2f s\n", command.substr(0, 70).c_str(), status, run.Seconds());
    }
    std::remove(path.c_str());
  }
  return 0;
}
