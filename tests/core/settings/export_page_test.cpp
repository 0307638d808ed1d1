/*
 * Checks the two lists behind the export settings page: the columns written out, in order, and the
 * columns excluded. The lists are built from an array that gives a position for each column id,
 * with -1 for an excluded column; moves then work on the lists, and Apply turns them back into
 * such an array. A move takes the selected index by reference and updates it, so that the
 * selection follows the entry. The tests cover filling, the single moves, both extremes (one
 * column left, no column excluded) and the entry texts.
 */
#include <gtest/gtest.h>

#include <vector>

#include "settings/export_page.h"

namespace rosk {
namespace {

using Move = ExportColumnLists::Move;

// The defaults of the Export section: eight columns out, eight excluded.
constexpr std::int32_t kDefaults[kExportColumnCount] = {0, -1, 1, 2, 3, 4, 5, -1, 6, -1, -1, -1, 7, -1, -1, -1};

// The array index is the column id and the value its position: id 2 has the value 1 and so comes
// second in the output.
TEST(ExportColumnLists, FillsByPositionAndKeepsTheExcludedInColumnOrder) {
  const ExportColumnLists lists(kDefaults);
  EXPECT_EQ(lists.Output(), (std::vector<int>{0, 2, 3, 4, 5, 6, 8, 12}));
  EXPECT_EQ(lists.Excluded(), (std::vector<int>{1, 7, 9, 10, 11, 13, 14, 15}));
}

TEST(ExportColumnLists, FillingInsertsBelowTheLengthAndAppendsBeyondIt) {
  // Id 0 wants 5 (appended: the list is empty), id 1 wants 0 (inserted in
  // front), id 2 wants 9 (appended), id 3 shares 0 (inserted in front again).
  std::int32_t order[kExportColumnCount];
  // The ids not set below stay at -1 and must end up excluded.
  std::fill(std::begin(order), std::end(order), -1);
  order[0] = 5;
  order[1] = 0;
  order[2] = 9;
  order[3] = 0;
  // The output grows as {0}, {1, 0}, {1, 0, 2}, {3, 1, 0, 2}: ids are taken in ascending order,
  // and a later id sharing a position goes in front of the earlier one.
  const ExportColumnLists lists(order);
  EXPECT_EQ(lists.Output(), (std::vector<int>{3, 1, 0, 2}));
  std::int32_t applied[kExportColumnCount];
  // Apply writes the place in the list, not the number that was read: the gaps in 5, 0, 9, 0 and
  // the duplicate are gone.
  lists.Apply(applied);
  EXPECT_EQ(applied[3], 0);
  EXPECT_EQ(applied[1], 1);
  EXPECT_EQ(applied[0], 2);
  EXPECT_EQ(applied[2], 3);
  EXPECT_EQ(applied[4], -1);
}

// One move on fresh default lists. The selected index counts in the list the move takes from,
// which is the excluded list for an add.
struct MoveCase {
  const char* name;
  char op;  // 'u' up, 'd' down, 'a' add, 'x' exclude
  int selected;
  Move result;
  // After an add this is an index into the output list: the new entry lands behind eight others,
  // at 8.
  int selectedAfter;
  std::vector<int> output;
};
// GoogleTest finds this function by overload and prints the name for a failing case instead of the
// raw bytes of the struct.
void PrintTo(const MoveCase& c, std::ostream* os) { *os << c.name; }

class ExportMoves : public ::testing::TestWithParam<MoveCase> {};

TEST_P(ExportMoves, FromTheDefaults) {
  const MoveCase& c = GetParam();
  ExportColumnLists lists(kDefaults);
  int selected = c.selected;
  Move result = Move::kNothing;
  switch (c.op) {
    case 'u': result = lists.Up(selected); break;
    case 'd': result = lists.Down(selected); break;
    case 'a': result = lists.Add(selected); break;
    default: result = lists.Exclude(selected); break;
  }
  EXPECT_EQ(result, c.result);
  EXPECT_EQ(selected, c.selectedAfter);
  EXPECT_EQ(lists.Output(), c.output);
  // Eight and eight columns at the start; a move may shift one between the lists but must keep the
  // sum.
  EXPECT_EQ(lists.Output().size() + lists.Excluded().size(), 16u) << "no column is lost or doubled";
}

// The last member is the complete output order after the move. Excluding index 1 removes column 2
// and leaves 1 selected, now column 3; excluding index 7 removes column 12, and as no entry
// follows, the selection steps back to 6.
const MoveCase kMoves[] = {
    {"up_moves_and_follows", 'u', 2, Move::kMoved, 1, {0, 3, 2, 4, 5, 6, 8, 12}},
    {"up_at_the_top_does_nothing", 'u', 0, Move::kNothing, 0, {0, 2, 3, 4, 5, 6, 8, 12}},
    {"down_at_the_bottom_does_nothing", 'd', 7, Move::kNothing, 7, {0, 2, 3, 4, 5, 6, 8, 12}},
    {"down_moves_and_follows", 'd', 0, Move::kMoved, 1, {2, 0, 3, 4, 5, 6, 8, 12}},
    {"up_without_selection", 'u', -1, Move::kNoSelection, -1, {0, 2, 3, 4, 5, 6, 8, 12}},
    {"add_goes_to_the_end", 'a', 1, Move::kMoved, 8, {0, 2, 3, 4, 5, 6, 8, 12, 7}},
    {"add_without_selection", 'a', -1, Move::kNoSelection, -1, {0, 2, 3, 4, 5, 6, 8, 12}},
    {"exclude_keeps_the_place_selected", 'x', 1, Move::kMoved, 1, {0, 3, 4, 5, 6, 8, 12}},
    {"exclude_the_last_entry_selects_the_new_last", 'x', 7, Move::kMoved, 6, {0, 2, 3, 4, 5, 6, 8}},
    {"exclude_without_selection", 'x', -1, Move::kNoSelection, -1, {0, 2, 3, 4, 5, 6, 8, 12}},
};

// The case names become part of the test names, so they must be unique and made of ASCII letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Page, ExportMoves, ::testing::ValuesIn(kMoves),
                         [](const auto& tc) { return std::string(tc.param.name); });

TEST(ExportColumnLists, TheLastExportedColumnStays) {
  ExportColumnLists lists(kDefaults);
  // Excluding keeps the place selected, so index 0 stays valid and the loop takes the front entry
  // on each pass.
  int selected = 0;
  while (lists.Output().size() > 1) ASSERT_EQ(lists.Exclude(selected), Move::kMoved);
  const int last = lists.Output()[0];
  selected = 0;
  EXPECT_EQ(lists.Exclude(selected), Move::kLastColumn);
  EXPECT_EQ(lists.Output(), std::vector<int>{last});
  selected = -1;
  EXPECT_EQ(lists.Exclude(selected), Move::kLastColumn) << "the last-column rule comes before the selection";
  selected = 0;
  EXPECT_EQ(lists.Up(selected), Move::kNothing) << "one entry cannot move";

  std::int32_t applied[kExportColumnCount];
  lists.Apply(applied);
  // The remaining column gets position 0 wherever it stood before, and the other fifteen get -1.
  for (int id = 0; id < kExportColumnCount; ++id) EXPECT_EQ(applied[id], id == last ? 0 : -1) << id;
}

TEST(ExportColumnLists, AddingEveryColumnAppliesConsecutivePositions) {
  ExportColumnLists lists(kDefaults);
  int selected = 0;
  while (!lists.Excluded().empty()) {
    // Add leaves the selection on the new entry of the output list, so it is set back to the first
    // excluded column before each pass.
    selected = 0;
    ASSERT_EQ(lists.Add(selected), Move::kMoved);
  }
  selected = 0;
  EXPECT_EQ(lists.Add(selected), Move::kNothing) << "nothing left to add";
  std::int32_t applied[kExportColumnCount];
  lists.Apply(applied);
  // Sorted, the positions must read 0 to 15, which rules out gaps and duplicates without fixing
  // which column got which place.
  std::vector<int> positions(std::begin(applied), std::end(applied));
  std::sort(positions.begin(), positions.end());
  for (int i = 0; i < kExportColumnCount; ++i) EXPECT_EQ(positions[static_cast<std::size_t>(i)], i);
}

// The number shown is the column id plus one, padded to two digits; without the padding " (10)"
// would sort before " (2)". An id past the last column gives an empty text.
TEST(ExportColumnLists, EntryTextsNumberTheColumnsAndUseThePageLabels) {
  EXPECT_EQ(ExportColumnLists::EntryText(0), " (01) 物理行");
  EXPECT_EQ(ExportColumnLists::EntryText(13), " (14) 初期値") << "column 13 reads 初期値 on the page, データ in files";
  EXPECT_EQ(ExportColumnLists::EntryText(15), " (16) コメント");
  EXPECT_EQ(ExportColumnLists::EntryText(16), "");
  // Sorting the excluded list by its texts keeps column order.
  for (int id = 1; id < kExportColumnCount; ++id)
    EXPECT_LT(ExportColumnLists::EntryText(id - 1), ExportColumnLists::EntryText(id));
}

}  // namespace
}  // namespace rosk
