// Offsets and sizes against what GnuCOBOL allocates for the same copybooks
// (tests/gnucobol/layout_offsets.py wrote the expected files).
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "support/analysis.h"

namespace rosk {
namespace {

struct Placed {
  std::string name;
  int offset;
  unsigned size;
  bool operator==(const Placed&) const = default;
};

void PrintTo(const Placed& p, std::ostream* os) { *os << p.name << "@" << p.offset << "+" << p.size; }

struct Fixture {
  const char* name;      // tests/fixtures/layout/NAME.cobc.txt holds GnuCOBOL's answer
  const char* copybook;  // relative to the source tree
};

void PrintTo(const Fixture& f, std::ostream* os) { *os << f.name; }

class AgainstGnuCobol : public ::testing::TestWithParam<Fixture> {};

TEST_P(AgainstGnuCobol, SameOffsetsAndSizes) {
  const Fixture& f = GetParam();
  std::vector<Placed> expected;
  std::istringstream lines(test::ReadAll(test::SourcePath(std::string("tests/fixtures/layout/") + f.name + ".cobc.txt")));
  for (Placed p; lines >> p.name >> p.offset >> p.size;) expected.push_back(p);
  ASSERT_FALSE(expected.empty());

  auto a = test::Analyse(test::ReadAll(test::SourcePath(f.copybook)));
  ASSERT_TRUE(a->result.ok);
  // Items as written (no copies), as the compiler names them.
  std::vector<Placed> ours;
  const auto& origins = a->Parser().Origins();
  for (std::size_t i = 0; i < a->Count(); ++i) {
    const CBLITEM& item = (*a)[i];
    if (origins[i].copy || item.Level == 66 || item.Level == 77 || item.Level == 88) continue;
    if (std::string(item.Descriptor) == "FILLER") continue;
    ours.push_back({item.Descriptor, item.TypePos, item.TypeSize});
  }
  EXPECT_EQ(ours, expected);
  EXPECT_EQ(a->Totals().RecordSize, static_cast<int>(expected[0].size));
}

INSTANTIATE_TEST_SUITE_P(Fixtures, AgainstGnuCobol,
                         ::testing::Values(Fixture{"customer", "examples/customer.cpy"},
                                           Fixture{"order", "examples/order.cpy"},
                                           Fixture{"sizes", "tests/fixtures/layout/sizes.cpy"},
                                           Fixture{"redefines", "tests/fixtures/layout/redefines.cpy"},
                                           Fixture{"usages", "tests/fixtures/layout/usages.cpy"}),
                         [](const auto& tc) { return std::string(tc.param.name); });

}  // namespace
}  // namespace rosk
