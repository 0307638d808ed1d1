// The data file the data benchmarks read: a mixed layout (display, zoned
// signed, packed, big-endian binary, COMP-5), its records, and the pieces
// other generated files are made of.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace rosk::bench {

extern const char kBenchCopybook[];
inline constexpr std::size_t kBenchRecordLength = 10 + 20 + 9 + 6 + 2 + 4 + 4 + 3 + 9 + 1 + 4;

// A small, fast generator: the values only need to vary.
struct Rng {
  std::uint64_t s = 0x9E3779B97F4A7C15u;
  std::uint64_t Next() {
    s ^= s << 13;
    s ^= s >> 7;
    s ^= s << 17;
    return s;
  }
  unsigned Digit() { return static_cast<unsigned>(Next() % 10); }
};

// Fields written at p, which moves past them.
void Packed(unsigned char*& p, int bytes, Rng& rng, bool sign);
void BigEndian(unsigned char*& p, std::uint64_t v, int bytes);

// One record of the bench layout.
void BenchRecord(unsigned char* p, Rng& rng);

// Writes `records` records of varied values; false when the file cannot be written.
bool GenerateBenchData(const std::string& path, std::uint64_t records);

}  // namespace rosk::bench
