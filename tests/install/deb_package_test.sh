#!/usr/bin/env bash
# scripts/package.sh --deb on the built tree: the package is named as Debian
# names it, declares the C++ runtime it needs, holds every installed file, and
# unpacked into a scratch root its rosk runs and man reads its page.
#   deb_package_test.sh SOURCE_DIR BUILD_DIR VERSION SCRATCH
set -euo pipefail
source_dir=$1 build=$2 version=$3 scratch=$4
rm -rf "$scratch"
mkdir -p "$scratch"
failures=0
fail() { echo "FAILED: $*"; failures=$((failures + 1)); }

deb=$("$source_dir/scripts/package.sh" --deb --build "$build" "$scratch/package" | tail -n 1)
expected="rosk_${version}_$(dpkg --print-architecture).deb"
[[ "$(basename "$deb")" == "$expected" ]] || fail "the package is $(basename "$deb"), not $expected"
[[ -f "$deb" ]] || { echo "FAILED: no package"; exit 1; }
[[ -z "$(find "$scratch/package" -name '.cpack.*')" ]] || fail "package.sh left its staging folder"

[[ "$(dpkg-deb -f "$deb" Package)" == rosk ]] || fail "package name"
[[ "$(dpkg-deb -f "$deb" Version)" == "$version" ]] || fail "package version $(dpkg-deb -f "$deb" Version)"
depends=$(dpkg-deb -f "$deb" Depends)
for runtime in libc6 libstdc++6 libgcc-s1; do
  grep -q "\b$runtime\b" <<<"$depends" || fail "Depends lacks $runtime: $depends"
done

listing=$(dpkg-deb -c "$deb")
for file in ./usr/bin/rosk ./usr/share/man/man1/rosk.1 ./usr/share/bash-completion/completions/rosk \
            ./usr/share/zsh/vendor-completions/_rosk ./usr/share/doc/rosk/README.md \
            ./usr/share/doc/rosk/examples/customer.cpy ./usr/share/doc/rosk/examples/customer.dat \
            ./usr/share/rosk/rosk_dask_dump.py; do
  grep -q " $file\$" <<<"$listing" || fail "the package lacks $file"
done
grep -q '^-rwxr-xr-x .* ./usr/share/rosk/rosk_dask_dump.py$' <<<"$listing" || fail "the driver is not executable"
grep -q '^-rwxr-xr-x root/root .* ./usr/bin/rosk$' <<<"$listing" || fail "rosk's mode or owner"

root="$scratch/root"
dpkg-deb -x "$deb" "$root"
said=$("$root/usr/bin/rosk" --version)
[[ "$said" == "rosk (Rosk64) $version" ]] || fail "the packaged rosk --version says '$said'"
readelf -S "$root/usr/bin/rosk" | grep -q '\.debug_info' && fail "the packaged rosk is not stripped"
"$root/usr/bin/rosk" dump "$root/usr/share/doc/rosk/examples/customer.cpy" \
  --data "$root/usr/share/doc/rosk/examples/customer.dat" >/dev/null 2>"$scratch/dump.err" || fail "the packaged rosk cannot read an example"

page=$(MANWIDTH=80 MANPAGER=cat man --warnings -l "$root/usr/share/man/man1/rosk.1" 2>"$scratch/man.err")
[[ -s "$scratch/man.err" ]] && fail "man warns: $(cat "$scratch/man.err")"
grep -q "^EXIT STATUS" <<<"$page" || fail "the packaged page has no EXIT STATUS"
grep -q "rosk $version" <<<"$page" || fail "the packaged page does not name version $version"

[[ $failures -eq 0 ]] && echo "ok: $(basename "$deb"), $(wc -l <<<"$listing") entries, Depends: $depends"
exit $((failures > 0))
