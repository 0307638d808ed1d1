// Decodes a generated data file of a mixed layout (display, zoned signed,
// packed, binary, COMP-5) with `rosk dump --csv > /dev/null` and into an
// Excel workbook with `rosk dump --xlsx -o` (69 MiB is a million records), and in the same
// run with two GnuCOBOL programs that read the file: one DISPLAYs the same
// fields, one writes them to a line-sequential file. Then the same size of
// host data: an IBM930 file of mixed and double-byte text with EBCDIC zoned,
// packed and big-endian binary fields (beside `iconv -f IBM930 -t CP932` of
// the same file, which only converts text), the same layout from a Fujitsu
// host (JEF kanji between 0x28 and 0x29, EBCDIK), and the first layout's
// records with RDW length words, of varying lengths. Prints MiB/s and records/s of
// each, wall and CPU time, the ratio, and the peak memory of each dump.
//
//   build/linux/bench/dump_bench [MiB [ROSK]]
//
// MiB: size of each data file (default 1024). ROSK: the rosk binary (default
// ../cli/rosk beside this program). The GnuCOBOL half is skipped when cobc is
// not installed; ROSK_BENCH_KEEP=1 keeps the generated folder. For
// instruction counts, run the commands it prints under valgrind
// --tool=cachegrind on a smaller file.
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

#include "bench_data.h"
#include "bench_util.h"
#include "text/host_code_page.h"

namespace {

namespace fs = std::filesystem;

using rosk::bench::BigEndian;
using rosk::bench::Packed;
using rosk::bench::Rng;
constexpr const char* kCopybook = rosk::bench::kBenchCopybook;
constexpr std::size_t kRecordLength = rosk::bench::kBenchRecordLength;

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

struct Written {
  std::uint64_t bytes = 0;  // 0 when writing failed
  std::uint64_t records = 0;
};

// The same records with an RDW each, cut after B-CODE, B-TOTAL or not at
// all, so that their lengths vary.
Written GenerateRdw(const std::string& path, std::uint64_t bytes) {
  static constexpr std::size_t kCuts[] = {10 + 20 + 9 + 6 + 2 + 4 + 4, kRecordLength - 5, kRecordLength};
  std::ofstream out(path, std::ios::binary);
  std::vector<unsigned char> block;
  std::vector<unsigned char> record(kRecordLength);
  Rng rng;
  std::uint64_t written = 0, records = 0;
  while (written < bytes) {
    block.clear();
    for (int i = 0; i < 16384 && written + block.size() < bytes; ++i, ++records) {
      rosk::bench::BenchRecord(record.data(), rng);
      const std::size_t length = kCuts[rng.Next() % 3];
      block.push_back(static_cast<unsigned char>((length + 4) >> 8));
      block.push_back(static_cast<unsigned char>((length + 4) & 0xFF));
      block.push_back(0);
      block.push_back(0);
      block.insert(block.end(), record.begin(), record.begin() + static_cast<std::ptrdiff_t>(length));
    }
    out.write(reinterpret_cast<const char*>(block.data()), static_cast<std::streamsize>(block.size()));
    written += block.size();
  }
  if (!out) return {};
  return {written, records};
}

const char kHostCopybook[] =
    "       01  HOST-BENCH.\n"
    "           05  H-ID                PIC 9(10).\n"
    "           05  H-NAME              PIC X(30).\n"
    "           05  H-KANJI             PIC N(10).\n"
    "           05  H-AMOUNT            PIC S9(7)V99.\n"
    "           05  H-BALANCE           PIC S9(9)V99 COMP-3.\n"
    "           05  H-QTY               PIC S9(4) BINARY.\n"
    "           05  H-CODE              PIC X(4).\n"
    "           05  H-MEMO              PIC X(20).\n";
constexpr std::size_t kHostLength = 10 + 30 + 20 + 9 + 6 + 2 + 4 + 20;

// How one host writes its text: the character set, the shift codes of a
// mixed field, and the lead bytes of its kanji.
struct HostStyle {
  const char* encoding;
  std::vector<unsigned char> shiftIn, shiftOut;
  unsigned leadFirst, leadLast;
};

const HostStyle kIbm930Style = {"ibm930", {0x0E}, {0x0F}, 0x45, 0x55};
const HostStyle kJefStyle = {"jef-ebcdik", {0x28}, {0x29}, 0xB0, 0xCF};  // JEF's level-1 kanji

// Double-byte codes of the style's kanji rows that have a CP932 form, taken from its table.
std::vector<std::uint16_t> KanjiCodes(const HostStyle& style) {
  const rosk::host::HostCodePage* page = rosk::host::FindHostCodePage(style.encoding);
  std::vector<std::uint16_t> codes;
  for (unsigned lead = style.leadFirst; lead <= style.leadLast; ++lead)
    for (unsigned trail = 0x41; trail <= 0xFE; ++trail)
      if (page->dbl->Lookup(lead, trail) < rosk::host::kGaiji) codes.push_back(static_cast<std::uint16_t>(lead << 8 | trail));
  return codes;
}

void EbcdicZoned(unsigned char*& p, int digits, Rng& rng, bool sign) {
  for (int i = 0; i < digits; ++i) *p++ = static_cast<unsigned char>(0xF0 | rng.Digit());
  if (sign) p[-1] = static_cast<unsigned char>((rng.Next() & 1 ? 0xD0 : 0xC0) | (p[-1] & 0x0F));
}

// Single-byte letters and digits, then a run of kanji between the shift codes, then blanks.
void MixedText(unsigned char*& p, int size, Rng& rng, const std::vector<std::uint16_t>& kanji, const HostStyle& style) {
  static const unsigned char kLetters[] = {0xC1, 0xC2, 0xC3, 0xC4, 0xC5, 0xD1, 0xD2, 0xE2, 0xE3, 0xF1, 0xF2};
  unsigned char* end = p + size;
  const int latin = static_cast<int>(rng.Next() % 6);
  for (int i = 0; i < latin; ++i) *p++ = kLetters[rng.Next() % sizeof kLetters];
  const auto shifts = static_cast<long>(style.shiftIn.size() + style.shiftOut.size());
  const int pairs = static_cast<int>(rng.Next() % static_cast<unsigned>((end - p - shifts) / 2));
  for (unsigned char b : style.shiftIn) *p++ = b;
  for (int i = 0; i < pairs; ++i) {
    const std::uint16_t code = kanji[rng.Next() % kanji.size()];
    *p++ = static_cast<unsigned char>(code >> 8);
    *p++ = static_cast<unsigned char>(code & 0xFF);
  }
  for (unsigned char b : style.shiftOut) *p++ = b;
  while (p < end) *p++ = 0x40;
}

void HostRecord(unsigned char* p, Rng& rng, const std::vector<std::uint16_t>& kanji, const HostStyle& style) {
  EbcdicZoned(p, 10, rng, false);      // H-ID
  MixedText(p, 30, rng, kanji, style);  // H-NAME
  for (int i = 0; i < 10; ++i) {   // H-KANJI, without shift codes
    const std::uint16_t code = i < 6 ? kanji[rng.Next() % kanji.size()] : 0x4040;
    *p++ = static_cast<unsigned char>(code >> 8);
    *p++ = static_cast<unsigned char>(code & 0xFF);
  }
  EbcdicZoned(p, 9, rng, true);                                                  // H-AMOUNT
  Packed(p, 6, rng, true);                                                       // H-BALANCE
  BigEndian(p, static_cast<std::uint64_t>(rng.Next() % 19999) - 9999, 2);        // H-QTY
  for (int i = 0; i < 4; ++i) *p++ = static_cast<unsigned char>(0xC1 + rng.Next() % 9);  // H-CODE
  MixedText(p, 20, rng, kanji, style);                                           // H-MEMO
}

bool GenerateHost(const std::string& path, std::uint64_t records, const HostStyle& style) {
  const std::vector<std::uint16_t> kanji = KanjiCodes(style);
  std::ofstream out(path, std::ios::binary);
  std::vector<unsigned char> block(kHostLength * 16384);
  Rng rng;
  for (std::uint64_t done = 0; done < records;) {
    std::uint64_t n = std::min<std::uint64_t>(16384, records - done);
    for (std::uint64_t i = 0; i < n; ++i) HostRecord(block.data() + i * kHostLength, rng, kanji, style);
    out.write(reinterpret_cast<const char*>(block.data()), static_cast<std::streamsize>(n * kHostLength));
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

// Runs the command through the shell; its own time and peak memory, not
// those of the commands before it.
Run Time(const std::string& command) {
  rosk::bench::Stopwatch watch;
  const pid_t pid = fork();
  if (pid == 0) {
    execl("/bin/sh", "sh", "-c", ("exec " + command).c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  int status = -1;
  rusage usage{};
  if (pid < 0 || wait4(pid, &status, 0, &usage) != pid) return {false, 0, 0, 0};
  const double wall = watch.Seconds();
  return {WIFEXITED(status) && WEXITSTATUS(status) == 0, wall, Seconds(usage.ru_utime) + Seconds(usage.ru_stime),
          static_cast<double>(usage.ru_maxrss) / 1024.0};
}

void Print(const char* name, const Run& r, double mib, std::uint64_t records) {
  std::printf("%-13s %6.2f s wall %6.2f s cpu  %7.1f MiB/s %6.2f M records/s (by cpu: %7.1f MiB/s)  peak %4.0f MiB\n",
              name, r.wall, r.cpu, mib / r.wall, static_cast<double>(records) / r.wall / 1e6, mib / r.cpu, r.peakMiB);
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
  if (!rosk::bench::GenerateBenchData(data, records)) {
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
  const std::string book = (dir / "bench.xlsx").string();
  const std::string xlsx = "'" + rosk + "' dump --xlsx --byte-order 1 '" + copybook + "' --data '" + data + "' -o '" + book + "'";
  std::printf("rosk:     %s\n", xlsx.c_str());
  const Run workbook = Time(xlsx + " > /dev/null 2>&1");
  std::error_code bookSize;
  if (workbook.ok)
    std::printf("workbook: %.1f MiB\n", static_cast<double>(fs::file_size(book, bookSize)) / rosk::bench::kMiB);
  else
    std::printf("rosk dump --xlsx failed\n");
  if (std::getenv("ROSK_BENCH_KEEP") == nullptr) fs::remove(book, bookSize);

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
  if (workbook.ok) Print("rosk xlsx", workbook, fileMiB, records);
  for (const Program& p : programs) {
    if (!p.run.ok) continue;
    Print((std::string("COBOL ") + p.name).c_str(), p.run, fileMiB, records);
    if (r.ok)
      std::printf("  rosk is %.2fx this program by wall time, %.2fx by cpu time\n", p.run.wall / r.wall,
                  p.run.cpu / r.cpu);
  }
  const bool keep = std::getenv("ROSK_BENCH_KEEP") != nullptr;
  if (!keep) fs::remove(data);  // one big file on disk at a time

  // Host data: IBM930 text, EBCDIC zoned, packed, big-endian binary.
  const std::string hostCopybook = (dir / "host.cpy").string();
  const std::string hostData = (dir / "host.dat").string();
  std::ofstream(hostCopybook) << kHostCopybook;
  const std::uint64_t hostRecords = (mib << 20) / kHostLength + 1;
  if (!GenerateHost(hostData, hostRecords, kIbm930Style)) {
    std::printf("cannot write %s\n", hostData.c_str());
    return 1;
  }
  const double hostMiB = static_cast<double>(hostRecords * kHostLength) / rosk::bench::kMiB;
  Time("cat '" + hostData + "' > /dev/null");
  const std::string hostDump = "'" + rosk + "' dump --csv --encoding ibm930 '" + hostCopybook + "' --data '" + hostData + "'";
  std::printf("\nibm930: %.1f MiB, %llu records of %zu bytes\nrosk:     %s > /dev/null\n", hostMiB,
              static_cast<unsigned long long>(hostRecords), kHostLength, hostDump.c_str());
  const Run host = Time(hostDump + " > /dev/null 2>&1");
  // iconv meets packed and binary bytes that are no text: -c passes over them (and exits 1).
  const Run iconv = Time("iconv -c -f IBM930 -t CP932 '" + hostData + "' > /dev/null 2>&1");
  if (host.ok) Print("rosk ibm930", host, hostMiB, hostRecords);
  if (iconv.wall > 0) Print("iconv -c", iconv, hostMiB, hostRecords);
  if (!keep) fs::remove(hostData);

  // The same layout from a Fujitsu host: JEF kanji between 0x28 and 0x29, EBCDIK.
  const std::string jefData = (dir / "host-jef.dat").string();
  if (!GenerateHost(jefData, hostRecords, kJefStyle)) {
    std::printf("cannot write %s\n", jefData.c_str());
    return 1;
  }
  Time("cat '" + jefData + "' > /dev/null");
  const std::string jefDump =
      "'" + rosk + "' dump --csv --encoding jef-ebcdik '" + hostCopybook + "' --data '" + jefData + "'";
  std::printf("\njef-ebcdik: %.1f MiB, %llu records of %zu bytes\nrosk:     %s > /dev/null\n", hostMiB,
              static_cast<unsigned long long>(hostRecords), kHostLength, jefDump.c_str());
  const Run jef = Time(jefDump + " > /dev/null 2>&1");
  if (jef.ok) Print("rosk jef-ebcdik", jef, hostMiB, hostRecords);
  if (host.ok) Print("rosk ibm930", host, hostMiB, hostRecords);
  if (!keep) fs::remove(jefData);

  // The first layout's records behind RDWs, of three lengths.
  const std::string rdwData = (dir / "bench.rdw").string();
  const Written rdwFile = GenerateRdw(rdwData, mib << 20);
  const std::uint64_t rdwBytes = rdwFile.bytes;
  Time("cat '" + rdwData + "' > /dev/null");
  const std::string rdwDump = "'" + rosk + "' dump --csv --byte-order 1 --record-format rdw '" + copybook +
                              "' --data '" + rdwData + "'";
  std::printf("\nrdw: %.1f MiB\nrosk:     %s > /dev/null\n", static_cast<double>(rdwBytes) / rosk::bench::kMiB,
              rdwDump.c_str());
  const Run rdw = Time(rdwDump + " > /dev/null 2>&1");
  if (rdw.ok) Print("rosk rdw", rdw, static_cast<double>(rdwBytes) / rosk::bench::kMiB, rdwFile.records);

  if (!keep)
    fs::remove_all(dir);
  else
    std::printf("kept %s\n", dir.string().c_str());
  return r.ok && host.ok && jef.ok && rdw.ok ? 0 : 1;
}
