#!/usr/bin/env bash
# Prepares a Wine prefix once, offline, with a CJK font linked for the UI faces.
#   scripts/wine-prefix.sh PREFIX [DPI]
# With DPI (144 for 150 %), the prefix's display scale (LogPixels) is set.
set -euo pipefail
prefix="$(realpath -m "${1:?usage: wine-prefix.sh PREFIX [DPI]}")"
dpi="${2:-}"
here="$(cd "$(dirname "$0")" && pwd)"
export WINEPREFIX="$prefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
set_dpi() {
  [[ -n "$dpi" ]] || return 0
  [[ -f "$prefix/.rosk-dpi-$dpi" ]] && return 0
  local hex
  hex=$(printf '%08x' "$dpi")
  printf 'REGEDIT4\n\n[HKEY_CURRENT_USER\\Control Panel\\Desktop]\n"LogPixels"=dword:%s\n\n[HKEY_LOCAL_MACHINE\\System\\CurrentControlSet\\Hardware Profiles\\Current\\Software\\Fonts]\n"LogPixels"=dword:%s\n' \
    "$hex" "$hex" > "$prefix/dpi.reg"
  wine regedit "$prefix/dpi.reg" >/dev/null 2>&1
  wineserver -w
  rm -f "$prefix"/.rosk-dpi-*
  touch "$prefix/.rosk-dpi-$dpi"
}
if [[ -f "$prefix/.rosk-ready" ]]; then
  # Prefixes made before the window setting came get it once.
  if [[ ! -f "$prefix/.rosk-x11" ]]; then
    wine regedit "$here/wine/x11.reg" >/dev/null 2>&1
    wineserver -w
    touch "$prefix/.rosk-x11"
  fi
  set_dpi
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
set_dpi
