/*
 * Checks how a path is recognised as a FORM file, by comparing the text after its last period with
 * the extension from the setting, and how that extension is cut out. Case is ignored on both
 * sides, and an empty setting matches nothing, not even a file without an extension.
 */
#include <gtest/gtest.h>

#include <string>

#include "shell/source_names.h"

namespace rosk {
namespace {

struct ExtCase {
  const char* name;
  std::string path;
  std::string formExt;
  bool isForm;
};

void PrintTo(const ExtCase& c, std::ostream* os) { *os << c.name; }

class FormByExtension : public ::testing::TestWithParam<ExtCase> {};

TEST_P(FormByExtension, Decides) {
  const ExtCase& c = GetParam();
  EXPECT_EQ(IsFormFile(c.path, c.formExt), c.isForm);
}

const ExtCase kExtCases[] = {
    {"lower_case", "C:\\f\\a.smd", "smd", true},
    {"upper_case_file", "C:\\f\\X.SMD", "smd", true},
    {"upper_case_setting", "C:\\f\\x.smd", "SMD", true},
    {"cobol_file", "C:\\f\\a.cpy", "smd", false},
    {"last_period_counts", "C:\\f.smd\\a.cpy", "smd", false},
    {"no_extension", "C:\\f\\smd", "smd", false},
    {"empty_setting_marks_nothing", "C:\\f\\a", "", false},
    {"japanese_name", "C:\\帳票\\画面.smd", "smd", true},
    // "ソ" is 0x83 0x5C: its second byte is a backslash, never a separator.
    {"trail_byte_is_not_a_character", "C:\\ソ.smd", "smd", true},
};

// The case names become part of the test names, so they must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Paths, FormByExtension, ::testing::ValuesIn(kExtCases),
                         [](const auto& tc) { return std::string(tc.param.name); });

// The period is not part of the result, so a name ending in a period and one without any both give
// an empty text.
TEST(FileExtensionOf, IsTheTextAfterTheLastPeriod) {
  EXPECT_EQ(FileExtension("a.b.cobol"), "cobol");
  EXPECT_EQ(FileExtension("a."), "");
  EXPECT_EQ(FileExtension("abc"), "");
}

}  // namespace
}  // namespace rosk
