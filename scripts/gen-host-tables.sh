#!/usr/bin/env bash
# Rebuilds the host code page tables (core/text/tables/) from glibc's iconv
# and the vendor tables in tools/host_tables/json. The output is committed;
# the Windows build uses it as it stands.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --preset linux >/dev/null
cmake --build --preset linux --target gen_host_tables
rm -f core/text/tables/*.cpp
build/linux/tools/gen_host_tables core/text/tables tools/host_tables/json
