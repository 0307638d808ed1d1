#!/bin/sh
# Builds the fuzz targets twice: build/fuzz instrumented for AFL++, without
# sanitizers, fast enough to fuzz with, and build/fuzz-asan with
# AddressSanitizer and UBSan, which replays what the fuzzer kept.
# afl-g++-fast (the GCC plugin) gives persistent mode. Where its plugin
# refuses the installed GCC (Debian's afl++ may be built against another
# revision of it), GCC's own trace-pc coverage is fed to AFL++'s runtime
# (afl_trace_pc.c), persistent too. The sanitizer build only replays, so it
# is plain GCC. AFL++ comes with scripts/install-deps.sh --fuzz.
set -eu
cd "$(dirname "$0")/.."
runtime=/usr/lib/afl/afl-compiler-rt.o
cc=gcc compiler=g++ persistent=OFF afl_runtime=
probe=$(mktemp -d)
printf 'int main() { return 0; }\n' >"$probe/probe.cpp"
if afl-g++-fast -o "$probe/probe" "$probe/probe.cpp" >/dev/null 2>&1; then
  cc=afl-gcc-fast compiler=afl-g++-fast persistent=ON
elif [ -f "$runtime" ] && g++ -fsanitize-coverage=trace-pc -c -o "$probe/probe.o" "$probe/probe.cpp" 2>/dev/null; then
  persistent=ON afl_runtime=$runtime
else
  cc=afl-gcc compiler=afl-g++
fi
rm -rf "$probe"
echo "fuzz/build.sh: $compiler${afl_runtime:+ with trace-pc coverage}, persistent mode $persistent"
# The compiler may differ from the last build's: configure afresh (ninja
# keeps the objects whose commands did not change).
rm -f build/fuzz/CMakeCache.txt build/fuzz-asan/CMakeCache.txt
cmake -S fuzz -B build/fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DROSK_SANITIZE=OFF \
  -DROSK_FUZZ_PERSISTENT=$persistent -DROSK_FUZZ_AFL_RUNTIME=$afl_runtime \
  -DCMAKE_C_COMPILER=$cc -DCMAKE_CXX_COMPILER=$compiler >/dev/null
cmake --build build/fuzz -j2
cmake -S fuzz -B build/fuzz-asan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DROSK_SANITIZE=ON \
  -DROSK_FUZZ_PERSISTENT=OFF -DCMAKE_C_COMPILER=gcc -DCMAKE_CXX_COMPILER=g++ >/dev/null
cmake --build build/fuzz-asan -j2
