// Scans a generated copybook of about 100 MiB (the registry's limit) and
// prints the throughput and the peak memory.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "bench_util.h"
#include "engine/lex_cbl.h"

int main(int argc, char** argv) {
  using namespace rosk;
  // An optional argument gives the size in MiB (default: the registry's limit).
  const std::size_t target = argc > 1 ? static_cast<std::size_t>(std::atoi(argv[1])) << 20 : kSourceSizeLimit;
  std::string text = bench::GenerateCopybook(target - 200);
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
