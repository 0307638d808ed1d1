/*
 * Writes pseudo-random fixed-length records of one COBOL layout to a file. GenerateBenchData fills
 * a block through BenchRecord, which runs the field writers in copybook order; each stores its
 * bytes at p and leaves p on the next field. One Rng with a fixed starting state feeds them all,
 * so adding or moving a draw changes everything after it.
 */
#include "bench_data.h"

#include <algorithm>
#include <fstream>
#include <vector>

namespace rosk::bench {

// The sizes here, the calls in BenchRecord and the sum in kBenchRecordLength describe the same 72
// bytes, so they must change together.
const char kBenchCopybook[] =
    "       01  BENCH-RECORD.\n"
    "           05  B-ID                PIC 9(10).\n"
    "           05  B-NAME              PIC X(20).\n"
    "           05  B-AMOUNT            PIC S9(7)V99.\n"
    "           05  B-BALANCE           PIC S9(9)V99 COMP-3.\n"
    "           05  B-QTY               PIC S9(4) BINARY.\n"
    "           05  B-COUNT             PIC 9(9) BINARY.\n"
    "           05  B-CODE              PIC X(4).\n"
    "           05  B-RATE              PIC 9V999 COMP-3.\n"
    "           05  B-TOTAL             PIC S9(15)V99 COMP-3.\n"
    "           05  B-FLAG              PIC X.\n"
    "           05  B-POINTS            PIC S9(9) COMP-5.\n";

namespace {

void Zoned(unsigned char*& p, int digits, Rng& rng, bool sign) {
  static const char kPositive[] = "{ABCDEFGHI";
  static const char kNegative[] = "}JKLMNOPQR";
  for (int i = 0; i < digits; ++i) *p++ = static_cast<unsigned char>('0' + rng.Digit());
  if (sign) {
    unsigned last = p[-1] - '0';
    // The sign shares the last digit's byte: a final 3 becomes C when positive and L when
    // negative.
    p[-1] = static_cast<unsigned char>(rng.Next() & 1 ? kNegative[last] : kPositive[last]);
  }
}

void Text(unsigned char*& p, int size, Rng& rng) {
  // At least one letter is written, so the field is never all blanks; size must be above zero for
  // the modulo.
  int used = 1 + static_cast<int>(rng.Next() % static_cast<unsigned>(size));
  for (int i = 0; i < size; ++i) *p++ = i < used ? static_cast<unsigned char>('A' + rng.Next() % 26) : ' ';
}

}  // namespace

void Packed(unsigned char*& p, int bytes, Rng& rng, bool sign) {
  // Two digits per byte, then one digit beside the sign nibble: 6 bytes hold 11 digits, as
  // S9(9)V99 needs.
  for (int i = 0; i < bytes - 1; ++i) *p++ = static_cast<unsigned char>(rng.Digit() << 4 | rng.Digit());
  *p++ = static_cast<unsigned char>(rng.Digit() << 4 | (sign ? (rng.Next() & 1 ? 0xD : 0xC) : 0xF));
}

void BigEndian(unsigned char*& p, std::uint64_t v, int bytes) {
  for (int i = bytes - 1; i >= 0; --i) *p++ = static_cast<unsigned char>(v >> (8 * i));
}

void BenchRecord(unsigned char* p, Rng& rng) {
  Zoned(p, 10, rng, false);                                            // B-ID
  Text(p, 20, rng);                                                    // B-NAME
  Zoned(p, 9, rng, true);                                              // B-AMOUNT
  Packed(p, 6, rng, true);                                             // B-BALANCE
  // The unsigned subtraction may wrap, but its low two bytes are still the two's complement value:
  // -9999 is stored as D8 F1.
  BigEndian(p, static_cast<std::uint64_t>(rng.Next() % 19999) - 9999, 2);  // B-QTY
  BigEndian(p, rng.Next() % 1000000000, 4);                            // B-COUNT
  Text(p, 4, rng);                                                     // B-CODE
  Packed(p, 3, rng, false);                                            // B-RATE
  Packed(p, 9, rng, true);                                             // B-TOTAL
  *p++ = rng.Next() & 1 ? 'Y' : 'N';                                   // B-FLAG
  auto points = static_cast<std::uint32_t>(static_cast<std::int32_t>(rng.Next() % 2000000000) - 1000000000);
  for (int i = 0; i < 4; ++i) *p++ = static_cast<unsigned char>(points >> (8 * i));  // B-POINTS, native
}

bool GenerateBenchData(const std::string& path, std::uint64_t records) {
  std::ofstream out(path, std::ios::binary);
  std::vector<unsigned char> block(kBenchRecordLength * 16384);
  Rng rng;
  for (std::uint64_t done = 0; done < records;) {
    // The last block may be short: 20,000 records go out as 16,384 and then 3,616.
    std::uint64_t n = std::min<std::uint64_t>(16384, records - done);
    for (std::uint64_t i = 0; i < n; ++i) BenchRecord(block.data() + i * kBenchRecordLength, rng);
    out.write(reinterpret_cast<const char*>(block.data()), static_cast<std::streamsize>(n * kBenchRecordLength));
    done += n;
  }
  return static_cast<bool>(out);
}

}  // namespace rosk::bench
