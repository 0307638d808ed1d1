#!/usr/bin/env bash
# Makes the Windows release: Rosk64-<version>-win64.zip holding Rosk64.exe and
# rosk.exe (stripped of their debug information), a read-me for Windows users
# and the examples, and beside it the zip's SHA-256. With --deb, the Debian
# package of rosk instead: rosk_<version>_<arch>.deb, made by CPack from the
# linux preset's build (the program stripped, its manual page, bash and zsh
# completion, the README and examples, the cluster driver).
#   scripts/package.sh [--deb [--build DIR]] [--prebuilt] [OUT_DIR]   (default OUT_DIR: build/package)
# --prebuilt takes the programs of the preset as they are, without building;
# --build DIR packages that native build tree as it is (default: the linux
# preset's, built first).
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
cd "$here"
build=1
deb=0
tree=build/linux
while [[ "${1:-}" == --* ]]; do
  case "$1" in
    --prebuilt) build=0 ;;
    --deb) deb=1 ;;
    --build) tree="${2:?package: --build needs a folder}"; build=0; shift ;;
    *) echo "package: unknown option $1" >&2; exit 2 ;;
  esac
  shift
done
out="$(realpath -m "${1:-build/package}")"

if [[ $deb -eq 1 ]]; then
  if [[ $build -eq 1 ]]; then
    cmake --preset linux >/dev/null
    cmake --build --preset linux --target rosk rosk_docs
  fi
  [[ -f "$tree/CPackConfig.cmake" ]] || { echo "package: $tree is not a configured native build" >&2; exit 1; }
  mkdir -p "$out"
  staging="$(mktemp -d "$out/.cpack.XXXXXX")"
  trap 'rm -rf "$staging"' EXIT
  cpack --config "$tree/CPackConfig.cmake" -G DEB -B "$staging" >"$staging/cpack.log" 2>&1 ||
    { cat "$staging/cpack.log" >&2; echo "package: cpack failed" >&2; exit 1; }
  made=("$staging"/rosk_*.deb)
  [[ -f "${made[0]}" ]] || { echo "package: cpack made no package" >&2; exit 1; }
  name="$(basename "${made[0]}")"
  mv -f "${made[0]}" "$out/$name"
  echo "$out/$name"
  exit 0
fi

if [[ $build -eq 1 ]]; then
  cmake --preset win >/dev/null
  cmake --build --preset win --target Rosk64 rosk
fi
version=$(sed -n 's/^#define ROSK_VERSION "\(.*\)"$/\1/p' build/win/generated/rosk_version.h)
[[ -n "$version" ]] || { echo "package: no version in build/win/generated/rosk_version.h" >&2; exit 1; }
name="Rosk64-$version-win64"
stage="$out/$name"
rm -rf "$stage" "$out/$name.zip" "$out/$name.zip.sha256"
mkdir -p "$stage/examples"

x86_64-w64-mingw32-strip -o "$stage/Rosk64.exe" build/win/win/Rosk64.exe
x86_64-w64-mingw32-strip -o "$stage/rosk.exe" build/win/cli/rosk.exe
# The read-me as Windows editors expect it: UTF-8 with a byte-order mark, CR LF.
{ printf '\xef\xbb\xbf'; sed 's/$/\r/' packaging/README-Windows.txt; } > "$stage/README.txt"
cp examples/*.cpy examples/*.dat "$stage/examples/"

# Fixed times and order, so the same sources give the same zip.
(cd "$out" && find "$name" -type f | LC_ALL=C sort > "$out/.files" &&
  cmake -E tar cf "$name.zip" --format=zip --mtime="2026-01-01 00:00:00 UTC" --files-from="$out/.files")
rm -f "$out/.files"
(cd "$out" && sha256sum "$name.zip" > "$name.zip.sha256")
echo "$out/$name.zip"
cat "$out/$name.zip.sha256"
