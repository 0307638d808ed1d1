#!/usr/bin/env zsh -f
# The zsh completion, installed into a scratch prefix and found through fpath
# by compinit, driven by a real <Tab> in an interactive zsh on a pseudo
# terminal: compadd is wrapped to write down what each <Tab> offers. It
# offers what a user expects, and every character set, record format and
# option the built program lists.
#   completion_test.zsh BUILD_DIR SCRATCH
emulate -L zsh
setopt err_return no_unset pipe_fail
build=$1 scratch=$2
rm -rf $scratch
mkdir -p $scratch/work
prefix=$scratch/prefix
cmake --install $build --prefix $prefix >$scratch/install.log || { print "FAILED: cmake --install"; exit 1 }
rosk=$prefix/bin/rosk
offered=$scratch/offered
cd $scratch/work
: >offered.cpy

zmodload zsh/zpty
zpty shell zsh -f -i
zpty -w shell "PS1='' PS2=''; unsetopt zle_bracketed_paste 2>/dev/null; fpath=($prefix/share/zsh/site-functions \$fpath)"
zpty -w shell "autoload -Uz compinit && compinit -u -D"
# A compadd that writes down the matches it adds, unless asked only to list them.
zpty -w shell 'compadd() { local -a m; if (( ${@[(I)-[OAD]*]} )); then builtin compadd "$@"; return; fi;'\
' builtin compadd -O m "$@"; print -rl -- $m >>'$offered'; builtin compadd "$@"; }'
zpty -w shell "test-tab() { zle complete-word; print -r -- '<end>' >>$offered; BUFFER=''; }"
zpty -w shell "zle -N test-tab; bindkey '^X^T' test-tab"

# What <Tab> offers at the end of a line, sorted, one a line.
offers() {
  : >$offered
  zpty -w -n shell "$1"$'\x18\x14'
  local i
  for i in {1..200}; do
    grep -q '^<end>$' $offered && break
    sleep 0.05
  done
  grep -v '^<end>$' $offered | sort -u
}

integer failures=0
expect() {  # the offers, exactly
  local got=${(j: :)${(f)"$(offers $2)"}}
  [[ $got == $1 ]] || { print -r "FAILED: '$2<Tab>' offers '$got', not '$1'"; (( failures++ )) }
}
expect_all() {  # each word of $1 among the offers
  local got=$(offers $2) word
  for word in ${=1}; do
    grep -qx -- $word <<<$got || { print -r "FAILED: '$2<Tab>' lacks $word"; (( failures++ )) }
  done
}

expect "--encoding" "rosk dump --enc"
expect "ibm930 ibm939" "rosk dump --encoding ibm9"
expect "rdw rdw-le" "rosk view --record-format rd"
expect "ascii ebcdic" "rosk dump --sign "
expect "dump" "rosk du"
expect "layout" "rosk help la"
expect "offered.cpy" "rosk layout offered.c"
expect_all "$($rosk encodings | cut -f1)" "rosk dump --encoding "
expect_all "$($rosk encodings --help | sed -n 's/^  \([a-z0-9-]*\)\t.*/\1/p')" "rosk view --record-format "
for command in $($rosk --help | sed -n '/^commands:/,/^$/s/^  \([a-z]*\) .*/\1/p'); do
  expect_all "$($rosk help $command | grep -oE '^  -[-a-z]+(, -[-a-z]+)*' | tr -d ',')" "rosk $command -"
done
zpty -d shell

(( failures == 0 )) && print "ok: zsh completion"
exit $(( failures > 0 ))
