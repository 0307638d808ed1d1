/*
 * Runs text searches over small COBOL layouts and checks the hit count, the result rows and the
 * trace lines. The fixture analyses source lines, fills a list model from the parsed items and
 * passes it to SearchLayout, which reports through a recording output. Load has to come before
 * Search, and Found reads the rows of the latest search. The two suites at the end call the text
 * comparison and the item walk directly, without a model.
 */
#include <gtest/gtest.h>

#include "layout/layout_search.h"
#include "shell/trace_log.h"
#include "support/analysis.h"
#include "support/layout_fakes.h"

namespace rosk {
namespace {

// ClearResults drops the rows but leaves the traces, which pile up over several searches until a
// test clears them itself.
class RecordingSearchOutput : public ISearchOutput {
 public:
  void Trace(const char* line) override { traces.emplace_back(line); }
  void ClearResults() override {
    ++clears;
    rows.clear();
  }
  void AddResults(const std::vector<SearchHit>& hits) override {
    // Two hits in different fields of one item store the same index twice.
    for (const SearchHit& h : hits) rows.push_back(h.index);
  }
  std::vector<std::string> traces;
  std::vector<int> rows;
  int clears = 0;
};

class LayoutSearch : public ::testing::Test {
 protected:
  // A failed ASSERT_TRUE leaves Load before the model is filled, but the calling test goes on.
  void Load(const std::vector<std::string>& lines) {
    analysis = test::Analyse(test::Cobol(lines));
    ASSERT_TRUE(analysis->result.ok);
    model.Fill(analysis->Parser().Items(), analysis->Totals().HighestLevel, analysis->Totals().LowestLevel);
  }
  // A caseFlag of 1 ignores case and 0 compares exactly. In targets, bit 1u << field selects a
  // field.
  int Search(const std::string& text, std::uint32_t caseFlag, std::uint32_t firstOnly, std::uint32_t targets) {
    return SearchLayout(model, SearchOptions{text, caseFlag, firstOnly, targets}, output);
  }
  std::vector<std::string> Found() const {
    std::vector<std::string> names;
    for (int n : output.rows) names.emplace_back(model.Node(n).Item->Descriptor);
    return names;
  }

  // Declaration order matters: rows and host must exist before the model that is built on them,
  // and analysis outlives the model filled from its items.
  std::unique_ptr<test::Analysis> analysis;
  RowVector rows;
  test::FakeLayoutHost host;
  LayoutListModel model{rows, host};
  RecordingSearchOutput output;
};

TEST_F(LayoutSearch, NamesWithAndWithoutCase) {
  Load({"01 R.", "05 CUST-NAME PIC X(10).", "05 NAME-KANA PIC N(5).", "05 cust-name PIC X.", "05 CODE PIC 9."});
  EXPECT_EQ(Search("NAME", 0, 0, 1u << kSearchDescriptor), 2);
  EXPECT_EQ(Found(), (std::vector<std::string>{"CUST-NAME", "NAME-KANA"}));
  EXPECT_EQ(Search("NAME", 1, 0, 1u << kSearchDescriptor), 3);
  EXPECT_EQ(Found(), (std::vector<std::string>{"CUST-NAME", "NAME-KANA", "cust-name"}));
  EXPECT_EQ(output.clears, 2) << "every search starts with an empty results list";
}

TEST_F(LayoutSearch, TracesEachHitAndTheCount) {
  Load({"01 R.", "05 NAME-A PIC X. *> NAME OF A", "05 B PIC X."});
  // The descriptor NAME-A and the comment NAME OF A both match, so one item counts twice.
  EXPECT_EQ(Search("NAME", 0, 0, kSearchAllTargets), 2);
  EXPECT_EQ(Found(), (std::vector<std::string>{"NAME-A", "NAME-A"})) << "one row per matching field";
  EXPECT_EQ(output.traces, (std::vector<std::string>{"'NAME'を検索中...", "NAME-A(1) : NAME-A",
                                                     "NAME-A(1) : NAME OF A", "2 個検索されました"}))
      << "the logical line as stored, 0-based";
  output.traces.clear();
  EXPECT_EQ(Search("ZZZ", 0, 0, kSearchAllTargets), 0);
  EXPECT_EQ(output.traces, (std::vector<std::string>{"'ZZZ'を検索中...", "0 個検索されました"}));
}

TEST_F(LayoutSearch, EachTargetFieldIsSearchedOnlyWhenChosen) {
  Load({"01 R.", "05 A PIC X(3) VALUE 'KEY'.", "05 B PIC 9(5) COMP-3.", "05 C PIC X. *> KEY FIELD"});
  struct Case {
    const char* text;
    int target;
    std::vector<std::string> found;
  };
  // KEY stands in the value of A and the comment of C but in no descriptor, so the same text gives
  // a different answer for each bit.
  const Case cases[] = {
      {"X(3)", kSearchTypeDef, {"A"}},      {"COMP", kSearchCompress, {"B"}}, {"KEY", kSearchValue, {"A"}},
      {"KEY", kSearchComment, {"C"}},       {"KEY", kSearchDescriptor, {}},   {"B", kSearchDescriptor, {"B"}},
  };
  for (const Case& c : cases) {
    Search(c.text, 0, 0, 1u << c.target);
    EXPECT_EQ(Found(), c.found) << c.text << " in " << SearchFieldName(c.target);
  }
}

TEST_F(LayoutSearch, FirstOnlySkipsFurtherOccurrencesAndTheirSubordinates) {
  Load({"01 R.", "05 T OCCURS 3.", "10 TA PIC X.", "10 TB PIC X.", "05 TC PIC X."});
  // T, TA and TB occur three times each and TC once: 9 + 1 = 10. With firstOnly the first
  // occurrence gives 3, plus TC makes 4.
  EXPECT_EQ(Search("T", 0, 0, 1u << kSearchDescriptor), 10);
  EXPECT_EQ(Search("T", 0, 1, 1u << kSearchDescriptor), 4);
  EXPECT_EQ(Found(), (std::vector<std::string>{"T", "TA", "TB", "TC"}));
}

TEST_F(LayoutSearch, HiddenRowsAreSearchedToo) {
  Load({"01 R.", "05 G.", "10 DEEP PIC X."});
  ASSERT_EQ(rows.Count(), 1) << "only R shows";
  EXPECT_EQ(Search("DEEP", 0, 0, kSearchAllTargets), 1);
  // Result rows hold node numbers, not list rows. Revealing DEEP also opens R and G above it,
  // which makes three rows, and selects it.
  model.RevealNode(output.rows[0]);
  EXPECT_EQ(rows.Count(), 3);
  EXPECT_EQ(model.NodeOfRow(rows.SelectedRow()), output.rows[0]);
}

TEST_F(LayoutSearch, HitsBeyondTheTraceLimitAreSummedUp) {
  Load({"01 R.", "05 A OCCURS 11000 PIC X."});
  EXPECT_EQ(Search("A", 0, 0, 1u << kSearchDescriptor), 11000);
  EXPECT_EQ(output.rows.size(), 11000u) << "every hit has its row";
  ASSERT_EQ(output.traces.size(), kTraceMaxLines) << "the trace holds the whole search";
  // Index 0 is the heading, so the hit lines run from 1 to kSearchTraceHitLines. Here that is
  // 11000 - 762 = 10238 lines, followed by the summary and the count.
  EXPECT_EQ(output.traces[kSearchTraceHitLines], "A(1) : A");
  EXPECT_EQ(output.traces[kSearchTraceHitLines + 1],
            "以降の 762 件はトレースへの出力を省略しました (検索結果タブに全件あります)");
  EXPECT_EQ(output.traces.back(), "11000 個検索されました");
}

TEST(ContainsText, AnswersOneOrZero) {
  EXPECT_EQ(ContainsText("CUST-NAME", "name", 1), 1);
  EXPECT_EQ(ContainsText("CUST-NAME", "name", 0), 0);
  EXPECT_EQ(ContainsText("", "A", 1), 0);
}

TEST(FindHits, WalksAnItemListInItemAndFieldOrder) {
  auto a = test::Analyse(test::Cobol({"01 KEY-REC.", "05 KEY PIC X VALUE 'K'. *> KEY"}));
  // FindHits needs just a count and an accessor. The value 'K' does not contain KEY, so item 1
  // gives two hits, descriptor before comment. The lambda names its return type because it would
  // otherwise return a copy of the item.
  const std::vector<SearchHit> hits =
      FindHits(a->Count(), [&a](std::size_t i) -> const CBLITEM& { return (*a)[i]; }, SearchOptions{"KEY", 0, 0});
  ASSERT_EQ(hits.size(), 3u);
  EXPECT_EQ(hits[0].index, 0);
  EXPECT_EQ(hits[1].index, 1);
  EXPECT_EQ(hits[1].field, kSearchDescriptor);
  EXPECT_EQ(hits[2].field, kSearchComment);
}

}  // namespace
}  // namespace rosk
