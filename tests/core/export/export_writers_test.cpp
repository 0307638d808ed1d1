/*
 * Compares whole CSV, HTML and COBOL exports with golden files and checks what happens when there
 * is nothing to write or a write fails. The same order record is exported twice, once from a
 * hand-built item list and once from a real analysis, and both must give the same bytes. RunExport
 * writes to a path and leaves an existing output alone if the export fails, while WriteCsv,
 * WriteHtml and WriteCobol write to a given output and can be stopped after a chosen number of
 * requests. Messages go to a recording sink, which tests clear between runs because it keeps
 * adding.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/ana_cbl.h"
#include "engine/lex_cbl.h"
#include "export/export_frames.h"
#include "export/export_writers.h"
#include "order_layout.h"
#include "settings/setup.h"
#include "support/test_support.h"

namespace rosk {
namespace {

std::string Golden(const std::string& name) { return test::ReadAll(test::SourcePath("tests/core/export/golden/" + name)); }

// Where two files part, in a few lines rather than the whole files.
std::string FirstDifference(const std::string& got, const std::string& want) {
  // Ends at the first differing byte, or at the end of the shorter text.
  std::size_t i = 0;
  while (i < got.size() && i < want.size() && got[i] == want[i]) ++i;
  if (i == got.size() && i == want.size()) return "same";
  // Steps back to the start of the line that differs. For "a\nbc" against "a\nbd", i is 3, the
  // line break is at 1, and both excerpts start at 2. Both texts are equal up to i, so one start
  // serves for both.
  std::size_t from = want.rfind('\n', i == 0 ? 0 : i - 1);
  from = from == std::string::npos ? 0 : from + 1;
  return "differ at byte " + std::to_string(i) + "\n got: " + got.substr(from, 200) + "\nwant: " + want.substr(from, 200);
}

// Positions per column id: PhyLine out, and Compress after a gap, so not written.
constexpr ExportOrder kCustomOrder = {-1, 12, 1, 0, 13, 3, 2, 4, 5, 6, 7, 8, 15, 9, 10, 11};

// Takes a number of writes, then refuses every further one.
class FailingOutput : public IExportOutput {
 public:
  // The count is of requests, not bytes. With 0 even the first write is refused.
  explicit FailingOutput(int writesAllowed) : left_(writesAllowed) {}
  bool Write(std::string_view bytes) override {
    // Counted before the check, so a refused request counts too. A writer that stops at once
    // therefore shows the allowed number plus one.
    ++requests;
    if (left_ == 0) return false;
    --left_;
    written.append(bytes);
    return true;
  }
  std::string written;
  int requests = 0;

 private:
  int left_;
};

// Sets up two sources, the hand-built order items and the column order of a first start. The
// sources are order.cpy as edited code and form.cob as a form source, which is listed under the
// .smd name instead of its path.
class Export : public ::testing::Test {
 protected:
  Export() {
    lex.SetSink(&sink);
    std::string order = Golden("order.cpy");
    lex.AddEditedCode(order.data(), static_cast<std::uint32_t>(order.size()));
    lex.AddFile(test::NativePath(test::SourcePath("tests/core/export/golden/form.cob")), "C:\\forms\\注文.smd", kSourceForm);
    test::BuildOrderLayout(items);
    // Holds pointers to the fixture's own members, so items added to the list later are seen by
    // the export too.
    input = {&lex, &items, test::kOrderRecordSize};
    // The order a first start gives.
    CRoskSetup defaults(test::NativePath(dir.File("none.ini")), nullptr, HistoryUse::kNone);
    // Copied out because defaults ends with the constructor.
    std::copy(std::begin(defaults.ExportOrder), std::end(defaults.ExportOrder), defaultOrder);
  }

  int Run(ExportFormat format, const ExportOrder& order) {
    return RunExport(format, input, order, test::NativePath(out), &sink);
  }
  std::string Written() const { return test::ReadAll(out); }

  test::TempDir dir;
  // Uses dir in its initialiser, so dir must stay declared above it.
  std::string out = dir.File("out.txt");
  test::RecordingSink sink;
  CLexCBL lex;
  ItemList items;
  ExportInput input;
  ExportOrder defaultOrder{};
};

struct GoldenCase {
  const char* name;
  ExportFormat format;
  bool custom;
  const char* golden;
};

void PrintTo(const GoldenCase& c, std::ostream* os) { *os << c.name; }

// Joins the Export setup with a parameter, which the plain fixture does not take.
class GoldenExport : public Export, public ::testing::WithParamInterface<GoldenCase> {};

// The custom order has no column at position 14: the one at 15 (Compress) is not
// written, as the order rule says, and the export says so.
std::vector<std::string> SaidOfOrder(const GoldenCase& c) {
  // With the default order the sink must stay empty. The custom order fills positions 0 to 13,
  // skips 14 and has one column at 15, so 14 columns are written and one is reported.
  if (!c.custom) return {};
  return {"エクスポートの設定の列の位置が連続していないため、次の列は出力されません: Compress"};
}

TEST_P(GoldenExport, MatchesTheHandCheckedFile) {
  const GoldenCase& c = GetParam();
  ASSERT_EQ(Run(c.format, c.custom ? kCustomOrder : defaultOrder), 0) << (sink.Texts().empty() ? "" : sink.Texts()[0]);
  std::string written = Written();
  // Compared as a bool so that a mismatch prints the short excerpt and not two whole files.
  EXPECT_TRUE(written == Golden(c.golden)) << FirstDifference(written, Golden(c.golden));
  EXPECT_EQ(sink.Texts(), SaidOfOrder(c));
}

// Used by both suites below. The COBOL export has one case, as it joins the sources and has no
// columns.
const GoldenCase kGoldenCases[] = {
    {"CsvDefaultOrder", ExportFormat::kCsv, false, "order_default.csv"},
    {"CsvCustomOrder", ExportFormat::kCsv, true, "order_custom.csv"},
    {"HtmlDefaultOrder", ExportFormat::kHtml, false, "order_default.html"},
    {"HtmlCustomOrder", ExportFormat::kHtml, true, "order_custom.html"},
    {"Cobol", ExportFormat::kCobol, false, "order.cob"},
};

INSTANTIATE_TEST_SUITE_P(Order, GoldenExport, ::testing::ValuesIn(kGoldenCases),
                         [](const auto& tc) { return std::string(tc.param.name); });

TEST_F(Export, NothingToExport) {
  CLexCBL empty;
  ItemList none;
  for (ExportFormat f : {ExportFormat::kCsv, ExportFormat::kHtml, ExportFormat::kCobol}) {
    // Without this, messages from the previous format would still be in the list.
    sink.Clear();
    EXPECT_EQ(RunExport(f, {&empty, &none, 0}, defaultOrder, test::NativePath(out), &sink), -1);
    EXPECT_EQ(sink.Texts(), std::vector<std::string>{"解析結果はありません"});
    EXPECT_EQ(sink.Lines()[0].level, 3);
    EXPECT_FALSE(std::filesystem::exists(out)) << "no file is made";
  }
  sink.Clear();
  // An empty input has null pointers for the sources and the items, and it is refused like empty
  // lists.
  EXPECT_EQ(RunExport(ExportFormat::kCsv, {}, defaultOrder, test::NativePath(out), &sink), -1) << "no driver result at all";
}

TEST_F(Export, SourcesWithoutItemsStillExport) {
  ItemList none;
  ASSERT_EQ(RunExport(ExportFormat::kCsv, {&lex, &none, 0}, defaultOrder, test::NativePath(out), &sink), 0);
  // The total is 0 and the header row is still written, with no rows below it. Both sources are
  // listed.
  EXPECT_EQ(Written(),
            "解析結果 - Rosk64 -\r\nNo.01,編集されたソースコード\r\nNo.02,C:\\forms\\注文.smd\r\n合計サイズ,0 Byte\r\n"
            "物理行,レベル番号,識別子,変数サイズ定義,変数のバッファサイズ,変数のバッファ位置,繰り返し項目,32bit変数定義\r\n");
  // The golden file is the same as with items, since this format does not depend on them.
  ASSERT_EQ(RunExport(ExportFormat::kCobol, {&lex, &none, 0}, defaultOrder, test::NativePath(out), &sink), 0);
  EXPECT_EQ(Written(), Golden("order.cob"));
}

TEST_F(Export, FileThatCannotBeMade) {
  for (ExportFormat f : {ExportFormat::kCsv, ExportFormat::kHtml, ExportFormat::kCobol}) {
    sink.Clear();
    // Two failures for each format: a path that is a folder, and a path whose parent folder is
    // missing. Each leaves one message at level 3 and one at level 2.
    EXPECT_EQ(RunExport(f, input, defaultOrder, test::NativePath(dir.Path().string()), &sink), -1) << "a folder";
    EXPECT_EQ(RunExport(f, input, defaultOrder, test::NativePath(dir.File("no/such/folder.csv")), &sink), -1);
    EXPECT_EQ(sink.TextsAt(3), (std::vector<std::string>{"指定されたファイルが開けません", "指定されたファイルが開けません"}));
    // Each followed by the file and the system's reason.
    EXPECT_EQ(sink.TextsAt(2), (std::vector<std::string>{"[" + dir.Path().string() + "] フォルダです",
                                                         "[" + dir.File("no/such/folder.csv") +
                                                             "] ファイルまたはフォルダがありません"}));
  }
}

TEST_F(Export, ReplacesALongerFile) {
  // The old file is far longer than the export, so any part of it left behind would show.
  dir.Write("out.txt", std::string(100000, 'x'));
  ASSERT_EQ(Run(ExportFormat::kCsv, defaultOrder), 0);
  EXPECT_EQ(Written(), Golden("order_default.csv"));
}

// The writers stop after the total (FailedWriteKeepsWhatWasWritten shows
// where); the file written so far never takes the place of the output.
TEST_F(Export, NoColumnAtPositionZeroLeavesTheOutputAsItWas) {
  ExportOrder none;
  std::fill(std::begin(none), std::end(none), -1);
  EXPECT_EQ(Run(ExportFormat::kCsv, none), -1);
  EXPECT_EQ(sink.Texts(), std::vector<std::string>{"エクスポートの設定に誤りがあります"});
  EXPECT_FALSE(std::filesystem::exists(out));

  sink.Clear();
  dir.Write("out.txt", "the previous export");
  // Three columns are placed, but none at position 0, so the row is as empty as with all at -1.
  ExportOrder fromOne = {1, 2, 3, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
  EXPECT_EQ(Run(ExportFormat::kHtml, fromOne), -1);
  EXPECT_EQ(sink.Texts(), std::vector<std::string>{"エクスポートの設定に誤りがあります"});
  EXPECT_EQ(Written(), "the previous export");
  // One entry means out.txt alone, so the setup has not created its none.ini either.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), std::filesystem::directory_iterator()), 1)
      << "no temporary file is left";
}

// A write that fails leaves what was written before it, reports once and stops.
TEST_F(Export, FailedWriteKeepsWhatWasWritten) {
  struct Case {
    ExportFormat format;
    int allowed;
    std::string golden;
  };
  std::string csv = Golden("order_default.csv");
  std::string html = Golden("order_default.html");
  std::string cob = Golden("order.cob");
  std::string headEnd = "<body>\n";
  // Each golden text is the exact output after the allowed requests. With 6, the CSV has its
  // title, two source lines, the total, the header and the first item, and ends before the row of
  // ORDER-ID. For HTML with 2, the search starts one character into the first span, so it finds
  // the second.
  const Case cases[] = {
      {ExportFormat::kCsv, 0, ""},
      {ExportFormat::kCsv, 2, csv.substr(0, csv.find("No.02"))},
      {ExportFormat::kCsv, 6, csv.substr(0, csv.find("2,05,ORDER-ID"))},
      {ExportFormat::kHtml, 1, html.substr(0, html.find(headEnd) + headEnd.size())},
      {ExportFormat::kHtml, 2, html.substr(0, html.find("<span", html.find(headEnd) + 1 + headEnd.size()) )},
      {ExportFormat::kCobol, 1, Golden("order.cpy")},
  };
  for (const Case& c : cases) {
    sink.Clear();
    FailingOutput output(c.allowed);
    // The writers are called directly, because RunExport would not keep a partial file.
    int result = c.format == ExportFormat::kCsv    ? WriteCsv(input, defaultOrder, output, &sink)
                 : c.format == ExportFormat::kHtml ? WriteHtml(input, defaultOrder, output, &sink)
                                                   : WriteCobol(input, output, &sink);
    EXPECT_EQ(result, -1) << c.allowed;
    EXPECT_EQ(sink.Texts(), std::vector<std::string>{"ファイルが出力できません"});
    // The allowed writes plus the one that was refused.
    EXPECT_EQ(output.requests, c.allowed + 1) << "nothing is tried after the failure";
    EXPECT_EQ(output.written, c.golden) << static_cast<int>(c.format) << " " << c.allowed;
  }
}

TEST_F(Export, OneWriteRequestPerLineOrCell) {
  // The limit is far above the need, so this output merely counts.
  FailingOutput csv(1000);
  ASSERT_EQ(WriteCsv(input, defaultOrder, csv, &sink), 0);
  // The title, two sources, the total, the header and eleven items make 16.
  EXPECT_EQ(csv.requests, 1 + 2 + 1 + 1 + 11);
  FailingOutput html(1000);
  ASSERT_EQ(WriteHtml(input, defaultOrder, html, &sink), 0);
  // A row takes one request for each of its eight cells and one more, so the header and the eleven
  // items take 9 + 99. With the page parts around them the sum is 119.
  EXPECT_EQ(html.requests, 1 + 2 * 3 + 3 + (8 + 1) + 11 * (8 + 1) + 1);
}

#ifndef _WIN32
TEST_F(Export, DeviceThatRefusesWrites) {
  // This Linux device opens normally and fails each write as if the disk were full, which reaches
  // the path where opening succeeds and writing does not.
  if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
  EXPECT_EQ(RunExport(ExportFormat::kHtml, input, defaultOrder, test::NativePath("/dev/full"), &sink), -1);
  EXPECT_EQ(sink.Texts(), (std::vector<std::string>{"ファイルが出力できません", "[/dev/full] ディスクに空きがありません"}));
}
#endif

TEST_F(Export, CobolJoinsSourcesAsLoaded) {
  CLexCBL two;
  two.AddEditedCode("       01 A PIC X.", 18);  // no line end: the next source continues this line
  std::string empty = dir.Write("empty.cpy", "");
  // An empty source between the two must add nothing, not even a line end.
  two.AddFile(test::NativePath(empty));
  two.AddEditedCode("       01 B PIC X.\n", 19);
  // The items pointer may be null for this format.
  ASSERT_EQ(RunExport(ExportFormat::kCobol, {&two, nullptr, 0}, defaultOrder, test::NativePath(out), &sink), 0);
  EXPECT_EQ(Written(), "       01 A PIC X.       01 B PIC X.\n");

  CLexCBL one;
  // The length is given because the text holds a zero byte, where a plain literal would end. The
  // \x1a and the bytes after it must come through as well.
  std::string bytes("000100 01 \x8C\xDA\x8B\x71.\r\n\x1a\0tail", 22);
  one.AddFile(test::NativePath(dir.Write("one.cpy", bytes)));
  ASSERT_EQ(RunExport(ExportFormat::kCobol, {&one, nullptr, 0}, defaultOrder, test::NativePath(out), &sink), 0);
  EXPECT_EQ(Written(), bytes) << "byte for byte, whatever the bytes";
}

// The same files from a real analysis of the copybook instead of the hand-built list.
class AnalysedExport : public ::testing::TestWithParam<GoldenCase> {};

TEST_P(AnalysedExport, MatchesTheHandCheckedFile) {
  const GoldenCase& c = GetParam();
  test::TempDir dir;
  test::RecordingSink sink;
  CAnaCBL driver;
  // The sink is set before the sources are added, so the driver can report from the start.
  driver.Init(&sink);
  std::string order = Golden("order.cpy");
  driver.Lex()->AddEditedCode(order.data(), static_cast<std::uint32_t>(order.size()));
  driver.Lex()->AddFile(test::NativePath(test::SourcePath("tests/core/export/golden/form.cob")), "C:\\forms\\注文.smd",
                        kSourceForm);
  ASSERT_TRUE(driver.Run(AnalysisOptions{}).ok);
  CRoskSetup defaults(test::NativePath(dir.File("none.ini")), nullptr, HistoryUse::kNone);
  std::string out = dir.File("out");
  // Drops what loading and analysis have said, so that the last check sees the export's messages
  // alone.
  sink.Clear();
  ASSERT_EQ(RunExport(c.format, ExportInputOf(driver), c.custom ? kCustomOrder : defaults.ExportOrder, test::NativePath(out),
                      &sink),
            0);
  std::string written = test::ReadAll(out);
  // Same golden files as the hand-built list. A failure here while GoldenExport passes points to
  // the analysis, not to the writers.
  EXPECT_TRUE(written == Golden(c.golden)) << FirstDifference(written, Golden(c.golden));
  EXPECT_EQ(sink.Texts(), SaidOfOrder(c));
}

INSTANTIATE_TEST_SUITE_P(Order, AnalysedExport, ::testing::ValuesIn(kGoldenCases),
                         [](const auto& tc) { return std::string(tc.param.name); });

TEST(ExportFrames, OnePerFormat) {
  // Each lookup must return the frame of the format asked for, which guards the link between
  // format and entry when one is added or moved.
  for (ExportFormat f : {ExportFormat::kCsv, ExportFormat::kHtml, ExportFormat::kCobol})
    EXPECT_EQ(ExportFrameOf(f).format, f);
  EXPECT_STREQ(ExportFrameOf(ExportFormat::kHtml).failureText, "ﾌｧｲﾙ出力でｴﾗｰです");
  EXPECT_STREQ(ExportFrameOf(ExportFormat::kCobol).defaultName, "解析結果.cob");
  // Save dialogs separate the patterns of one filter with ";".
  const ExportFilter& html = ExportFrameOf(ExportFormat::kHtml).filters[0];
  // The label repeats the patterns for the user, so the two texts must be changed together.
  EXPECT_STREQ(html.label, "HTMLﾌｧｲﾙ (*.html;*.htm)");
  EXPECT_STREQ(html.pattern, "*.html;*.htm");
}

}  // namespace
}  // namespace rosk
