// How long a cancel takes to stop the analysis: a run (syntax and semantic
// stage, then the layout list filled and expanded as the worker does) is
// cancelled from another thread at points spread over its whole length, and
// the time from the cancel to the worker's end is taken. Inputs: a layout of
// 1,000,000 items and a copybook of 100 MiB.
#include <unistd.h>

#include <cstdio>
#include <atomic>
#include <cstdlib>
#include <string>
#include <thread>

#include "bench_util.h"
#include "engine/ana_cbl.h"
#include "layout/layout_model.h"
#include "layout/layout_rows.h"

namespace {

using namespace rosk;

const char* StageName(const CAnaCBL& driver, const std::atomic<int>& step) {
  if (driver.Lex()->StageNo() >= 0) return "syntax";
  if (driver.Parser()->StageNo() >= 0) return "semantic";
  return step.load() == 1 ? "layout list" : "between steps";
}

struct Measure {
  double seconds = 0;  // of the whole run
  double worst = 0;    // the longest cancel
  const char* worstIn = "";
};

// One run; cancelled after `after` seconds when it is not negative.
// Returns the time the cancel took (or the run took, uncancelled).
double RunOnce(const std::string& text, double after, const char** cancelledIn) {
  bench::NullSink sink;
  CAnaCBL driver;
  driver.Init(&sink);
  driver.Lex()->AddEditedCode(text.data(), static_cast<std::uint32_t>(text.size()));
  RowVector rows;
  bench::QuietLayoutHost host;
  LayoutListModel model(rows, host);
  std::atomic<int> step{0};
  const double began = bench::Now();
  AnalysisOptions options;
  options.LineMaxLength = 72;  // the generated lines carry identification columns
  std::thread worker([&] {
    if (!driver.Run(options).ok) return;
    step = 1;
    const RunTotals& t = driver.Parser()->Totals();
    model.Fill(driver.Parser()->Items(), t.HighestLevel, t.LowestLevel);
    model.ExpandToLevel(99);
    step = 2;
  });
  if (after < 0) {
    worker.join();
    return bench::Now() - began;
  }
  usleep(static_cast<useconds_t>(after * 1e6));
  *cancelledIn = StageName(driver, step);
  const double cancelled = bench::Now();
  driver.Cancel();
  model.CancelRequested = 1;
  worker.join();
  return bench::Now() - cancelled;
}

Measure Sweep(const std::string& text, int points) {
  Measure m;
  const char* unused = "";
  m.seconds = RunOnce(text, -1, &unused);
  for (int i = 1; i <= points; ++i) {
    const char* in = "";
    const double took = RunOnce(text, m.seconds * i / (points + 1), &in);
    if (took > m.worst) {
      m.worst = took;
      m.worstIn = in;
    }
  }
  return m;
}

std::string MillionItems() {
  // 1 + 333,333 x 3 items.
  return "       01  R.\n"
         "           05  A OCCURS 333333.\n"
         "               10  B  PIC X(4).\n"
         "               10  C  PIC S9(7) COMP-3.\n";
}

}  // namespace

int main(int argc, char** argv) {
  const int points = argc > 1 ? std::atoi(argv[1]) : 10;
  struct Input {
    const char* name;
    std::string text;
  } inputs[] = {
      {"1,000,000 items", MillionItems()},
      {"100 MiB copybook", bench::GenerateCopybook(kSourceSizeLimit - 200)},
  };
  for (const Input& input : inputs) {
    const Measure m = Sweep(input.text, points);
    std::printf("%s: run %.2f s; %d cancels, the longest %.1f ms (in %s)\n", input.name, m.seconds, points,
                m.worst * 1e3, m.worstIn);
  }
  std::printf("peak memory %.0f MiB\n", bench::PeakMemoryMiB());
  return 0;
}
