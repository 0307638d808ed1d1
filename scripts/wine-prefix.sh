#!/usr/bin/env bash
# Prepares a Wine prefix once, offline, with a CJK font linked for the UI faces.
#   scripts/wine-prefix.sh PREFIX
set -euo pipefail
prefix="$(realpath -m "${1:?usage: wine-prefix.sh PREFIX}")"
here="$(cd "$(dirname "$0")" && pwd)"
export WINEPREFIX="$prefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
if [[ -f "$prefix/.rosk-ready" ]]; then
  # Prefixes made before the window setting came get it once.
  if [[ ! -f "$prefix/.rosk-x11" ]]; then
    wine regedit "$here/wine/x11.reg" >/dev/null 2>&1
    wineserver -w
    touch "$prefix/.rosk-x11"
  fi
  exit 0
fi
mkdir -p "$prefix"
wineboot -i >/dev/null 2>&1
wine regedit "$here/wine/fonts.reg" >/dev/null 2>&1
# The full-width face name needs a UTF-16 registry file.
iconv -f UTF-8 -t UTF-16 "$here/wine/fonts-fullwidth.reg.txt" > "$prefix/fonts-fullwidth.reg"
wine regedit "$prefix/fonts-fullwidth.reg" >/dev/null 2>&1
wine regedit "$here/wine/x11.reg" >/dev/null 2>&1
wineserver -w
touch "$prefix/.rosk-ready" "$prefix/.rosk-x11"
