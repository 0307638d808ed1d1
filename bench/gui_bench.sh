#!/usr/bin/env bash
# The program beside rosk on the same layouts: the nested OCCURS of
# 1,010,101 and 4,040,401 items and examples/customer.cpy. Rosk64's side runs under Wine
# in a virtual display (bench/win/gui_layout_bench.exe: 解析開始 in a main
# window made as the program makes it, the status bar's 解析時間, the time
# from the command to the worker's end, 全て展開 of the record); rosk's side
# is `rosk layout` natively and the same call in the Windows process.
# Medians of RUNS runs; ratios against native rosk.
#
#   bench/gui_bench.sh [LINUX_BUILD] [WIN_BUILD]   (defaults build/linux, build/win; RUNS=3)
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
root="$(cd "$here/.." && pwd)"
linux="$(cd "${1:-$root/build/linux}" && pwd)"
win="$(cd "${2:-$root/build/win}" && pwd)"
runs="${RUNS:-3}"
rosk="$linux/cli/rosk"
exe="$win/bench/win/gui_layout_bench.exe"
[[ -x "$rosk" ]] || { echo "no rosk at $rosk: build the linux preset first" >&2; exit 1; }
[[ -f "$exe" ]] || { echo "no $exe: build the win preset (target gui_layout_bench) first" >&2; exit 1; }
work="$(mktemp -d "${TMPDIR:-/tmp}/rosk-gui-bench.XXXXXX")"
trap 'rm -rf "$work"' EXIT

printf '%s\n' "       01  NESTED-RECORD." "           05  LVL-A OCCURS 100." \
  "               10  LVL-B OCCURS 100." "                   15  LVL-C PIC X OCCURS 100." > "$work/nested.cpy"
printf '%s\n' "       01  NESTED-RECORD." "           05  LVL-A OCCURS 400." \
  "               10  LVL-B OCCURS 100." "                   15  LVL-C PIC X OCCURS 100." > "$work/nested4.cpy"
cp "$root/examples/customer.cpy" "$work/customer.cpy"

# Median wall milliseconds of RUNS runs of a command.
median_ms() {
  for ((i = 0; i < runs; i++)); do
    local t0 t1
    t0=$(date +%s%N)
    "$@" > /dev/null
    t1=$(date +%s%N)
    echo $(((t1 - t0) / 1000))
  done | sort -n | awk -v n="$runs" '{ v[NR] = $1 } END { printf "%.1f", v[int((n + 1) / 2)] / 1000 }'
}

"$root/scripts/wine-prefix.sh" "$win/wineprefix" > /dev/null
echo "$(nproc) cores, load $(cut -d' ' -f1-3 /proc/loadavg); median of $runs runs"
gui="$(RUNS="$runs" WINEPREFIX="$win/wineprefix" xvfb-run -a -s "-screen 0 1280x1024x24" \
  "$root/scripts/wine-run.sh" "$exe" "Z:${work//\//\\}\\nested.cpy" "Z:${work//\//\\}\\nested4.cpy" \
  "Z:${work//\//\\}\\customer.cpy" 2>/dev/null)"
echo "$gui" | grep -v '^result '
echo
printf '%-12s %12s %14s %14s %14s %10s %10s %12s\n' layout "rosk (ms)" "rosk in Wine" "Rosk64 解析時間" "Rosk64 run" "解析時間/rosk" "run/rosk" "全て展開 (ms)"
for name in nested.cpy nested4.cpy customer.cpy; do
  native=$(median_ms "$rosk" layout "$work/$name")
  read -r _ _ inproc analysis whole expand < <(echo "$gui" | grep "^result $name ")
  printf '%-12s %12s %14s %14s %14s %10s %10s %12s\n' "$name" "$native" "$inproc" "$analysis" "$whole" \
    "$(awk -v a="$analysis" -v b="$native" 'BEGIN { printf "%.2fx", a / b }')" \
    "$(awk -v a="$whole" -v b="$native" 'BEGIN { printf "%.2fx", a / b }')" "$expand"
done
echo "goal: the program within 1.3x of rosk on both layouts"
