// The entry every fuzz target shares. Each target defines FuzzOne. Built
// with ROSK_FUZZ_PERSISTENT (by afl-g++-fast, or by GCC with the coverage of
// afl_trace_pc.c), one process runs many inputs; otherwise,
// and for the replay in the test suite, every file named on the command line
// is one input (a folder: each file in it).
#pragma once

#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/report_sink.h"

#ifdef ROSK_FUZZ_PERSISTENT
#ifdef __AFL_LOOP
#define ROSK_AFL_LOOP(n) __AFL_LOOP(n)
#else
// Plain GCC with coverage from afl_trace_pc.c: AFL++'s runtime loop, and the
// mark by which afl-fuzz knows a persistent target.
extern "C" int __afl_persistent_loop(unsigned int);
inline int RoskAflLoop(unsigned int n) {
  static volatile const char* mark __attribute__((used)) = "##SIG_AFL_PERSISTENT##";
  (void)mark;
  return __afl_persistent_loop(n);
}
#define ROSK_AFL_LOOP(n) RoskAflLoop(n)
#endif
#endif

void FuzzOne(const unsigned char* data, std::size_t size);

namespace rosk::fuzz {

inline bool ReadInput(const std::string& path, std::vector<unsigned char>& bytes) {
  bytes.clear();
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (f == nullptr) return false;
  unsigned char chunk[65536];
  std::size_t n;
  while ((n = std::fread(chunk, 1, sizeof chunk, f)) > 0) bytes.insert(bytes.end(), chunk, chunk + n);
  std::fclose(f);
  return true;
}

// A broken invariant aborts, like a sanitizer finding.
inline void Check(bool condition, const char* what) {
  if (!condition) {
    std::fprintf(stderr, "broken: %s\n", what);
    std::abort();
  }
}

// Swallows report lines, counting the stage lines of failed stages.
class StageLineSink : public IReportSink {
 public:
  int Report(const char* text, int /*level*/, int /*line*/) override {
    static constexpr char kStageLine[] = "解析中にエラーが発生しました STAGE";
    if (std::strncmp(text, kStageLine, sizeof kStageLine - 1) == 0) ++stageLines;
    return 0;
  }
  int stageLines = 0;
};

}  // namespace rosk::fuzz

int main(int argc, char** argv) {
  std::vector<unsigned char> bytes;
#ifdef ROSK_FUZZ_PERSISTENT
  // afl-fuzz hands the input as the file named by @@, rewritten per run.
  if (argc == 2) {
    while (ROSK_AFL_LOOP(1000))
      if (rosk::fuzz::ReadInput(argv[1], bytes)) FuzzOne(bytes.data(), bytes.size());
    return 0;
  }
#endif
  int replayed = 0;
  for (int i = 1; i < argc; ++i) {
    std::vector<std::string> files;
    std::error_code ec;
    if (std::filesystem::is_directory(argv[i], ec)) {
      for (const auto& e : std::filesystem::directory_iterator(argv[i], ec))
        if (e.is_regular_file()) files.push_back(e.path().string());
    } else {
      files.push_back(argv[i]);
    }
    for (const std::string& file : files) {
      if (!rosk::fuzz::ReadInput(file, bytes)) {
        std::fprintf(stderr, "cannot read %s\n", file.c_str());
        return 1;
      }
      FuzzOne(bytes.data(), bytes.size());
      ++replayed;
    }
  }
  std::printf("replayed %d inputs\n", replayed);
  return 0;
}
