#!/usr/bin/env bash
# Prepares a Wine prefix once, offline, with a CJK font linked for the UI faces.
#   scripts/wine-prefix.sh PREFIX
set -euo pipefail
prefix="$(realpath -m "${1:?usage: wine-prefix.sh PREFIX}")"
here="$(cd "$(dirname "$0")" && pwd)"
[[ -f "$prefix/.rosk-ready" ]] && exit 0
export WINEPREFIX="$prefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
mkdir -p "$prefix"
wineboot -i >/dev/null 2>&1
wine regedit "$here/wine/fonts.reg" >/dev/null 2>&1
# The full-width face name needs a UTF-16 registry file.
iconv -f UTF-8 -t UTF-16 "$here/wine/fonts-fullwidth.reg.txt" > "$prefix/fonts-fullwidth.reg"
wine regedit "$prefix/fonts-fullwidth.reg" >/dev/null 2>&1
wineserver -w
touch "$prefix/.rosk-ready"
