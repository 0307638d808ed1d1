#!/bin/sh
# Rebuilds the example data files (../customer.dat, ../order.dat) with
# GnuCOBOL from the example copybooks, in the conventions the program reads
# by default: signs overpunched the EBCDIC way, binary items of 2, 4 and 8
# bytes, every one of them (BINARY as well as COMP-5) little-endian, so that
# `rosk view` and Rosk64.exe show them right without any option.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
examples=$(dirname "$here")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for name in customer order; do
  cobc -x -fsign=EBCDIC -fbinary-size=2-4-8 -fbinary-byteorder=native -I "$examples" -o "$work/make-$name" "$here/make-$name.cob"
  (cd "$work" && "./make-$name")
  cp "$work/$name.dat" "$examples/$name.dat"
done
