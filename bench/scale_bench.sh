#!/usr/bin/env bash
# The scale table side by side in one run: rosk layout of a flat copybook of
# 120,001 entries beside `cobc -fsyntax-only` of a program that copies it,
# rosk layout of a nested OCCURS of 1,010,101 items, rosk dump --csv of
# 1,000,000 records of the mixed 86-byte record (on one thread and on two)
# beside a GnuCOBOL program that writes the same fields as CSV (peers/,
# built here with cobc -O2), and the scan of a 100 MiB copybook. Every
# figure is the median of RUNS runs (cobc: one); ratios by wall and by CPU.
#
#   bench/scale_bench.sh [BUILD_DIR]      (default build/linux; RUNS=3 RECORDS=1000000)
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
build="$(cd "${1:-$here/../build/linux}" && pwd)"
rosk="$build/cli/rosk"
runs="${RUNS:-3}"
records="${RECORDS:-1000000}"
work="$(mktemp -d "${TMPDIR:-/tmp}/rosk-scale-bench.XXXXXX")"
trap 'rm -rf "$work"' EXIT
[[ -x "$rosk" ]] || { echo "no rosk at $rosk: build the linux preset first" >&2; exit 1; }

# Median wall seconds, CPU seconds and peak MiB of RUNS runs: "wall cpu mib".
measure() {
  local n="$1"; shift
  for ((i = 0; i < n; i++)); do
    /usr/bin/time -f "%e %U %S %M" -o "$work/time" "$@" > /dev/null 2> "$work/stderr" ||
      { echo "failed: $*" >&2; cat "$work/stderr" >&2; return 1; }
    awk '{ printf "%.3f %.3f %.1f\n", $1, $2 + $3, $4 / 1024 }' "$work/time"
  done | sort -n | awk -v n="$n" '{ w[NR] = $1; c[NR] = $2; m[NR] = $3 }
    END { k = int((n + 1) / 2); print w[k], c[k], m[k] }'
}
row() { printf '%-44s %8s s %8s s cpu %8s MiB\n' "$1" "$2" "$3" "$4"; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf (b > 0 ? "%.1fx" : "-"), a / b }'; }

echo "rosk: $rosk; $(nproc) cores, load $(cut -d' ' -f1-3 /proc/loadavg); median of $runs runs"
echo

# --- layouts ---
awk 'BEGIN {
  print "       01  FLAT-RECORD."
  split("PIC X(12).|PIC 9(7).|PIC S9(7)V99 COMP-3.|PIC S9(4) BINARY.", kind, "|")
  for (i = 0; i < 120000; i++) printf "           05  F-%06d  %s\n", i, kind[i % 4 + 1]
}' > "$work/flat.cpy"
printf '%s\n' "       01  NESTED-RECORD." "           05  LVL-A OCCURS 100." \
  "               10  LVL-B OCCURS 100." "                   15  LVL-C PIC X OCCURS 100." > "$work/nested.cpy"
printf '%s\n' "       IDENTIFICATION DIVISION." "       PROGRAM-ID. FLAT." "       DATA DIVISION." \
  "       WORKING-STORAGE SECTION." "           COPY \"flat.cpy\"." "       PROCEDURE DIVISION." \
  "           STOP RUN." > "$work/flat.cob"

read -r fw fc fm < <(measure "$runs" "$rosk" layout "$work/flat.cpy")
row "rosk layout, flat 120,001 entries" "$fw" "$fc" "$fm"
if command -v cobc > /dev/null; then
  read -r cw cc cm < <(cd "$work" && measure 1 cobc -fsyntax-only flat.cob)
  row "cobc -fsyntax-only, the same entries" "$cw" "$cc" "$cm"
  echo "  rosk is $(ratio "$cw" "$fw") cobc by wall, $(ratio "$cc" "$fc") by cpu (goal >= 50x)"
fi
read -r nw nc nm < <(measure "$runs" "$rosk" layout "$work/nested.cpy")
row "rosk layout, nested OCCURS 1,010,101 items" "$nw" "$nc" "$nm"
echo "  goal: < 1 s and < 300 MiB"
echo

# --- dump ---
python3 "$here/peers/make_mixed86.py" "$work/mixed.dat" "$records"
cp "$here/peers/mixed86.cpy" "$here/peers/csv_writer.cob" "$work/"
cat "$work/mixed.dat" > /dev/null
mib=$(awk -v b="$(stat -c %s "$work/mixed.dat")" 'BEGIN { printf "%.1f", b / 1048576 }')
echo "dump: $records records of 86 bytes, $mib MiB"
dump=("$rosk" dump --csv --byte-order 1 "$work/mixed86.cpy" --data "$work/mixed.dat")
read -r d1w d1c d1m < <(measure "$runs" "${dump[@]}" --jobs 1)
row "rosk dump --csv --jobs 1" "$d1w" "$d1c" "$d1m"
echo "  $(awk -v m="$mib" -v w="$d1w" -v c="$d1c" 'BEGIN { printf "%.0f MiB/s by wall, %.0f MiB/s by cpu", m / w, m / c }')"
read -r d2w d2c d2m < <(measure "$runs" "${dump[@]}" --jobs 2)
row "rosk dump --csv --jobs 2" "$d2w" "$d2c" "$d2m"
echo "  $(awk -v m="$mib" -v w="$d2w" 'BEGIN { printf "%.0f MiB/s by wall", m / w }')"
if command -v cobc > /dev/null && (cd "$work" && cobc -x -O2 -fsign=EBCDIC -fbinary-size=2-4-8 -o csv_writer csv_writer.cob); then
  read -r gw gc gm < <(measure "$runs" "$work/csv_writer" "$work/mixed.dat" /dev/null)
  row "GnuCOBOL CSV program (cobc -O2)" "$gw" "$gc" "$gm"
  echo "  $(awk -v m="$mib" -v w="$gw" 'BEGIN { printf "%.0f MiB/s by wall", m / w }')"
  echo "  rosk --jobs 1 is $(ratio "$gw" "$d1w") the program by wall, $(ratio "$gc" "$d1c") by cpu (goal >= 10x)"
  echo "  rosk --jobs 2 is $(ratio "$gw" "$d2w") the program by wall (goal >= 20x)"
fi
echo

# --- scan ---
if [[ -x "$build/bench/scan_bench" ]]; then
  "$build/bench/scan_bench"
  echo "  goal: >= 150 MiB/s, <= 48 bytes a token"
fi
