/*
 * Checks how remembered search texts are parsed, formatted, stored in a file and added to. The
 * stored form is one text per line, each ended by a line feed, and formatting and parsing are
 * tested as a pair. For the file the order of calls matters: loading creates it, and saving writes
 * only to one that exists.
 */
#include <gtest/gtest.h>

#include "layout/search_history.h"
#include "platform/platform.h"
#include "support/test_support.h"

namespace rosk {
namespace {

using Texts = std::vector<std::string>;

TEST(SearchHistory, LinesEndAtLineFeeds) {
  struct Case {
    std::string bytes;
    Texts texts;
  };
  std::string many;
  // One line more than the 21 that are taken, so T22 must be missing from the result.
  for (int i = 1; i <= 22; ++i) many += "T" + std::to_string(i) + "\n";
  Texts first21;
  for (int i = 1; i <= 21; ++i) first21.push_back("T" + std::to_string(i));
  const Case cases[] = {
      {"", {}},
      {"NAME\n顧客\n", {"NAME", "顧客"}},
      {"NAME\nLAST", {"NAME"}},  // a last line without its line feed is not taken
      {"\n\nA\n", {"", "", "A"}},
      {"CRLF\r\nA\n", {"CRLF", "A"}},
      {many, first21},
  };
  for (const Case& c : cases) EXPECT_EQ(ParseSearchHistory(c.bytes), c.texts) << c.bytes;
}

TEST(SearchHistory, SavedTextsAreAtMostTwentyOneOfAtMost260Characters) {
  // The first text is one over the limit and is dropped whole, not shortened.
  Texts texts{std::string(261, 'X'), "", "A"};
  texts[1] = "";
  for (int i = 0; i < 130; ++i) texts[1] += "漢";  // 130 characters, 260 bytes
  for (int i = 0; i < 30; ++i) texts.push_back("T" + std::to_string(i));
  int written = 0;
  const std::string bytes = FormatSearchHistory(texts, written);
  EXPECT_EQ(written, 21);
  const Texts back = ParseSearchHistory(bytes);
  ASSERT_EQ(back.size(), 21u);
  EXPECT_EQ(back[0], texts[1]) << "the 261-character text is left out";
  EXPECT_EQ(back[1], "A");
  // The 130 kanji and A take two of the 21 places, which leaves 19 for T0 to T18.
  EXPECT_EQ(back[20], "T18");
  EXPECT_EQ(bytes.find('\r'), std::string::npos);
}

TEST(SearchHistory, TheFileIsMadeOnLoadAndOnlyRewrittenOnSave) {
  test::TempDir dir;
  const std::string path = dir.File(kSearchHistoryFileName);
  // The return value is the number of texts written, 0 here because there is no file yet.
  EXPECT_EQ(SaveSearchHistory(test::NativePath(path), {"A"}), 0);
  EXPECT_EQ(platform::QueryPath(test::NativePath(path)), platform::PathKind::kNone) << "saving makes no file";
  EXPECT_TRUE(LoadSearchHistory(test::NativePath(path)).empty());
  EXPECT_EQ(platform::QueryPath(test::NativePath(path)), platform::PathKind::kFile) << "loading made it, empty";
  EXPECT_EQ(SaveSearchHistory(test::NativePath(path), {"顧客", "NAME"}), 2);
  EXPECT_EQ(test::ReadAll(path), "顧客\nNAME\n");
  EXPECT_EQ(LoadSearchHistory(test::NativePath(path)), (Texts{"顧客", "NAME"}));
  // Where the folder is missing as well, loading still answers with an empty list.
  EXPECT_TRUE(LoadSearchHistory(test::NativePath(dir.File("no/such/folder/h.dat"))).empty());
}

TEST(SearchHistory, ANewTextGoesOnTopUnlessAnEqualOneIsThere) {
  Texts texts{"NAME", "CODE"};
  // The last argument ignores case when true, so name equals NAME here. With false, code and CODE
  // count as two texts.
  EXPECT_FALSE(RememberSearchText(texts, "name", true));
  EXPECT_EQ(texts, (Texts{"NAME", "CODE"})) << "not added and not moved";
  EXPECT_FALSE(RememberSearchText(texts, "CODE", false));
  EXPECT_EQ(texts, (Texts{"NAME", "CODE"}));
  EXPECT_TRUE(RememberSearchText(texts, "code", false));
  EXPECT_EQ(texts, (Texts{"code", "NAME", "CODE"}));
}

}  // namespace
}  // namespace rosk
