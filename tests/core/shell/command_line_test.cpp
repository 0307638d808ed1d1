/*
 * Checks how SplitCommandLine cuts one string into the program name and its sources, with quotes,
 * repeated blanks and a limit on the number of arguments. A table holds the forms of the line, and
 * a separate test covers the limit.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shell/command_line.h"

namespace rosk {
namespace {

using Args = std::vector<std::string>;

struct LineCase {
  const char* name;
  std::string line;
  Args args;
};

void PrintTo(const LineCase& c, std::ostream* os) { *os << c.name; }

class CommandLineSplit : public ::testing::TestWithParam<LineCase> {};

// 13 is the program and twelve sources, the same limit that the last test builds from
// kCommandLineSourceMax.
TEST_P(CommandLineSplit, GivesTheseArguments) { EXPECT_EQ(SplitCommandLine(GetParam().line, 13), GetParam().args); }

// An empty quoted argument drops what follows it too, so a.cpy is lost in that case. A missing
// closing quote is tolerated.
const LineCase kLineCases[] = {
    {"program_only", "Rosk64.exe", {"Rosk64.exe"}},
    {"quoted_path_with_blank_then_plain",
     "\"C:\\Program Files\\Rosk64.exe\" \"C:\\my data\\a.cpy\" b.cbl",
     {"C:\\Program Files\\Rosk64.exe", "C:\\my data\\a.cpy", "b.cbl"}},
    {"runs_of_blanks_separate_like_one", "p  a.cpy   b.cpy ", {"p", "a.cpy", "b.cpy"}},
    {"empty_quoted_argument_ends_the_scan", "p \"\" a.cpy", {"p"}},
    {"unclosed_quote_runs_to_the_end", "p \"a b", {"p", "a b"}},
    {"japanese_path", "p \"C:\\ソース\\顧客.cpy\"", {"p", "C:\\ソース\\顧客.cpy"}},
    {"empty_line", "", {}},
};

INSTANTIATE_TEST_SUITE_P(Lines, CommandLineSplit, ::testing::ValuesIn(kLineCases),
                         [](const auto& tc) { return std::string(tc.param.name); });

TEST(CommandLineSplitLimit, TakesTheProgramAndTwelveSources) {
  std::string line = "p";
  // Adds f0 to f19, more than fit. With the program in the first place, the twelve sources kept
  // are f0 to f11.
  for (int i = 0; i < 20; ++i) line += " f" + std::to_string(i);
  Args args = SplitCommandLine(line, 1 + kCommandLineSourceMax);
  ASSERT_EQ(args.size(), 13u);
  EXPECT_EQ(args.back(), "f11");
}

}  // namespace
}  // namespace rosk
