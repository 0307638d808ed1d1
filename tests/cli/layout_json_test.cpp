// The layout JSON of every example and fixture copybook, byte for byte as
// recorded before the items were stored compactly: what callers read of an
// item must not change with how it is kept. ROSK_RECORD_JSON=1 records the
// outputs anew (after a change that is meant to alter them).
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/cli_runner.h"
#include "support/test_support.h"

namespace rosk {
namespace {

namespace fs = std::filesystem;

// Outputs larger than this are kept as their length and FNV-1a digest.
constexpr std::size_t kWholeMax = 256 * 1024;

std::string Digest(const std::string& bytes) {
  std::uint64_t h = 0xcbf29ce484222325u;
  for (char c : bytes) h = (h ^ static_cast<unsigned char>(c)) * 0x100000001b3u;
  char text[64];
  std::snprintf(text, sizeof text, "%zu bytes, fnv1a64 %016llx\n", bytes.size(), static_cast<unsigned long long>(h));
  return text;
}

struct Case {
  std::string source;  // relative to the source tree
  std::vector<std::string> options;
  std::string recorded;  // relative to tests/fixtures/layout-json, without extension
};

std::vector<Case> Cases() {
  std::vector<Case> cases;
  const fs::path root = test::SourcePath("");
  for (const char* folder : {"examples", "tests/fixtures"})
    for (const auto& entry : fs::recursive_directory_iterator(root / folder))
      if (entry.is_regular_file() && entry.path().extension() == ".cpy") {
        std::string rel = fs::relative(entry.path(), root).generic_string();
        std::string name = rel.rfind("tests/fixtures/", 0) == 0 ? rel.substr(15) : rel;
        name = name.substr(0, name.size() - 4);
        for (char& c : name)
          if (c == '/') c = '_';
        cases.push_back({rel, {}, name});
      }
  // Past column 72 the run fails; with the identification area left out it does not.
  cases.push_back({"tests/fixtures/layout/jp_uriage.cpy", {"--line-max", "72"}, "layout_jp_uriage.line-max-72"});
  return cases;
}

// The report names the file as given: shown relative, as when recorded.
std::string Relative(std::string out, const std::string& absolute, const std::string& relative) {
  for (std::size_t at = out.find(absolute); at != std::string::npos; at = out.find(absolute, at + relative.size()))
    out.replace(at, absolute.size(), relative);
  return out;
}

TEST(CliLayoutJson, EveryFixtureAsRecorded) {
  const bool record = std::getenv("ROSK_RECORD_JSON") != nullptr;
  const std::vector<Case> cases = Cases();
  ASSERT_GE(cases.size(), 20u);
  for (const Case& c : cases) {
    std::vector<std::string> args = {"layout", "--json"};
    args.insert(args.end(), c.options.begin(), c.options.end());
    args.push_back(test::SourcePath(c.source));
    const std::string out = Relative(test::RunCli(args).out, test::SourcePath(c.source), c.source);
    const std::string whole = test::SourcePath("tests/fixtures/layout-json/" + c.recorded + ".json");
    const std::string digest = whole + ".digest";
    if (record) {
      std::ofstream(out.size() > kWholeMax ? digest : whole, std::ios::binary) << (out.size() > kWholeMax ? Digest(out) : out);
      continue;
    }
    if (fs::exists(digest)) {
      EXPECT_EQ(Digest(out), test::ReadAll(digest)) << c.source;
    } else {
      ASSERT_TRUE(fs::exists(whole)) << c.source << ": nothing recorded; run with ROSK_RECORD_JSON=1";
      EXPECT_TRUE(out == test::ReadAll(whole)) << c.source << " differs from " << whole;
    }
  }
}

}  // namespace
}  // namespace rosk
