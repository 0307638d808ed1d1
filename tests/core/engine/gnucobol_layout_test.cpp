// Offsets and sizes against what GnuCOBOL allocates for the same copybooks
// (tests/gnucobol/layout_offsets.py wrote the expected files), read as a
// checker of real copybooks reads them: columns 73-80 left out.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "engine/levels.h"
#include "support/analysis.h"

namespace rosk {
namespace {

struct Placed {
  std::string name;
  int offset;  // from the start of the item's record (its 01 or 77)
  unsigned size;
  bool operator==(const Placed&) const = default;
};

void PrintTo(const Placed& p, std::ostream* os) { *os << p.name << "@" << p.offset << "+" << p.size; }

struct Fixture {
  const char* name;      // tests/fixtures/layout/NAME.cobc.txt holds GnuCOBOL's answer
  const char* copybook;  // relative to the source tree
  int findings = 0;      // a clean copybook has none
};

void PrintTo(const Fixture& f, std::ostream* os) { *os << f.name; }

std::vector<Placed> Expected(const Fixture& f) {
  std::vector<Placed> expected;
  std::istringstream lines(
      test::ReadAll(test::SourcePath(std::string("tests/fixtures/layout/") + f.name + ".cobc.txt")));
  for (std::string line; std::getline(lines, line);) {
    if (line.empty() || line[0] == '#') continue;
    Placed p;
    std::istringstream(line) >> p.name >> p.offset >> p.size;
    expected.push_back(p);
  }
  return expected;
}

bool Unnamed(const CBLITEM& item) {
  return std::string(item.Descriptor) == "FILLER" || std::string(item.Descriptor) == "[No Definition]" ||
         std::string(item.Descriptor) == "filler";
}

class AgainstGnuCobol : public ::testing::TestWithParam<Fixture> {};

TEST_P(AgainstGnuCobol, SameOffsetsAndSizes) {
  const Fixture& f = GetParam();
  const std::vector<Placed> expected = Expected(f);
  ASSERT_FALSE(expected.empty());

  AnalysisOptions options;
  options.LineMaxLength = 72;
  auto a = test::Analyse(test::ReadAll(test::SourcePath(f.copybook)), options);
  ASSERT_TRUE(a->result.ok);
  EXPECT_EQ(static_cast<int>(a->Findings().size()), f.findings) << ::testing::PrintToString(a->Findings());
  EXPECT_EQ(a->driver.FindingCount(), f.findings);

  // Items as written (no copies), as the compiler names them, each from the
  // start of its own record; a copybook without records from its start.
  std::vector<Placed> ours;
  std::int64_t storage = 0;  // the sizes of the records outside every redefinition
  std::int32_t base = a->Parser().StartOffset();
  const auto& origins = a->Parser().Origins();
  for (std::size_t i = 0; i < a->Count(); ++i) {
    const CBLITEM& item = (*a)[i];
    if (StructuralLevel(item) == 1) base = item.TypePos;
    if (item.StructLevel < 0 && item.RedefinesGroup == 0 && !HoldsNoStorage(item.Level)) storage += item.TypeSize;
    if (origins[i].copy || Unnamed(item) || item.Level == kLevelConstant) continue;
    if (item.Level == kLevelCondition && Unnamed((*a)[static_cast<std::size_t>(item.StructLevel)])) continue;
    ours.push_back({item.Descriptor.c_str(), item.TypePos - base, item.TypeSize});
  }
  EXPECT_EQ(ours, expected);
  EXPECT_EQ(a->Totals().RecordSize, storage);
}

INSTANTIATE_TEST_SUITE_P(Fixtures, AgainstGnuCobol,
                         ::testing::Values(Fixture{"customer", "examples/customer.cpy"},
                                           Fixture{"order", "examples/order.cpy"},
                                           Fixture{"sizes", "tests/fixtures/layout/sizes.cpy"},
                                           Fixture{"redefines", "tests/fixtures/layout/redefines.cpy"},
                                           Fixture{"usages", "tests/fixtures/layout/usages.cpy"},
                                           // Realistic copybooks in the styles of real projects.
                                           Fixture{"jp_uriage", "tests/fixtures/layout/jp_uriage.cpy"},
                                           Fixture{"cics_bank", "tests/fixtures/layout/cics_bank.cpy"},
                                           Fixture{"insurance_policy", "tests/fixtures/layout/insurance_policy.cpy"},
                                           Fixture{"insurance_commarea", "tests/fixtures/layout/insurance_commarea.cpy"},
                                           Fixture{"sqlda", "tests/fixtures/layout/sqlda.cpy"},
                                           Fixture{"dclgen_customer", "tests/fixtures/layout/dclgen_customer.cpy"},
                                           Fixture{"conversion_types", "tests/fixtures/layout/conversion_types.cpy"},
                                           Fixture{"gnucobol_style", "tests/fixtures/layout/gnucobol_style.cpy"},
                                           Fixture{"message_values", "tests/fixtures/layout/message_values.cpy"},
                                           Fixture{"address_renames", "tests/fixtures/layout/address_renames.cpy"},
                                           Fixture{"sync_parms", "tests/fixtures/layout/sync_parms.cpy"},
                                           Fixture{"parts_levels", "tests/fixtures/layout/parts_levels.cpy"},
                                           Fixture{"group_sign_edits", "tests/fixtures/layout/group_sign_edits.cpy"},
                                           // Larger redefinitions: GnuCOBOL -std=ibm; the findings stay.
                                           Fixture{"larger_redefines", "tests/fixtures/layout/larger_redefines.cpy", 2}),
                         [](const auto& tc) { return std::string(tc.param.name); });

}  // namespace
}  // namespace rosk
