#!/bin/sh
# Fuzzes the FORM reader for SECONDS (default 600) from the seed files, then
# replays every input the fuzzer kept through the sanitizer build. Findings
# go to build/fuzz/findings.
#   fuzz/build.sh && fuzz/run.sh 600
set -eu
cd "$(dirname "$0")/.."
seconds=${1:-600}
# Containers seldom let a user set the CPU governor or the core pattern.
export AFL_SKIP_CPUFREQ=1 AFL_I_DONT_CARE_ABOUT_MISSING_CRASHES=1 AFL_NO_UI=1
# A second run goes on from what the last one kept.
export AFL_AUTORESUME=1
afl-fuzz -i fuzz/seeds/form -o build/fuzz/findings -V "$seconds" -- build/fuzz/form_fuzz @@
grep -E '^(run_time|execs_done|execs_per_sec|corpus_count|saved_crashes|saved_hangs)' build/fuzz/findings/default/fuzzer_stats
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=halt_on_error=1 \
  build/fuzz-asan/form_fuzz build/fuzz/findings/default/queue/id* build/fuzz/findings/default/crashes/id* 2>&1 ||
  { echo "replay under the sanitizers failed"; exit 1; }
echo "replayed $(ls build/fuzz/findings/default/queue | wc -l) inputs under the sanitizers"
