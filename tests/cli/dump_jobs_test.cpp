// rosk dump on two threads and in slices: the same bytes as one thread over
// the whole file, for files of many batches, fixed and variable.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "support/cli_runner.h"
#include "support/test_support.h"

namespace rosk {
namespace {

using test::RunCli;

// Checks that rosk dump gives the same output however the work is divided. A DumpCase names a
// copybook, a data file and the options to read it with; the DumpJobs fixture repeats the data
// into a file of over 2 MiB and runs dump on it through RunCli. The one-thread run is the
// reference against which the two-thread run and the slices joined in order are compared. The
// DumpShard tests run on the small files as they stand, for more slices than records and for slice
// arguments that must be refused.
struct DumpCase {
  const char* name;
  const char* copybook;
  const char* data;  // its records are repeated to make a file of many batches
  std::vector<std::string> options;
};

const DumpCase kDumpCases[] = {
    {"GnuCobolFields", "tests/fixtures/gnucobol/fields.cpy", "tests/fixtures/gnucobol/fields.dat", {}},
    {"GnuCobolUsages", "tests/fixtures/gnucobol/usages.cpy", "tests/fixtures/gnucobol/usages.dat", {}},
    {"Example", "examples/customer.cpy", "examples/customer.dat", {"--byte-order", "1"}},
    {"HostText", "tests/fixtures/host/host.cpy", "tests/fixtures/host/host-ibm930.dat", {"--encoding", "ibm930"}},
    {"Rdw", "tests/fixtures/host/host.cpy", "tests/fixtures/host/host-ibm930.rdw",
     {"--encoding", "ibm930", "--record-format", "rdw"}},
};

// googletest finds this by argument-dependent lookup and prints the case by name in messages;
// without it the struct would appear as raw bytes.
void PrintTo(const DumpCase& c, std::ostream* os) { *os << c.name; }

class DumpJobs : public ::testing::TestWithParam<DumpCase> {
 protected:
  void SetUp() override {
    const std::string once = test::ReadAll(test::SourcePath(GetParam().data));
    std::string many;
    while (many.size() < 2 * 1024 * 1024) many += once;  // more than two batches either way
    data_ = dir_.Write("many.dat", many);
  }
  // The case's options come before the extra ones, so each call differs from the reference run
  // only in what the test passes.
  test::CliResult Dump(const std::string& format, std::vector<std::string> extra) {
    std::vector<std::string> args = {"dump", format, test::SourcePath(GetParam().copybook), "--data", data_};
    args.insert(args.end(), GetParam().options.begin(), GetParam().options.end());
    args.insert(args.end(), extra.begin(), extra.end());
    return RunCli(args);
  }
  test::TempDir dir_;
  std::string data_;
};

TEST_P(DumpJobs, TwoThreadsAndSlicesGiveTheSameBytes) {
  for (const char* format : {"--csv", "--jsonl"}) {
    const test::CliResult one = Dump(format, {"--jobs", "1"});
    ASSERT_EQ(one.status, 0) << one.err;
    // Guards the comparisons below: two short or empty outputs could agree without the work ever
    // being divided.
    ASSERT_GT(one.out.size(), 1000000u);
    const test::CliResult two = Dump(format, {"--jobs", "2"});
    EXPECT_EQ(two.status, 0);
    // Compared inside EXPECT_TRUE so that a failure prints one line; EXPECT_EQ would print both
    // outputs, over a megabyte each.
    EXPECT_TRUE(two.out == one.out) << format << ": two threads differ";
    EXPECT_EQ(two.err, one.err);
    for (int n : {2, 5}) {
      std::string joined;
      for (int i = 0; i < n; ++i) {
        // Slices count from 0, so n = 2 asks for 0/2 and 1/2. They are joined in that order, with
        // no separator, and must add up to the whole.
        const test::CliResult part = Dump(format, {"--shard", std::to_string(i) + "/" + std::to_string(n)});
        EXPECT_EQ(part.status, 0) << part.err;
        joined += part.out;
      }
      EXPECT_TRUE(joined == one.out) << format << ": " << n << " slices differ";
    }
  }
  // A range and slices of it: the slices split the range.
  const test::CliResult range = Dump("--csv", {"--from", "7", "--to", "9000", "--no-header"});
  ASSERT_EQ(range.status, 0) << range.err;
  std::string joined;
  for (int i = 0; i < 3; ++i)
    joined += Dump("--csv", {"--from", "7", "--to", "9000", "--no-header", "--shard", std::to_string(i) + "/3"}).out;
  EXPECT_TRUE(joined == range.out);
}

// The name becomes part of the test's name, as in
// Cases/DumpJobs.TwoThreadsAndSlicesGiveTheSameBytes/Rdw, so it must be unique and free of spaces
// and punctuation.
INSTANTIATE_TEST_SUITE_P(Cases, DumpJobs, ::testing::ValuesIn(kDumpCases),
                         [](const auto& tc) { return std::string(tc.param.name); });

// More slices than records: the header stays with the first record, in slice 0.
TEST(DumpShard, MoreSlicesThanRecordsStillJoinToTheWhole) {
  for (const char* format : {"--csv", "--jsonl"}) {
    std::vector<std::string> base = {"dump", format, test::SourcePath("tests/fixtures/host/host.cpy"), "--data",
                                     test::SourcePath("tests/fixtures/host/host-ibm930.rdw"), "--encoding", "ibm930",
                                     "--record-format", "rdw"};
    const test::CliResult whole = RunCli(base);
    ASSERT_EQ(whole.status, 0) << whole.err;
    std::string joined;
    for (int i = 0; i < 7; ++i) {
      std::vector<std::string> args = base;
      args.insert(args.end(), {"--shard", std::to_string(i) + "/7"});
      const test::CliResult part = RunCli(args);
      // A slice that gets no record still has to succeed, with nothing to add to the joined text.
      EXPECT_EQ(part.status, 0) << i << ": " << part.err;
      if (i == 0) {
        EXPECT_FALSE(part.out.empty());
      }
      joined += part.out;
    }
    EXPECT_EQ(joined, whole.out) << format;
    joined.clear();
    // The same with a range: --to 2 leaves fewer records than the five slices, so the split must
    // follow the range and not the file.
    base = {"dump", format, test::SourcePath("examples/customer.cpy"), "--data",
            test::SourcePath("examples/customer.dat"), "--to", "2"};
    const test::CliResult two = RunCli(base);
    for (int i = 0; i < 5; ++i) {
      std::vector<std::string> args = base;
      args.insert(args.end(), {"--shard", std::to_string(i) + "/5"});
      joined += RunCli(args).out;
    }
    EXPECT_EQ(joined, two.out) << format;
  }
}

TEST(DumpShard, BadSlicesAreRefused) {
  // The index must lie in 0 to N-1, so 3/3 is already too high. Then come a zero count, a negative
  // index, a letter, trailing text, a missing slash and a missing index; the last is well formed
  // but its count is too large.
  for (const char* bad : {"3/3", "1/0", "-1/2", "a/2", "1/2x", "1", "/2", "1/2000000"}) {
    auto r = RunCli({"dump", test::SourcePath("examples/customer.cpy"), "--data", test::SourcePath("examples/customer.dat"),
                     "--shard", bad});
    EXPECT_EQ(r.status, 2) << bad;
    EXPECT_NE(r.err.find("--shard takes I/N"), std::string::npos) << bad << ": " << r.err;
  }
  auto r = RunCli({"dump", test::SourcePath("examples/customer.cpy"), "--data", test::SourcePath("examples/customer.dat"),
                   "--jobs", "3"});
  EXPECT_EQ(r.status, 2);
}

}  // namespace
}  // namespace rosk
