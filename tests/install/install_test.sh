#!/usr/bin/env bash
# cmake --install into a scratch prefix: the program, its manual page, the
# completion, the README and examples and the cluster driver land where a
# user looks for them; the installed program runs, and man reads the page
# without a warning, with every command and option the program prints.
#   install_test.sh BUILD_DIR VERSION SCRATCH
set -euo pipefail
build=$1 version=$2 scratch=$3
rm -rf "$scratch"
mkdir -p "$scratch"
prefix="$scratch/prefix"
cmake --install "$build" --prefix "$prefix" >"$scratch/install.log"

failures=0
fail() { echo "FAILED: $*"; failures=$((failures + 1)); }
for file in bin/rosk share/man/man1/rosk.1 share/bash-completion/completions/rosk share/zsh/site-functions/_rosk \
            share/doc/rosk/README.md share/doc/rosk/examples/customer.cpy share/doc/rosk/examples/customer.dat \
            share/doc/rosk/examples/order.cpy share/doc/rosk/examples/order.dat share/rosk/rosk_dask_dump.py; do
  [[ -f "$prefix/$file" ]] || fail "$file is not installed"
done
[[ -x "$prefix/share/rosk/rosk_dask_dump.py" ]] || fail "the cluster driver is not executable"

said=$("$prefix/bin/rosk" --version)
[[ "$said" == "rosk (Rosk64) $version" ]] || fail "rosk --version says '$said', not the build's $version"
"$prefix/bin/rosk" layout "$prefix/share/doc/rosk/examples/customer.cpy" >/dev/null || fail "the installed rosk cannot analyse an example"

# The page, as man formats it; groff's warnings go to stderr.
page=$(MANWIDTH=80 MANPAGER=cat man --warnings -l "$prefix/share/man/man1/rosk.1" 2>"$scratch/man.err")
[[ -s "$scratch/man.err" ]] && fail "man warns: $(cat "$scratch/man.err")"
for heading in NAME SYNOPSIS DESCRIPTION COMMANDS "EXIT STATUS" "CHARACTER SETS" "RECORD FORMATS"; do
  grep -q "^$heading" <<<"$page" || fail "the page has no $heading section"
done
grep -q "rosk - analyse COBOL record layouts" <<<"$page" || fail "the page's NAME line"
# Every command and every option the program prints is on the page.
commands=$("$prefix/bin/rosk" --help | sed -n '/^commands:/,/^$/s/^  \([a-z]*\) .*/\1/p')
[[ -n "$commands" ]] || fail "rosk --help lists no commands"
for command in $commands; do
  grep -q "^   $command\$" <<<"$page" || fail "the page has no section for $command"
  for option in $("$prefix/bin/rosk" help "$command" | grep -oE '^  -[-a-z]+(, -[-a-z]+)*' | tr -d ','); do
    grep -qe "^       $option\b" -e "^       .*, $option\b" <<<"$page" || fail "the page lacks $command's $option"
  done
done
for name in $("$prefix/bin/rosk" encodings | cut -f1); do
  grep -qe "^       $name\b" <<<"$page" || fail "the page lacks the character set $name"
done

[[ $failures -eq 0 ]] && echo "ok: installed into a scratch prefix; rosk --version, man -l: $(wc -l <<<"$page") lines"
exit $((failures > 0))
