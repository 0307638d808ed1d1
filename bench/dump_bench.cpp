// Decodes a generated data file of a mixed layout (display, zoned signed,
// packed, binary, COMP-5) with `rosk dump --csv > /dev/null`, and in the same
// run with two GnuCOBOL programs that read the file: one DISPLAYs the same
// fields, one writes them to a line-sequential file. Prints MiB/s and records/s of both, wall and CPU time, the ratio,
// and the peak memory of the dump.
//
//   build/linux/bench/dump_bench [MiB [ROSK]]
//
// MiB: size of the data file (default 1024). ROSK: the rosk binary (default
// ../cli/rosk beside this program). The GnuCOBOL half is skipped when cobc is
// not installed; ROSK_BENCH_KEEP=1 keeps the generated folder. For instruction counts, run both commands it prints under
// valgrind --tool=cachegrind on a smaller file.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench_util.h"

namespace {

namespace fs = std::filesystem;

const char kCopybook[] =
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
constexpr std::size_t kRecordLength = 10 + 20 + 9 + 6 + 2 + 4 + 4 + 3 + 9 + 1 + 4;

const char kReader[] =
    "       IDENTIFICATION DIVISION.\n"
    "       PROGRAM-ID. BENCH-READ.\n"
    "       ENVIRONMENT DIVISION.\n"
    "       INPUT-OUTPUT SECTION.\n"
    "       FILE-CONTROL.\n"
    "           SELECT IN-FILE ASSIGN TO WS-PATH\n"
    "               ORGANIZATION IS SEQUENTIAL.\n"
    "       DATA DIVISION.\n"
    "       FILE SECTION.\n"
    "       FD  IN-FILE.\n"
    "           COPY \"bench.cpy\".\n"
    "       WORKING-STORAGE SECTION.\n"
    "       01  WS-PATH                 PIC X(1024).\n"
    "       01  WS-EOF                  PIC X VALUE \"N\".\n"
    "       PROCEDURE DIVISION.\n"
    "           ACCEPT WS-PATH FROM ARGUMENT-VALUE\n"
    "           OPEN INPUT IN-FILE\n"
    "           PERFORM UNTIL WS-EOF = \"Y\"\n"
    "               READ IN-FILE\n"
    "                   AT END MOVE \"Y\" TO WS-EOF\n"
    "                   NOT AT END\n"
    "                       DISPLAY B-ID \",\" B-NAME \",\" B-AMOUNT \",\"\n"
    "                           B-BALANCE \",\" B-QTY \",\" B-COUNT \",\"\n"
    "                           B-CODE \",\" B-RATE \",\" B-TOTAL \",\"\n"
    "                           B-FLAG \",\" B-POINTS\n"
    "               END-READ\n"
    "           END-PERFORM\n"
    "           CLOSE IN-FILE\n"
    "           STOP RUN.\n";

// The same fields written as lines of a line-sequential file (buffered by
// the runtime, unlike DISPLAY), through numeric-edited items.
const char kWriter[] =
    "       IDENTIFICATION DIVISION.\n"
    "       PROGRAM-ID. BENCH-WRITE.\n"
    "       ENVIRONMENT DIVISION.\n"
    "       INPUT-OUTPUT SECTION.\n"
    "       FILE-CONTROL.\n"
    "           SELECT IN-FILE ASSIGN TO WS-PATH\n"
    "               ORGANIZATION IS SEQUENTIAL.\n"
    "           SELECT OUT-FILE ASSIGN TO WS-OUT\n"
    "               ORGANIZATION IS LINE SEQUENTIAL.\n"
    "       DATA DIVISION.\n"
    "       FILE SECTION.\n"
    "       FD  IN-FILE.\n"
    "           COPY \"bench.cpy\".\n"
    "       FD  OUT-FILE.\n"
    "       01  OUT-LINE                PIC X(140).\n"
    "       WORKING-STORAGE SECTION.\n"
    "       01  WS-PATH                 PIC X(1024).\n"
    "       01  WS-OUT                  PIC X(1024).\n"
    "       01  WS-EOF                  PIC X VALUE \"N\".\n"
    "       01  WS-LINE.\n"
    "           05  W-ID                PIC 9(10).\n"
    "           05  FILLER              PIC X VALUE \",\".\n"
    "           05  W-NAME              PIC X(20).\n"
    "           05  FILLER              PIC X VALUE \",\".\n"
    "           05  W-AMOUNT            PIC -9(7).99.\n"
    "           05  FILLER              PIC X VALUE \",\".\n"
    "           05  W-BALANCE           PIC -9(9).99.\n"
    "           05  FILLER              PIC X VALUE \",\".\n"
    "           05  W-QTY               PIC -9(4).\n"
    "           05  FILLER              PIC X VALUE \",\".\n"
    "           05  W-COUNT             PIC 9(9).\n"
    "           05  FILLER              PIC X VALUE \",\".\n"
    "           05  W-CODE              PIC X(4).\n"
    "           05  FILLER              PIC X VALUE \",\".\n"
    "           05  W-RATE              PIC 9.999.\n"
    "           05  FILLER              PIC X VALUE \",\".\n"
    "           05  W-TOTAL             PIC -9(15).99.\n"
    "           05  FILLER              PIC X VALUE \",\".\n"
    "           05  W-FLAG              PIC X.\n"
    "           05  FILLER              PIC X VALUE \",\".\n"
    "           05  W-POINTS            PIC -9(9).\n"
    "       PROCEDURE DIVISION.\n"
    "           ACCEPT WS-PATH FROM ARGUMENT-VALUE\n"
    "           ACCEPT WS-OUT FROM ARGUMENT-VALUE\n"
    "           OPEN INPUT IN-FILE\n"
    "           OPEN OUTPUT OUT-FILE\n"
    "           PERFORM UNTIL WS-EOF = \"Y\"\n"
    "               READ IN-FILE\n"
    "                   AT END MOVE \"Y\" TO WS-EOF\n"
    "                   NOT AT END\n"
    "                       MOVE B-ID TO W-ID\n"
    "                       MOVE B-NAME TO W-NAME\n"
    "                       MOVE B-AMOUNT TO W-AMOUNT\n"
    "                       MOVE B-BALANCE TO W-BALANCE\n"
    "                       MOVE B-QTY TO W-QTY\n"
    "                       MOVE B-COUNT TO W-COUNT\n"
    "                       MOVE B-CODE TO W-CODE\n"
    "                       MOVE B-RATE TO W-RATE\n"
    "                       MOVE B-TOTAL TO W-TOTAL\n"
    "                       MOVE B-FLAG TO W-FLAG\n"
    "                       MOVE B-POINTS TO W-POINTS\n"
    "                       WRITE OUT-LINE FROM WS-LINE\n"
    "               END-READ\n"
    "           END-PERFORM\n"
    "           CLOSE IN-FILE OUT-FILE\n"
    "           STOP RUN.\n";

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

void Zoned(unsigned char*& p, int digits, Rng& rng, bool sign) {
  static const char kPositive[] = "{ABCDEFGHI";
  static const char kNegative[] = "}JKLMNOPQR";
  for (int i = 0; i < digits; ++i) *p++ = static_cast<unsigned char>('0' + rng.Digit());
  if (sign) {
    unsigned last = p[-1] - '0';
    p[-1] = static_cast<unsigned char>(rng.Next() & 1 ? kNegative[last] : kPositive[last]);
  }
}

void Packed(unsigned char*& p, int bytes, Rng& rng, bool sign) {
  for (int i = 0; i < bytes - 1; ++i) *p++ = static_cast<unsigned char>(rng.Digit() << 4 | rng.Digit());
  *p++ = static_cast<unsigned char>(rng.Digit() << 4 | (sign ? (rng.Next() & 1 ? 0xD : 0xC) : 0xF));
}

void BigEndian(unsigned char*& p, std::uint64_t v, int bytes) {
  for (int i = bytes - 1; i >= 0; --i) *p++ = static_cast<unsigned char>(v >> (8 * i));
}

void Text(unsigned char*& p, int size, Rng& rng) {
  int used = 1 + static_cast<int>(rng.Next() % static_cast<unsigned>(size));
  for (int i = 0; i < size; ++i) *p++ = i < used ? static_cast<unsigned char>('A' + rng.Next() % 26) : ' ';
}

void Record(unsigned char* p, Rng& rng) {
  Zoned(p, 10, rng, false);                                            // B-ID
  Text(p, 20, rng);                                                    // B-NAME
  Zoned(p, 9, rng, true);                                              // B-AMOUNT
  Packed(p, 6, rng, true);                                             // B-BALANCE
  BigEndian(p, static_cast<std::uint64_t>(rng.Next() % 19999) - 9999, 2);  // B-QTY
  BigEndian(p, rng.Next() % 1000000000, 4);                            // B-COUNT
  Text(p, 4, rng);                                                     // B-CODE
  Packed(p, 3, rng, false);                                            // B-RATE
  Packed(p, 9, rng, true);                                             // B-TOTAL
  *p++ = rng.Next() & 1 ? 'Y' : 'N';                                   // B-FLAG
  auto points = static_cast<std::uint32_t>(static_cast<std::int32_t>(rng.Next() % 2000000000) - 1000000000);
  for (int i = 0; i < 4; ++i) *p++ = static_cast<unsigned char>(points >> (8 * i));  // B-POINTS, native
}

bool Generate(const std::string& path, std::uint64_t records) {
  std::ofstream out(path, std::ios::binary);
  std::vector<unsigned char> block(kRecordLength * 16384);
  Rng rng;
  for (std::uint64_t done = 0; done < records;) {
    std::uint64_t n = std::min<std::uint64_t>(16384, records - done);
    for (std::uint64_t i = 0; i < n; ++i) Record(block.data() + i * kRecordLength, rng);
    out.write(reinterpret_cast<const char*>(block.data()), static_cast<std::streamsize>(n * kRecordLength));
    done += n;
  }
  return static_cast<bool>(out);
}

struct Run {
  bool ok;
  double wall;
  double cpu;  // user + system of the command
  double peakMiB;
};

double Seconds(const timeval& t) { return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) * 1e-6; }

Run Time(const std::string& command) {
  rusage before{};
  getrusage(RUSAGE_CHILDREN, &before);
  rosk::bench::Stopwatch watch;
  int status = std::system(command.c_str());
  double wall = watch.Seconds();
  rusage after{};
  getrusage(RUSAGE_CHILDREN, &after);
  double cpu = Seconds(after.ru_utime) - Seconds(before.ru_utime) + Seconds(after.ru_stime) - Seconds(before.ru_stime);
  return {status != -1 && WIFEXITED(status) && WEXITSTATUS(status) == 0, wall, cpu,
          static_cast<double>(after.ru_maxrss) / 1024.0};
}

void Print(const char* name, const Run& r, double mib, std::uint64_t records) {
  std::printf("%-13s %6.2f s wall %6.2f s cpu  %7.1f MiB/s %6.2f M records/s (by cpu: %7.1f MiB/s)\n", name, r.wall,
              r.cpu, mib / r.wall, static_cast<double>(records) / r.wall / 1e6, mib / r.cpu);
}

std::string DefaultRosk() {
  std::error_code ec;
  fs::path self = fs::read_symlink("/proc/self/exe", ec);
  return ec ? "rosk" : (self.parent_path().parent_path() / "cli" / "rosk").string();
}

}  // namespace

int main(int argc, char** argv) {
  const std::uint64_t mib = argc > 1 ? std::strtoull(argv[1], nullptr, 10) : 1024;
  const std::string rosk = argc > 2 ? argv[2] : DefaultRosk();
  const std::uint64_t records = (mib << 20) / kRecordLength + 1;
  const double fileMiB = static_cast<double>(records * kRecordLength) / rosk::bench::kMiB;

  fs::path dir = fs::temp_directory_path() / ("rosk-dump-bench-" + std::to_string(getpid()));
  fs::create_directories(dir);
  const std::string copybook = (dir / "bench.cpy").string();
  const std::string data = (dir / "bench.dat").string();
  std::ofstream(copybook) << kCopybook;

  rosk::bench::Stopwatch genWatch;
  if (!Generate(data, records)) {
    std::printf("cannot write %s\n", data.c_str());
    return 1;
  }
  std::printf("data: %.1f MiB, %llu records of %zu bytes, written in %.1f s\n", fileMiB,
              static_cast<unsigned long long>(records), kRecordLength, genWatch.Seconds());
  // Both readers start from a file in the page cache.
  Time("cat '" + data + "' > /dev/null");

  const std::string dump = "'" + rosk + "' dump --csv --byte-order 1 '" + copybook + "' --data '" + data + "'";
  std::printf("rosk:     %s > /dev/null\n", dump.c_str());
  Run r = Time(dump + " > /dev/null 2>&1");
  if (!r.ok) std::printf("rosk dump failed\n");

  // GnuCOBOL: DISPLAY of every field, and the same fields written to a line-sequential file.
  struct Program {
    const char* name;
    const char* file;
    const char* source;
    std::string args;
    Run run{false, 0, 0, 0};
  } programs[] = {
      {"DISPLAY", "bench-read", kReader, "'" + data + "' > /dev/null"},
      {"file", "bench-write", kWriter, "'" + data + "' /dev/null"},
  };
  const bool haveCobc = std::system("command -v cobc > /dev/null") == 0;
  if (!haveCobc) std::printf("GnuCOBOL: cobc not available, skipped\n");
  for (Program& p : programs) {
    if (!haveCobc) break;
    std::ofstream(dir / (std::string(p.file) + ".cob")) << p.source;
    const std::string binary = (dir / p.file).string();
    const std::string compile = "cd '" + dir.string() + "' && cobc -x -O2 -fsign=EBCDIC -fbinary-size=2-4-8 -o '" +
                                binary + "' " + p.file + ".cob 2>&1";
    if (std::system(compile.c_str()) != 0) {
      std::printf("GnuCOBOL %s: does not compile\n", p.name);
      continue;
    }
    std::printf("GnuCOBOL %s: '%s' %s\n", p.name, binary.c_str(), p.args.c_str());
    p.run = Time("'" + binary + "' " + p.args);
    if (!p.run.ok) std::printf("GnuCOBOL %s failed\n", p.name);
  }

  if (r.ok) Print("rosk", r, fileMiB, records);
  for (const Program& p : programs) {
    if (!p.run.ok) continue;
    Print((std::string("COBOL ") + p.name).c_str(), p.run, fileMiB, records);
    if (r.ok)
      std::printf("  rosk is %.2fx this program by wall time, %.2fx by cpu time\n", p.run.wall / r.wall,
                  p.run.cpu / r.cpu);
  }
  std::printf("peak memory of rosk dump: %.0f MiB\n", r.peakMiB);

  if (std::getenv("ROSK_BENCH_KEEP") == nullptr)
    fs::remove_all(dir);
  else
    std::printf("kept %s\n", dir.string().c_str());
  return r.ok ? 0 : 1;
}
