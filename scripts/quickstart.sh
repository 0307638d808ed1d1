#!/usr/bin/env bash
# Installs what is missing, builds rosk, prints the layout of the shipped example copybooks
# and the first record of the example customer file decoded against its layout.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake --preset linux >/dev/null
cmake --build --preset linux --target rosk
build/linux/cli/rosk layout examples/customer.cpy examples/order.cpy
build/linux/cli/rosk view examples/customer.cpy --data examples/customer.dat --record 1
