/*
 * Checks the history of analysed file sets, from recording through the binary file to the menu. A
 * set is a fixed-size record with a count and path slots; the list runs from oldest to newest, and
 * the file is those records one after another without a header. RecordHistory adds a set or moves
 * a known one to the end, SaveSettings writes the list and releases it, and a new CRoskSetup or
 * LoadHistory reads it back. The menu walks the list backwards and shortens long texts. The last
 * tests build the record from the sources of a run.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/lex_cbl.h"
#include "settings/history.h"
#include "shell/window_title.h"
#include "settings/setup.h"
#include "support/test_support.h"
#include "text/cp932.h"
#include "util/heap.h"

namespace rosk {
namespace {

// The record starts zeroed, so the bytes behind each path and in the unused slots are known and
// whole records can be compared. The count is not checked against the 100 slots, so callers must
// pass fewer paths than that or exactly as many.
HistoryEntry Entry(const std::vector<std::string>& paths) {
  HistoryEntry e{};
  for (const std::string& p : paths) cp932::CopyField(e.Paths[e.Count++], p.c_str());
  return e;
}

// The raw memory of a record is also its form in the file: 4 bytes of count and 100 slots of 260
// bytes make 26,004.
std::string Bytes(const HistoryEntry& e) { return std::string(reinterpret_cast<const char*>(&e), sizeof e); }
// Records compared whole, without printing 26,004 bytes when they differ.
bool Same(const HistoryEntry& a, const HistoryEntry& b) { return Bytes(a) == Bytes(b); }

class History : public ::testing::Test {
 protected:
  // The refusal is a switch outside the fixture and would last into the following tests, so it is
  // turned off even when a test ends early.
  ~History() override { heap::RefuseFrees(false); }
  // Each call builds a new object on the same folder, so a second one reads what the first has
  // saved. It keeps a pointer to the sink, which as a fixture member outlives the locals of a
  // test.
  std::unique_ptr<CRoskSetup> Settings() { return std::make_unique<CRoskSetup>(test::NativePath(dir.File("Rosk64.ini")), &sink); }
  // The history file lies beside the settings file and shares its base name.
  std::string HistoryFile() const { return dir.File("Rosk64.his"); }

  test::TempDir dir;
  test::RecordingSink sink;
};

TEST_F(History, SavedWithTheSettingsAndReadBack) {
  auto s = Settings();
  EXPECT_TRUE(s->HistoryList.empty());
  RecordHistory(*s, Entry({"a.cpy", "b.cpy"}));
  RecordHistory(*s, Entry({"c.cpy"}));
  s->SaveSettings();
  EXPECT_TRUE(s->HistoryList.empty()) << "saving releases the entries";
  EXPECT_TRUE(test::ReadAll(HistoryFile()) == Bytes(Entry({"a.cpy", "b.cpy"})) + Bytes(Entry({"c.cpy"})));

  auto again = Settings();
  ASSERT_EQ(again->HistoryList.size(), 2u);
  EXPECT_TRUE(Same(*again->HistoryList[0], Entry({"a.cpy", "b.cpy"})));
  // Loading replaces the list; appending to the two entries read by the constructor would give 4.
  EXPECT_EQ(again->LoadHistory(), 2);
}

TEST_F(History, ATruncatedFileGivesAZeroPaddedLastEntry) {
  // The file ends inside the first path of the second entry.
  std::string bytes = Bytes(Entry({"a.cpy"})) + Bytes(Entry({"b.cpy", "c.cpy"})).substr(0, 200);
  // The 200 bytes of the second record are its 4-byte count and 196 bytes of the first path slot,
  // enough for "b.cpy" but not for the second path.
  dir.Write("Rosk64.his", bytes);
  auto s = Settings();
  ASSERT_EQ(s->HistoryList.size(), 2u);
  HistoryEntry padded = Entry({"b.cpy"});
  // The count is kept as read, so it still says 2 although the second path is empty.
  padded.Count = 2;
  EXPECT_TRUE(Same(*s->HistoryList[1], padded)) << "the missing bytes are zero";
}

TEST_F(History, EntriesStayWhenTheFileCannotBeWritten) {
  auto s = Settings();
  RecordHistory(*s, Entry({"a.cpy"}));
  // The folder does not exist, so the write fails. A successful save would empty the list; here
  // the entry has to stay, or it would be lost in memory and on disk.
  s->HistoryFilePath = test::NativePath(dir.File("missing/Rosk64.his"));
  s->SaveSettings();
  EXPECT_EQ(s->HistoryList.size(), 1u);
}

TEST_F(History, UntrustedEntriesAreReadWithinTheRecord) {
  HistoryEntry e{};
  // A count read from a file can be any number. It is limited to 0 to 100, and a path without a
  // terminator ends with its slot, at 260 bytes.
  e.Count = 5000;
  std::memset(e.Paths, 'x', sizeof e.Paths);  // no terminator anywhere
  EXPECT_EQ(HistoryCount(e), 100);
  EXPECT_EQ(HistoryPathAt(e, 0).size(), 260u);
  // Index 100 is one past the last slot and gives an empty path instead of reading beyond the
  // record.
  EXPECT_EQ(HistoryPathAt(e, 100).size(), 0u);
  e.Count = -1;
  EXPECT_EQ(HistoryCount(e), 0);
  // The negative count would make the set empty, so the large one is restored before the record
  // goes to disk.
  e.Count = 5000;

  dir.Write("Rosk64.his", Bytes(e));
  auto s = Settings();
  s->HistorySave = 1;
  std::vector<HistoryMenuItem> items = HistoryMenuItems(*s);
  ASSERT_EQ(items.size(), 1u);
  // The set text is limited to 72 bytes: 35 on either side and 2 for the ellipsis in CP932. The
  // "&1 " prefix is not counted.
  EXPECT_EQ(items[0].text, "&1 " + std::string(35, 'x') + "…" + std::string(35, 'x')) << "each slot at most, the set cut";
}

TEST_F(History, RefusedFreesAreReported) {
  auto s = Settings();
  RecordHistory(*s, Entry({"a.cpy"}));
  heap::RefuseFrees(true);
  // A refused free is reported through the sink, but the list is emptied all the same, so no entry
  // is met a second time.
  s->FreeHistory();
  EXPECT_TRUE(sink.Has("メモリ開放に失敗"));
  EXPECT_TRUE(s->HistoryList.empty());
}

// A set analysed again is recorded once, and moves up to be the newest.
TEST_F(History, SameSetIsRecordedOnceAndMovesToTheTop) {
  auto s = Settings();
  EXPECT_EQ(RecordHistory(*s, Entry({"a.cpy", "b.cpy"})), HistoryRecord::kAdded);
  EXPECT_EQ(RecordHistory(*s, Entry({"c.cpy"})), HistoryRecord::kAdded);
  EXPECT_EQ(RecordHistory(*s, Entry({"d.cpy"})), HistoryRecord::kAdded);
  EXPECT_EQ(RecordHistory(*s, Entry({"a.cpy", "b.cpy"})), HistoryRecord::kMoved);
  // The order of the paths is part of a set, so the same two files the other way round make a new
  // entry.
  EXPECT_EQ(RecordHistory(*s, Entry({"b.cpy", "a.cpy"})), HistoryRecord::kAdded);
  EXPECT_EQ(RecordHistory(*s, Entry({})), HistoryRecord::kNothing);
  ASSERT_EQ(s->HistoryList.size(), 4u);
  std::vector<std::string> order;
  for (const HistoryEntry* e : s->HistoryList) order.push_back(HistorySetText(*e));
  // The set a, b was recorded first, yet stands behind c and d because recording it again moved
  // it. An empty set left no trace.
  EXPECT_EQ(order, (std::vector<std::string>{"c.cpy", "d.cpy", "a.cpy, b.cpy", "b.cpy, a.cpy"}));
  EXPECT_EQ(RecordHistory(*s, Entry({"b.cpy", "a.cpy"})), HistoryRecord::kMoved) << "the newest stays the newest";
  EXPECT_EQ(s->HistoryList.size(), 4u);
}

TEST_F(History, TheNewestHundredSetsAreKept) {
  auto name = [](int i) { return "set" + std::to_string(i) + ".cpy"; };
  auto s = Settings();
  // 105 sets, set0 to set104, are five more than the list holds, so set0 to set4 fall out at the
  // front.
  for (int i = 0; i < 105; ++i) EXPECT_EQ(RecordHistory(*s, Entry({name(i)})), HistoryRecord::kAdded);
  ASSERT_EQ(s->HistoryList.size(), 100u);
  EXPECT_STREQ(s->HistoryList.front()->Paths[0], "set5.cpy") << "the oldest sets go";
  EXPECT_STREQ(s->HistoryList.back()->Paths[0], "set104.cpy");
  EXPECT_EQ(RecordHistory(*s, Entry({name(0)})), HistoryRecord::kAdded) << "a set dropped is new again";
  s->SaveSettings();
  EXPECT_EQ(std::filesystem::file_size(HistoryFile()), 100u * sizeof(HistoryEntry));

  // A file written before the bound holds more: the newest hundred are read,
  // a short last block among them.
  std::string bytes;
  // 130 full records and a short one make 131. The first 31, set0 to set30, are skipped, so the
  // list starts with set31 and the short one is its hundredth entry.
  for (int i = 0; i < 130; ++i) bytes += Bytes(Entry({name(i)}));
  bytes += Bytes(Entry({"short.cpy"})).substr(0, 100);
  dir.Write("Rosk64.his", bytes);
  auto old = Settings();
  ASSERT_EQ(old->HistoryList.size(), 100u);
  EXPECT_STREQ(old->HistoryList.front()->Paths[0], "set31.cpy");
  EXPECT_STREQ(old->HistoryList.back()->Paths[0], "short.cpy");
  // Saving writes the list as it was read, so an overlong file shrinks to a hundred records.
  old->SaveSettings();
  EXPECT_EQ(std::filesystem::file_size(HistoryFile()), 100u * sizeof(HistoryEntry));
}

TEST_F(History, MenuListsTheNewestFirst) {
  auto s = Settings();
  // An empty history still gives one item, a disabled line saying that there is none.
  EXPECT_EQ(HistoryMenuItems(*s).size(), 1u);
  EXPECT_EQ(HistoryMenuItems(*s)[0].text, "履歴はありません");
  EXPECT_FALSE(HistoryMenuItems(*s)[0].enabled);

  RecordHistory(*s, Entry({"old.cpy"}));
  RecordHistory(*s, Entry({"mid.cpy"}));
  RecordHistory(*s, Entry({"/src/new.cpy", "two.cpy", "three.cpy"}));
  std::vector<HistoryMenuItem> items = HistoryMenuItems(*s);
  ASSERT_EQ(items.size(), 3u);
  EXPECT_EQ(items[0].text, "&1 new.cpy, two.cpy, three.cpy") << "every file of the set, without folders";
  EXPECT_EQ(items[1].text, "&2 mid.cpy");
  EXPECT_TRUE(items[2].enabled);
  // The item carries the key that leads back to its entry: the first item is the newest set, which
  // is the last of the three in the list.
  EXPECT_EQ(HistoryMenuEntry(*s, items[0].k), s->HistoryList[2]);
  EXPECT_EQ(HistoryMenuEntry(*s, 3), nullptr);

  // HistorySave limits how many sets the menu shows. With 0 the line for an empty history appears
  // although three sets are still in the list.
  s->HistorySave = 2;
  EXPECT_EQ(HistoryMenuItems(*s).size(), 2u);
  s->HistorySave = 0;
  ASSERT_EQ(HistoryMenuItems(*s).size(), 1u);
  EXPECT_EQ(HistoryMenuItems(*s)[0].text, "履歴はありません");
}

// Sets that share their first file and differ later read differently; a
// long set is cut in the middle on a character boundary.
TEST(HistoryText, NamesEverySetAndCutsLongOnesInTheMiddle) {
  auto entry = [](std::vector<std::string> paths) { return MakeHistoryEntry(paths); };
  EXPECT_EQ(HistorySetText(*entry({"/a/顧客.cpy"})), "顧客.cpy");
  EXPECT_EQ(HistorySetText(*entry({"/a/x.cpy", "/b/y.cpy"})), "x.cpy, y.cpy");
  // The sets differ only in their third file, so a text made from the first names alone would show
  // them alike.
  EXPECT_NE(HistorySetText(*entry({"x.cpy", "y.cpy", "z1.cpy"})), HistorySetText(*entry({"x.cpy", "y.cpy", "z2.cpy"})));
  EXPECT_EQ(HistorySetText(*entry({"R&D.cpy"})), "R&&D.cpy") << "no mnemonic from a name";

  std::vector<std::string> many;
  for (int i = 0; i < 30; ++i) many.push_back("/src/得意先マスタ" + std::to_string(i) + ".cpy");
  const std::string text = HistorySetText(*MakeHistoryEntry(many), 72);
  EXPECT_LE(text.size(), 72u);
  // Searching backwards from position 0 can match only at the start, so this tests the beginning
  // of the text.
  EXPECT_EQ(text.rfind("得意先マスタ0.cpy", 0), 0u) << text;
  EXPECT_TRUE(text.ends_with("得意先マスタ29.cpy")) << text;
  EXPECT_NE(text.find("…"), std::string::npos);
  // Whole characters either side of the cut.
  for (std::size_t cap = 3; cap < 30; ++cap) {
    // Fifteen characters of two bytes make 30, so with limits from 3 to 29 the text has to be cut
    // on every pass.
    const std::string cut = ShortenInMiddle("あいうえおかきくけこさしすせそ", cap);
    const std::size_t dots = cut.find("…");
    ASSERT_NE(dots, std::string::npos) << cap;
    // With nothing but two-byte characters in the text, an odd length before the ellipsis would
    // mean half a character. The same holds for the rest, less the 2 bytes of the ellipsis itself.
    EXPECT_EQ(dots % 2, 0u) << cap;
    EXPECT_EQ((cut.size() - dots - 2) % 2, 0u) << cap;
    EXPECT_LE(cut.size(), std::max<std::size_t>(cap, 2)) << cap;
  }
  EXPECT_EQ(ShortenInMiddle("short", 72), "short");
}

TEST_F(History, ClearingLeavesAnEmptyFile) {
  auto s = Settings();
  RecordHistory(*s, Entry({"a.cpy"}));
  s->SaveSettings();
  // The save has released the entries, so they are loaded again to give the clearing something to
  // remove.
  s->LoadHistory();
  ASSERT_EQ(s->HistoryList.size(), 1u);
  ClearHistory(*s);
  EXPECT_TRUE(s->HistoryList.empty());
  // A save after the clearing must not bring the old sets back.
  s->SaveSettings();
  EXPECT_EQ(std::filesystem::file_size(HistoryFile()), 0u);

  // Also when the file went missing meanwhile.
  RecordHistory(*s, Entry({"b.cpy"}));
  std::filesystem::remove(HistoryFile());
  ClearHistory(*s);
  EXPECT_TRUE(s->HistoryList.empty());
  // No save comes in between: ClearHistory itself creates the file again.
  EXPECT_TRUE(std::filesystem::exists(HistoryFile()));
}

// What the start of an analysis records, from its source list.
class RunHistory : public ::testing::Test {
 protected:
  // The same two steps as for a real run: describe the sources of the lexer, then make a record
  // from their paths.
  std::unique_ptr<HistoryEntry> EntryOfRun() const { return MakeHistoryEntry(DescribeRun(lex).paths); }

  test::TempDir dir;
  CLexCBL lex;
  // The initializer asks dir for a path, so dir has to be declared, and thereby constructed,
  // before it.
  CRoskSetup setup{test::NativePath(dir.File("Rosk64.ini")), nullptr};
};

TEST_F(RunHistory, FileSourcesAreRecordedInOrder) {
  std::string a = dir.Write("a.cpy", "x");
  std::string gen = dir.Write("gen.cob", "x");
  lex.AddFile(test::NativePath(a));
  lex.AddEditedCode("x", 1);
  // A file generated from a form is recorded under the form's path, not its own. The edited code
  // added before has no file and is left out, so two of the three sources remain.
  lex.AddFile(test::NativePath(gen), "C:\\forms\\order.smd", kSourceForm);
  EXPECT_TRUE(Same(*EntryOfRun(), Entry({a, "C:\\forms\\order.smd"})));
  EXPECT_EQ(RecordHistory(setup, *EntryOfRun()), HistoryRecord::kAdded);
  EXPECT_EQ(RecordHistory(setup, *EntryOfRun()), HistoryRecord::kMoved);
}

TEST_F(RunHistory, EditedCodeOnlyRecordsNothing) {
  lex.AddEditedCode("x", 1);
  // A run without files still gives a record, with a count of 0; RecordHistory is what turns it
  // away.
  EXPECT_EQ(EntryOfRun()->Count, 0);
  EXPECT_EQ(RecordHistory(setup, *EntryOfRun()), HistoryRecord::kNothing);
  EXPECT_TRUE(setup.HistoryList.empty());
}

TEST_F(RunHistory, AtMostAHundredPaths) {
  std::vector<std::string> paths;
  // p0 to p100 are one path more than a record has slots, so p100 is dropped and p99 fills the
  // last one.
  for (int i = 0; i < 101; ++i) paths.push_back("p" + std::to_string(i));
  std::unique_ptr<HistoryEntry> entry = MakeHistoryEntry(paths);
  EXPECT_EQ(entry->Count, 100);
  EXPECT_STREQ(entry->Paths[99], "p99");
}

}  // namespace
}  // namespace rosk
