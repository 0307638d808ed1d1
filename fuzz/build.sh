#!/bin/sh
# Builds the FORM fuzz target twice with AFL++'s GCC compiler wrapper:
# build/fuzz without sanitizers, fast enough to fuzz with, and
# build/fuzz-asan with AddressSanitizer and UBSan, which replays what the
# fuzzer kept. (afl-g++-fast would be faster, but Debian's plugin refuses the
# installed GCC build.)
set -eu
cd "$(dirname "$0")/.."
for variant in plain asan; do
  dir=build/fuzz
  sanitize=OFF
  if [ "$variant" = asan ]; then dir=build/fuzz-asan; sanitize=ON; fi
  cmake -S fuzz -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DROSK_SANITIZE=$sanitize \
    -DCMAKE_C_COMPILER=afl-gcc -DCMAKE_CXX_COMPILER=afl-g++ >/dev/null
  cmake --build "$dir" -j2
done
