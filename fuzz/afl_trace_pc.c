/* Edge coverage for afl-fuzz from GCC's -fsanitize-coverage=trace-pc, for
 * when the AFL++ GCC plugin refuses the installed compiler: each call site
 * reports its return address, hashed into AFL's map as an edge from the
 * previous one. AFL++'s runtime (afl-compiler-rt.o) provides the map, the
 * fork server and persistent mode. This file is built without the flag. */
#include <stdint.h>

extern unsigned char* __afl_area_ptr;

static __thread unsigned int previous;

void __sanitizer_cov_trace_pc(void) {
  const uintptr_t pc = (uintptr_t)__builtin_return_address(0);
  const unsigned int here = (unsigned int)((pc ^ (pc >> 15)) * 0x9E3779B1u) >> 16; /* 16 bits: the map's size */
  __afl_area_ptr[here ^ previous]++;
  previous = here >> 1;
}
