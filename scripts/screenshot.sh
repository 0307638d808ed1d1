#!/usr/bin/env bash
# Takes a screenshot of Rosk64.exe running under Wine in a virtual display.
#   scripts/screenshot.sh OUT.png [ARGUMENTS FOR Rosk64.exe...]
# Needs the win build (build/win/win/Rosk64.exe) and its Wine prefix
# (scripts/wine-prefix.sh build/win/wineprefix). ROSK_SHOT_WAIT sets the
# seconds to wait before the shot (default 8).
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
out="$(realpath -m "${1:?usage: screenshot.sh OUT.png [ARGS...]}")"
shift
exe="$here/build/win/win/Rosk64.exe"
[[ -x "$exe" ]] || { echo "build the win preset first: $exe is missing" >&2; exit 1; }
command -v import >/dev/null || { echo "screenshots need ImageMagick: apt-get install imagemagick" >&2; exit 1; }
"$here/scripts/wine-prefix.sh" "$here/build/win/wineprefix"
export ROSK_SHOT_OUT="$out" ROSK_SHOT_EXE="$exe" ROSK_SHOT_HERE="$here"
xvfb-run -a -s "-screen 0 1024x768x24" bash -c '
  "$ROSK_SHOT_HERE/scripts/wine-run.sh" "$ROSK_SHOT_EXE" "$@" &
  pid=$!
  sleep "${ROSK_SHOT_WAIT:-8}"
  import -window root "$ROSK_SHOT_OUT"
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
' shot "$@"
echo "$out"
