// How long a cancel takes to stop the analysis, stage by stage. A run (the
// syntax and semantic stages, then the layout list filled and expanded as
// the worker does) is timed once uncancelled, with the moment each step
// starts; then it is cancelled from another thread at points spread inside
// every step, and the time from the cancel to the worker's end is taken.
// Inputs: a layout of 1,000,000 items and a copybook of 100 MiB.
//   cancel_bench [points per step, default 5]
#include <unistd.h>

#include <pthread.h>
#include <time.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

#include "bench_util.h"
#include "engine/ana_cbl.h"
#include "layout/layout_model.h"
#include "layout/layout_rows.h"

namespace {

using namespace rosk;

// The steps of a run in order, each known by the progress line that starts it.
enum Step : int {
  kBeforeRun,
  kSyntax,
  kFirstPass,
  kOccurs,
  kRedefines,
  kGroups,
  kOffsetsAndChecks,
  kSemanticDone,
  kLayoutFill,
  kLayoutExpand,
  kEnded,
  kStepCount
};

constexpr const char* kStepNames[kStepCount] = {
    "start",         "syntax",    "semantic: entries", "semantic: OCCURS", "semantic: REDEFINES",
    "semantic: groups", "semantic: offsets and checks", "semantic: done", "layout list fill",
    "layout list expand", "ended"};

struct StepLine {
  const char* text;
  Step step;
};
constexpr StepLine kStepLines[] = {
    {"構文解析開始...", kSyntax},          {"ソースコード展開", kFirstPass},
    {"繰り返し項目の解析...", kOccurs},    {"再定義項目の解析...", kRedefines},
    {"集団項目の解析...", kGroups},        {"変数オフセット算出...", kOffsetsAndChecks},
    {"意味解析完了", kSemanticDone},
};

// Follows the run's progress lines: which step is on, and when each began.
class StepSink : public IReportSink {
 public:
  explicit StepSink(double began) : began_(began) {
    for (double& t : startedAt) t = -1;
  }
  int Report(const char* text, int, int) override {
    for (const StepLine& l : kStepLines)
      if (std::strcmp(text, l.text) == 0) Enter(l.step);
    return 0;
  }
  void Enter(Step s) {
    if (startedAt[s] < 0) startedAt[s] = rosk::bench::Now() - began_;
    step.store(s);
  }
  std::atomic<int> step{kBeforeRun};
  double startedAt[kStepCount];

 private:
  double began_;
};

struct Outcome {
  double seconds = 0;     // uncancelled: the run; cancelled: from the cancel to the worker's end
  double cpuSeconds = 0;  // cancelled: the worker's own processor time in that span
  int cancelledIn = kBeforeRun;
  double startedAt[kStepCount] = {};
};

double ThreadCpuSeconds(clockid_t clock) {
  timespec ts{};
  clock_gettime(clock, &ts);
  return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

// One run; when `step` is not kEnded, cancelled `into` seconds after that
// step starts (the machine may be shared, so the cancel follows the run's
// own progress rather than a clock).
Outcome RunOnce(const std::string& text, int step, double into) {
  const double began = bench::Now();
  StepSink sink(began);
  CAnaCBL driver;
  driver.Init(&sink);
  driver.Lex()->AddEditedCode(text.data(), static_cast<std::uint32_t>(text.size()));
  RowVector rows;
  bench::QuietLayoutHost host;
  LayoutListModel model(rows, host);
  AnalysisOptions options;
  options.LineMaxLength = 72;  // the generated lines carry identification columns
  std::thread worker([&] {
    if (driver.Run(options).ok) {
      sink.Enter(kLayoutFill);
      const RunTotals& t = driver.Parser()->Totals();
      model.Fill(driver.Parser()->Items(), t.HighestLevel, t.LowestLevel);
      sink.Enter(kLayoutExpand);
      model.ExpandToLevel(99);
    }
    sink.Enter(kEnded);
  });
  Outcome o;
  if (step != kEnded) {
    clockid_t clock{};
    pthread_getcpuclockid(worker.native_handle(), &clock);
    while (sink.step.load() < step) usleep(100);
    if (sink.step.load() == step) usleep(static_cast<useconds_t>(into * 1e6));
    o.cancelledIn = sink.step.load();
    const double cpu = ThreadCpuSeconds(clock);
    const double cancelled = bench::Now();
    driver.Cancel();
    model.CancelRequested = 1;
    // The worker's clock stops with it: read it just before it ends.
    while (sink.step.load() != kEnded) {
      o.cpuSeconds = ThreadCpuSeconds(clock) - cpu;
      usleep(50);
    }
    worker.join();
    o.seconds = bench::Now() - cancelled;
  } else {
    worker.join();
    o.seconds = bench::Now() - began;
  }
  std::memcpy(o.startedAt, sink.startedAt, sizeof o.startedAt);
  return o;
}

double StepLength(const Outcome& full, int s) {
  if (full.startedAt[s] < 0) return -1;
  for (int next = s + 1; next < kStepCount; ++next)
    if (full.startedAt[next] >= 0) return full.startedAt[next] - full.startedAt[s];
  return full.seconds - full.startedAt[s];
}

void Sweep(const char* name, const std::string& text, int points) {
  const Outcome full = RunOnce(text, kEnded, 0);
  std::printf("%s: uncancelled run %.2f s\n", name, full.seconds);
  double worst[kStepCount] = {};
  double worstCpu[kStepCount] = {};
  int cancels[kStepCount] = {};
  for (int s = kSyntax; s < kEnded; ++s) {
    const double length = StepLength(full, s);
    if (length < 0) continue;
    for (int k = 0; k < points; ++k) {
      const Outcome o = RunOnce(text, s, length * k / points);
      ++cancels[o.cancelledIn];
      worst[o.cancelledIn] = std::max(worst[o.cancelledIn], o.seconds);
      worstCpu[o.cancelledIn] = std::max(worstCpu[o.cancelledIn], o.cpuSeconds);
    }
  }
  for (int s = kSyntax; s < kEnded; ++s) {
    if (cancels[s] == 0) continue;
    std::printf("  %-30s %8.1f ms long  %3d cancels  longest stop %7.1f ms (worker processor time %6.1f ms)\n",
                kStepNames[s], StepLength(full, s) * 1e3, cancels[s], worst[s] * 1e3, worstCpu[s] * 1e3);
  }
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
  const int points = argc > 1 ? std::atoi(argv[1]) : 5;
  Sweep("1,000,000 items", MillionItems(), points);
  Sweep("100 MiB copybook", bench::GenerateCopybook(kSourceSizeLimit - 200), points);
  std::printf("peak memory %.0f MiB\n", bench::PeakMemoryMiB());
  return 0;
}
