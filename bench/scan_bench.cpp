// Scans a generated copybook of about 100 MiB (the registry's limit) and
// prints the throughput and the peak memory.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "bench_util.h"
#include "engine/lex_cbl.h"

namespace {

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

}  // namespace

int main(int argc, char** argv) {
  using namespace rosk;
  // An optional argument gives the size in MiB (default: the registry's limit).
  const std::size_t target = argc > 1 ? static_cast<std::size_t>(std::atoi(argv[1])) << 20 : kSourceSizeLimit;
  std::string text = GenerateCopybook(target - 200);
  double genMiB = bench::PeakMemoryMiB();

  bench::NullSink sink;
  CLexCBL lex;
  lex.SetSink(&sink);
  if (lex.AddEditedCode(text.data(), static_cast<std::uint32_t>(text.size())) < 0) return 1;
  std::string().swap(text);

  bench::Stopwatch watch;
  const bool ok = lex.Run(6, 72, 0, "#").ok;
  double seconds = watch.Seconds();
  if (!ok) {
    std::printf("scan failed\n");
    return 1;
  }
  const CBLSRC* src = lex.Source(0);
  double mib = src->Size / bench::kMiB;
  std::printf("scan: %.1f MiB, %zu tokens in %.2f s: %.1f MiB/s, %.2f M tokens/s\n", mib, lex.Tokens().size(),
              seconds, mib / seconds, lex.Tokens().size() / seconds / 1e6);
  const double stored = static_cast<double>(lex.Tokens().capacity_bytes() + lex.TokenTextBytes());
  std::printf("token storage %.0f MiB (%.1f bytes a token: a record of %zu and its text); peak memory %.0f MiB "
              "(%.0f MiB before the scan)\n",
              stored / bench::kMiB, stored / static_cast<double>(lex.Tokens().size()), sizeof(CBLTOKEN),
              bench::PeakMemoryMiB(), genMiB);
  return 0;
}
