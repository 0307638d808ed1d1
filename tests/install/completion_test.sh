#!/usr/bin/env bash
# The bash completion, installed into a scratch prefix and loaded the way
# bash-completion loads it (the prefix's share in XDG_DATA_DIRS), or sourced
# where bash-completion is missing: it offers what a user expects at each
# <Tab>, and everything the built program lists (commands, every command's
# options, the character sets, the record formats), so it follows the program.
#   completion_test.sh BUILD_DIR SCRATCH
set -uo pipefail
build=$1 scratch=$2
rm -rf "$scratch"
mkdir -p "$scratch/work/examples"
prefix="$scratch/prefix"
cmake --install "$build" --prefix "$prefix" >"$scratch/install.log" || { echo "FAILED: cmake --install"; exit 1; }
rosk="$prefix/bin/rosk"
: >"$scratch/work/examples/customer.cpy"
: >"$scratch/work/examples/customer.dat"
cd "$scratch/work" || exit 1

if [[ -r /usr/share/bash-completion/bash_completion ]]; then
  export XDG_DATA_DIRS="$prefix/share"
  # shellcheck disable=SC1091
  source /usr/share/bash-completion/bash_completion
  __load_completion rosk || { echo "FAILED: bash-completion does not find rosk's completion"; exit 1; }
  echo "loaded by bash-completion from $XDG_DATA_DIRS"
else
  # shellcheck disable=SC1091
  source "$prefix/share/bash-completion/completions/rosk"
fi
complete -p rosk >/dev/null || { echo "FAILED: no completion for rosk"; exit 1; }
completer=$(complete -p rosk | sed -n 's/.*-F \([^ ]*\) .*/\1/p')

# What <Tab> offers after the words of a line (the last word is the one completed).
offers() {
  COMP_WORDS=("$@")
  COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
  COMP_LINE="$*"
  COMP_POINT=${#COMP_LINE}
  COMPREPLY=()
  "$completer" rosk "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD - 1]}" 2>/dev/null
  printf '%s\n' "${COMPREPLY[@]}" | sort
}

failures=0
expect() {
  local want=$1
  shift
  local got
  got=$(offers "$@" | tr '\n' ' ')
  [[ "$got" == "$want " ]] || { echo "FAILED: '$*<Tab>' offers '$got', not '$want'"; failures=$((failures + 1)); }
}
expect_all() {  # every word of $1 is among the offers
  local got word
  got=$(offers "${@:2}")
  for word in $1; do
    grep -qx -- "$word" <<<"$got" || { echo "FAILED: '${*:2}<Tab>' lacks $word"; failures=$((failures + 1)); }
  done
}

expect "--encoding" rosk dump --enc
expect "ibm930 ibm939" rosk dump --encoding ibm9
expect "rdw rdw-le" rosk view --record-format rd
expect "ascii ebcdic" rosk dump --sign ""
expect "dump" rosk du
expect "--help --version" rosk -
expect "layout" rosk help la
expect "examples/customer.cpy examples/customer.dat" rosk layout examples/cust
expect "examples/customer.dat" rosk dump x.cpy --data examples/customer.d
expect "" rosk dump --from ""
expect "" rosk version ""

expect_all "$("$rosk" --help | sed -n '/^commands:/,/^$/s/^  \([a-z]*\) .*/\1/p')" rosk ""
expect_all "$("$rosk" encodings | cut -f1)" rosk dump --encoding ""
expect_all "$("$rosk" encodings --help | sed -n 's/^  \([a-z0-9-]*\)\t.*/\1/p')" rosk dump --record-format ""
for command in $("$rosk" --help | sed -n '/^commands:/,/^$/s/^  \([a-z]*\) .*/\1/p'); do
  expect_all "$("$rosk" help "$command" | grep -oE '^  -[-a-z]+(, -[-a-z]+)*' | tr -d ',') --help" rosk "$command" -
done

[[ $failures -eq 0 ]] && echo "ok: bash completion"
exit $((failures > 0))
