#!/usr/bin/env bash
# Installs the Debian packages the build needs, only those that are missing.
#   scripts/install-deps.sh           native build, tests and benchmarks
#   scripts/install-deps.sh --all     also the Windows cross build and its Wine test bench
#   scripts/install-deps.sh --fuzz    also AFL++ for the fuzz targets (not part of CI)
set -euo pipefail

# python3-distributed: the Dask cluster the sharded dump is tested on.
# dpkg-dev (dpkg-shlibdeps), man-db, bash-completion and zsh: the Debian
# package, its manual page and the shell completion are made and tested.
# zlib1g-dev: the workbooks' deflate; libreoffice-calc-nogui: the workbooks
# read back by a spreadsheet program in a test.
native=(g++ cmake ninja-build pkg-config googletest libgtest-dev libgmock-dev libbenchmark-dev python3 gnucobol3
        nlohmann-json3-dev python3-distributed dpkg-dev man-db bash-completion zsh zlib1g-dev libreoffice-calc-nogui)
# Wine takes its recommended X libraries and fonts with it; the rest needs nothing extra.
# libz-mingw-w64-dev: zlib for the Windows programs, linked in statically.
windows=(mingw-w64 wine wine64 xvfb xauth fonts-noto-cjk libz-mingw-w64-dev)
fuzz=(afl++)

missing() {
  local p
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || echo "$p"
  done
}

need_native=($(missing "${native[@]}"))
need_more=()
for option in "$@"; do
  case "$option" in
    --all) need_more+=($(missing "${windows[@]}")) ;;
    --fuzz) need_more+=($(missing "${fuzz[@]}")) ;;
    *) echo "install-deps: unknown option $option" >&2; exit 2 ;;
  esac
done
[[ ${#need_native[@]} -eq 0 && ${#need_more[@]} -eq 0 ]] && exit 0

sudo=""
if [[ $(id -u) -ne 0 ]]; then
  command -v sudo >/dev/null || { echo "install-deps: run as root or install sudo" >&2; exit 1; }
  sudo=sudo
fi
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -q
if [[ ${#need_native[@]} -gt 0 ]]; then
  echo "install-deps: installing ${need_native[*]}"
  $sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${need_native[@]}"
fi
if [[ ${#need_more[@]} -gt 0 ]]; then
  echo "install-deps: installing ${need_more[*]}"
  $sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y -q "${need_more[@]}"
fi
