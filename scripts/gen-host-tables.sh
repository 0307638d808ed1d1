#!/usr/bin/env bash
# Rebuilds the host code page tables (core/text/tables/) from glibc's iconv.
# The output is committed; the Windows build uses it as it stands.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --preset linux >/dev/null
cmake --build --preset linux --target gen_host_tables
build/linux/tools/gen_host_tables core/text/tables
