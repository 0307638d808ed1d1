// Analyses generated copybooks that produce about a million items each: a
// wide flat record and a deeply nested OCCURS, and prints items/s and bytes
// per item.
#include <cstdio>
#include <string>

#include "bench_util.h"
#include "engine/ana_cbl.h"

namespace {

std::string Line(const std::string& body) { return "       " + body + "\n"; }

// 01 record, 100,000 sibling groups of ten fields each.
std::string WideFlat(int groups) {
  std::string text = Line("01 WIDE-RECORD.");
  for (int g = 0; g < groups; ++g) {
    std::string n = std::to_string(g);
    text += Line("05 GRP-" + n + ".");
    text += Line("    10 NAME-" + n + "    PIC X(20).");
    text += Line("    10 CODE-" + n + "    PIC 9(4).");
    text += Line("    10 AMT-" + n + "     PIC S9(9)V99 COMP-3.");
    text += Line("    10 CNT-" + n + "     PIC S9(4) BINARY.");
    text += Line("    10 FLAG-" + n + "    PIC X VALUE 'Y'.");
    text += Line("    10 DATE-" + n + "    PIC 9(8).");
    text += Line("    10 DATE-R-" + n + " REDEFINES DATE-" + n + " PIC X(8).");
    text += Line("    10 RATE-" + n + "    PIC 9V999 COMP-3.");
    text += Line("    10 MEMO-" + n + "    PIC X(10).");
  }
  return text;
}

// 01 R. 05 A OCCURS 100. 10 B OCCURS 100. 15 C OCCURS 100 (two fields).
std::string DeepOccurs() {
  return Line("01 DEEP-RECORD.") + Line("05 LVL-A OCCURS 100.") + Line("   10 A-ID PIC X(2).") +
         Line("   10 LVL-B OCCURS 100.") + Line("      15 LVL-C OCCURS 100.") + Line("         20 C-VAL PIC S9(3) COMP-3.");
}

void Run(const char* name, const std::string& text) {
  using namespace rosk;
  bench::NullSink sink;
  CAnaCBL driver;
  driver.Init(&sink);
  driver.Lex()->AddEditedCode(text.data(), static_cast<std::uint32_t>(text.size()));
  bench::Stopwatch watch;
  const bool ok = driver.Run(AnalysisOptions{}).ok;
  double seconds = watch.Seconds();
  const CParserCBL& parser = *driver.Parser();
  std::size_t items = parser.Items().size();
  double perItem = static_cast<double>(parser.Items().capacity_bytes() + parser.TextBytes() +
                                       parser.Origins().capacity() * sizeof(CParserCBL::Origin)) /
                   static_cast<double>(items);
  std::printf("%-12s %s: %zu items in %.2f s (syntax %d ms, semantic %d ms): %.2f M items/s; "
              "%.0f bytes per item (record %zu); record size %d; %zu report lines; peak memory %.0f MiB\n",
              name, ok ? "ok" : "FAILED", items, seconds, driver.SyntaxTime(), driver.SemanticTime(), items / seconds / 1e6,
              perItem, sizeof(CBLITEM), parser.Totals().RecordSize, sink.lines, bench::PeakMemoryMiB());
}

}  // namespace

int main(int argc, char** argv) {
  // An optional argument picks one of the two: "wide" or "deep".
  std::string only = argc > 1 ? argv[1] : "";
  if (only.empty() || only == "wide") Run("wide-flat", WideFlat(100000));
  if (only.empty() || only == "deep") Run("deep-occurs", DeepOccurs());
  return 0;
}
