/*
 * Gives the timed programs a clock, a synthetic copybook and a peak memory reading. The copybook
 * is one 01 record followed by numbered customer blocks, repeated until the requested size is
 * reached.
 */
#include "bench_util.h"

#include <sys/resource.h>
#include <time.h>

#include <cstdio>

namespace rosk::bench {

double Now() {
  // The origin is arbitrary, so only differences between two readings mean anything.
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

// Realistic fixed-format lines: sequence numbers, comments, groups, pictures,
// usages, VALUE literals and trailing identification columns.
std::string GenerateCopybook(std::size_t targetBytes) {
  std::string text;
  text.reserve(targetBytes + 4096);
  char line[128];
  unsigned seq = 0;
  auto emit = [&](const char* body) {
    std::snprintf(line, sizeof line, "%06u%-66.66s%-8s\r\n", (seq++ % 999999) * 1, body, "BENCH");
    text += line;
  };
  emit(" 01  BENCH-RECORD.");
  // Size is tested only between blocks of six lines, so the text can pass the target by up to 491
  // bytes; the reserve covers that.
  for (unsigned i = 0; text.size() < targetBytes; ++i) {
    char body[80];
    emit("*    CUSTOMER BLOCK");
    std::snprintf(body, sizeof body, "     05  CUSTOMER-%u.", i);
    emit(body);
    std::snprintf(body, sizeof body, "         10  CUST-NAME-%u        PIC X(30).", i);
    emit(body);
    std::snprintf(body, sizeof body, "         10  CUST-BAL-%u         PIC S9(9)V99 COMP-3.", i);
    emit(body);
    std::snprintf(body, sizeof body, "         10  CUST-CNT-%u         PIC 9(4) BINARY VALUE 0.", i);
    emit(body);
    std::snprintf(body, sizeof body, "         10  CUST-KIND-%u        PIC X VALUE 'A'. *> kind", i);
    emit(body);
  }
  return text;
}

double PeakMemoryMiB() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  // Linux reports ru_maxrss in KiB.
  return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

}  // namespace rosk::bench
