#!/bin/sh
# Builds the fuzz targets twice with an AFL++ GCC compiler: build/fuzz
# without sanitizers, fast enough to fuzz with, and build/fuzz-asan with
# AddressSanitizer and UBSan, which replays what the fuzzer kept.
# afl-g++-fast (the GCC plugin) gives persistent mode; where its plugin
# refuses the installed GCC, afl-g++ builds the same targets, one process
# per input. AFL++ comes with scripts/install-deps.sh --fuzz.
set -eu
cd "$(dirname "$0")/.."
cc=afl-gcc compiler=afl-g++ persistent=OFF
probe=$(mktemp -d)
printf 'int main() { return 0; }\n' >"$probe/probe.cpp"
if afl-g++-fast -o "$probe/probe" "$probe/probe.cpp" >/dev/null 2>&1; then cc=afl-gcc-fast compiler=afl-g++-fast persistent=ON; fi
rm -rf "$probe"
echo "fuzz/build.sh: $compiler, persistent mode $persistent"
for variant in plain asan; do
  dir=build/fuzz
  sanitize=OFF
  if [ "$variant" = asan ]; then dir=build/fuzz-asan; sanitize=ON; fi
  cmake -S fuzz -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DROSK_SANITIZE=$sanitize \
    -DROSK_FUZZ_PERSISTENT=$persistent -DCMAKE_C_COMPILER=$cc -DCMAKE_CXX_COMPILER=$compiler >/dev/null
  cmake --build "$dir" -j2
done
