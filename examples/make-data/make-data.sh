#!/bin/sh
# Rebuilds the example data files (../customer.dat, ../order.dat) with
# GnuCOBOL from the example copybooks: signs overpunched the EBCDIC way,
# binary items of 2, 4 and 8 bytes, BINARY big-endian and COMP-5 native
# (read them with `rosk view --byte-order 1`).
set -eu
here=$(cd "$(dirname "$0")" && pwd)
examples=$(dirname "$here")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for name in customer order; do
  cobc -x -fsign=EBCDIC -fbinary-size=2-4-8 -I "$examples" -o "$work/make-$name" "$here/make-$name.cob"
  (cd "$work" && "./make-$name")
  cp "$work/$name.dat" "$examples/$name.dat"
done
