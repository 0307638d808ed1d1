// The layout list model over a million nodes: Fill, expanding one level of a
// big group, 全て展開 of a nested record of 1,010,101 items, and a record of
// 1,000,000 sibling groups opened one level, by the record expansion and by
// 全て展開, against a row vector (the store of a virtual list).
#include <cstdio>
#include <string>

#include "bench_util.h"
#include "engine/ana_cbl.h"
#include "layout/layout_model.h"

namespace {

using namespace rosk;

// An analysed text whose items outlive the call.
struct Analysed {
  bench::NullSink sink;
  CAnaCBL driver;
  bool ok = false;
  explicit Analysed(const std::string& text) {
    driver.Init(&sink);
    driver.Lex()->AddEditedCode(text.data(), static_cast<std::uint32_t>(text.size()));
    ok = driver.Run(AnalysisOptions{}).ok;
  }
  const CParserCBL& Parser() const { return *driver.Parser(); }
};

struct Filled {
  RowVector rows;
  bench::QuietLayoutHost host;
  LayoutListModel model{rows, host};
  explicit Filled(const Analysed& a) {
    model.Fill(a.Parser().Items(), a.Parser().Totals().HighestLevel, a.Parser().Totals().LowestLevel);
  }
};

}  // namespace

int main() {
  using namespace rosk;
  // One record holding a million repeated groups' worth of items.
  std::string text =
      "       01 BIG-RECORD.\n       05 ROWS OCCURS 500000.\n          10 ROW-ID PIC 9(6).\n";
  bench::NullSink sink;
  CAnaCBL driver;
  driver.Init(&sink);
  driver.Lex()->AddEditedCode(text.data(), static_cast<std::uint32_t>(text.size()));
  if (!driver.Run(AnalysisOptions{}).ok) return 1;
  const CParserCBL& parser = *driver.Parser();

  RowVector rows;
  bench::QuietLayoutHost host;
  LayoutListModel model(rows, host);
  bench::Stopwatch fill;
  int nodes = model.Fill(parser.Items(), parser.Totals().HighestLevel, parser.Totals().LowestLevel);
  double fillSeconds = fill.Seconds();

  bench::Stopwatch expand;
  int walked = model.Expand(0, false);
  double expandSeconds = expand.Seconds();
  int shown = rows.Count();

  // What drawing one screen of rows asks of the model, near the top of the
  // big record: the rows' own connectors and their ancestors' lines.
  constexpr int kScreenRows = 40;
  bench::Stopwatch paint;
  long long glyphs = 0;
  for (int row = 0; row < kScreenRows && row < rows.Count(); ++row) {
    const int node = model.NodeOfRow(row);
    glyphs += model.ConnectorGlyph(node) + static_cast<long long>(model.AncestorLines(node).size());
  }
  double paintSeconds = paint.Seconds();

  bench::Stopwatch reveal;
  model.RevealNode(nodes - 1);
  double revealSeconds = reveal.Seconds();

  bench::Stopwatch collapse;
  model.Collapse(0);
  double collapseSeconds = collapse.Seconds();

  // The record expansion after an analysis on a wide record: 100,000
  // groups of ten fields, every group opened one by one.
  std::string wide = "       01 WIDE-RECORD.\n";
  for (int g = 0; g < 100000; ++g) {
    wide += "       05 G" + std::to_string(g) + ".\n";
    for (int f = 0; f < 10; ++f) wide += "          10 F" + std::to_string(g) + "-" + std::to_string(f) + " PIC X.\n";
  }
  CAnaCBL wideDriver;
  wideDriver.Init(&sink);
  wideDriver.Lex()->AddEditedCode(wide.data(), static_cast<std::uint32_t>(wide.size()));
  if (!wideDriver.Run(AnalysisOptions{}).ok) return 1;
  const CParserCBL& wideParser = *wideDriver.Parser();
  RowVector wideRows;
  LayoutListModel wideModel(wideRows, host);
  wideModel.Fill(wideParser.Items(), wideParser.Totals().HighestLevel, wideParser.Totals().LowestLevel);
  bench::Stopwatch toLevel;
  const int opened = wideModel.ExpandToLevel(10);
  const double toLevelSeconds = toLevel.Seconds();

  std::printf("fill %d nodes: %.3f s; expand the record (%d nodes walked, %d rows): %.3f s; "
              "tree glyphs of a screen of %d rows: %.6f s (%lld); "
              "reveal the last node: %.3f s; collapse: %.3f s\n",
              nodes, fillSeconds, walked, shown, expandSeconds, kScreenRows, paintSeconds, glyphs, revealSeconds,
              collapseSeconds);
  std::printf("expand to level 10 (%d nodes walked, %d rows): %.3f s\n", opened, wideRows.Count(), toLevelSeconds);

  // 全て展開 of the nested OCCURS of 1,010,101 items from its record's row.
  {
    Analysed nested("       01 NESTED-RECORD.\n       05 LVL-A OCCURS 100.\n"
                    "          10 LVL-B OCCURS 100.\n             15 LVL-C PIC X OCCURS 100.\n");
    if (!nested.ok) return 1;
    Filled f(nested);
    bench::Stopwatch all;
    f.model.ExpandAll(0);
    const double allSeconds = all.Seconds();
    const int allRows = f.rows.Count();
    bench::Stopwatch back;
    f.model.Collapse(0);
    const double backSeconds = back.Seconds();
    std::printf("expand all of a nested record (%d nodes): %.3f s, %d rows; collapse it: %.3f s\n",
                f.model.NodeCount(), allSeconds, allRows, backSeconds);
  }

  // A record of 1,000,000 sibling groups of one field: one level, the record
  // expansion to level 10 (every group opened), and 全て展開.
  {
    Analysed groups("       01 WIDE-GROUPS.\n       05 G OCCURS 1000000.\n          10 F PIC X.\n");
    if (!groups.ok) return 1;
    Filled one(groups);
    bench::Stopwatch level;
    one.model.Expand(0, false);
    const double levelSeconds = level.Seconds();
    const int levelRows = one.rows.Count();
    Filled levelled(groups);
    bench::Stopwatch byLevel;
    levelled.model.ExpandToLevel(10);
    const double byLevelSeconds = byLevel.Seconds();
    Filled all(groups);
    bench::Stopwatch byAll;
    all.model.ExpandAll(0);
    const double byAllSeconds = byAll.Seconds();
    std::printf("record of 1,000,000 groups (%d nodes): one level %.3f s (%d rows); to level 10 %.3f s (%d rows); "
                "expand all %.3f s (%d rows)\n",
                one.model.NodeCount(), levelSeconds, levelRows, byLevelSeconds, levelled.rows.Count(), byAllSeconds,
                all.rows.Count());
  }
  return 0;
}
