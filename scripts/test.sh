#!/usr/bin/env bash
# Installs what is missing, builds every preset and runs every test:
# native (linux), under AddressSanitizer + UBSan (asan), and the Windows
# build under Wine in a virtual X display (win).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh --all

for preset in linux asan; do
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset"
done
cmake --preset win >/dev/null
cmake --build --preset win

status=0
ctest --preset linux || status=1
ctest --preset asan || status=1
scripts/wine-prefix.sh build/win/wineprefix
scripts/wine-prefix.sh build/win/wineprefix144 144   # the scale tests again at 150 %
xvfb-run -a -s "-screen 0 1280x1024x24" ctest --preset win || status=1
exit $status
