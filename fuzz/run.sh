#!/bin/sh
# Fuzzes one target for SECONDS (default 600) from its seeds, then replays
# every input the fuzzer kept through the sanitizer build. Findings go to
# build/fuzz/findings-TARGET; a crash worth keeping is copied to
# fuzz/crashes/TARGET, where the test suite replays it from then on.
#   fuzz/build.sh && fuzz/run.sh copybook 1800
# Targets: copybook, records, settings, form. Two may run at once, one per core.
set -eu
cd "$(dirname "$0")/.."
target=${1:?give a target: copybook, records, settings or form}
seconds=${2:-600}
findings=build/fuzz/findings-$target
# Containers seldom let a user set the CPU governor or the core pattern.
export AFL_SKIP_CPUFREQ=1 AFL_I_DONT_CARE_ABOUT_MISSING_CRASHES=1 AFL_NO_UI=1
# Two at once on two cores, beside builds: no pinning to a core.
export AFL_NO_AFFINITY=1
# A second run goes on from what the last one kept.
export AFL_AUTORESUME=1
# A layout that fits the machine but not 1 GiB is refused at once rather
# than built for seconds; an input is a hang after 3 s, not when a busy
# machine slows it past a calibrated fraction of that.
afl-fuzz -i fuzz/seeds/$target -o "$findings" -V "$seconds" -m 1024 -t 3000 -- build/fuzz/${target}_fuzz @@
grep -E '^(run_time|execs_done|execs_per_sec|corpus_count|saved_crashes|saved_hangs)' "$findings/default/fuzzer_stats"
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=halt_on_error=1 \
  build/fuzz-asan/${target}_fuzz "$findings/default/queue" "$findings/default/crashes" ||
  { echo "replay under the sanitizers failed"; exit 1; }
