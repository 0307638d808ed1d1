#!/usr/bin/env bash
# Installs what is missing, builds rosk and prints the layout of the shipped example copybooks.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake --preset linux >/dev/null
cmake --build --preset linux --target rosk
build/linux/cli/rosk layout examples/*.cpy
